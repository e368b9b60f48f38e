#include "app/settings/ReleaseNotes.h"

#include "app/AppServices.h"
#include "app/controls/PageLayout.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/controls/VanrikWebViewFactory.h"
#include "app/settings/WebView2Install.h"
#include "app/services/CategoryLogger.h"
#include "app/services/InstalledVersion.h"
#include "app/navigation/ModalPopupWindow.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/settings/OnlineAddresses.h"
#include "platform/IPolicySettingsService.h"
#include "utility/FireAndForget.h"
#include "utility/VersionExtensions.h"
#include "utility/WebAddress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

ReleaseNotes::ReleaseNotes(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ReleaseNotes"));
    m_policies = AppServices::Get<IPolicySettingsService>();
    m_logger = AppServices::Get<CategoryLogger<ReleaseNotes>>();
    if (!m_logger)
        m_logger = nullLogger();
    m_disabled = m_policies && !m_policies->AreReleaseNotesEnabled();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("ReleaseNotesHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 8, 16, 8);
    auto* version = new QLabel(VersionString(), header);
    version->setObjectName(QStringLiteral("VersionText"));
    headerRow->addWidget(version);
    headerRow->addStretch(1);
    layout->addWidget(header);

    m_root = new QWidget(this);
    m_root->setObjectName(QStringLiteral("RootPanel"));
    auto* rootLayout = new QVBoxLayout(m_root);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    if (m_disabled) {
        auto* notice = new QLabel(qtTrId("ReleaseNotes_DisabledNotice"), m_root);
        notice->setObjectName(QStringLiteral("ReleaseNotesDisabledNotice"));
        notice->setWordWrap(true);
        notice->setContentsMargins(16, 16, 16, 16);
        rootLayout->addWidget(notice);
        rootLayout->addStretch(1);
        layout->addWidget(m_root, 1);
    } else {
        auto* refresh = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Refresh), qtTrId("ReleaseNotes_Refresh"), header);
        refresh->setObjectName(QStringLiteral("RefreshButton"));
        auto* open = new QPushButton(qtTrId("ReleaseNotes_OpenInBrowser"), header);
        open->setObjectName(QStringLiteral("OpenInBrowserButton"));
        headerRow->addWidget(refresh);
        headerRow->addWidget(open);
        connect(refresh, &QPushButton::clicked, this, &ReleaseNotes::Refresh);
        connect(open, &QPushButton::clicked, this, [this] {
            const auto launcher = AppServices::Get<IVanrikWebLauncher>();
            const QUrl page = ReleaseNotesPage();
            if (launcher && !page.isEmpty())
                fireAndForget(launcher->OpenWebsiteStatic(page));
        });

        m_webView = VanrikWebViewFactory::Create();
        if (m_webView && m_webView->Widget()) {
            m_webView->Widget()->setParent(m_root);
            rootLayout->addWidget(m_webView->Widget());
        }
        layout->addWidget(m_root, 1);

        auto* footer = new QWidget(this);
        auto* footerRow = new QHBoxLayout(footer);
        footerRow->setContentsMargins(16, 6, 16, 6);
        auto* hint = new QLabel(qtTrId("ReleaseNotes_RefreshHint"), footer);
        hint->setWordWrap(true);
        auto* refreshBottom = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Refresh), qtTrId("ReleaseNotes_Refresh"), footer);
        refreshBottom->setObjectName(QStringLiteral("RefreshButtonBottom"));
        footerRow->addWidget(hint, 1);
        footerRow->addWidget(refreshBottom);
        connect(refreshBottom, &QPushButton::clicked, this, &ReleaseNotes::Refresh);
        layout->addWidget(footer);
    }
    connect(this, &Page::Loaded, this, &ReleaseNotes::onLoaded);
}

ReleaseNotes::~ReleaseNotes()
{
    ReleaseContent();
}

QString ReleaseNotes::VersionString() const
{
    return qtTrId("ReleaseNotes_UsedVersion") + VersionExtensions::ToBeautifulString(InstalledVersion::Get());
}

QUrl ReleaseNotes::ReleaseNotesPage() const
{
    const auto addresses = AppServices::Get<OnlineAddresses>();
    const QUrl page = WebAddress::Join((addresses ? *addresses : OnlineAddresses::FromBuild()).Website,
                                       QStringLiteral("/link/release-notes"));
    const auto links = AppServices::Get<ILinkAttributionService>();
    if (page.isEmpty() || !links)
        return page;
    return links->Attribute(page, QStringLiteral("releasenotes"), QStringLiteral("app"));
}

void ReleaseNotes::onLoaded()
{
    ModalPopupWindow::SetTitle(this, qtTrId("ReleaseNotes_Title"));
    if (m_disabled)
        return;
    // The engine ships with the program; a view that could not be set up gets the browser stand-in.
    if (!WebView2Helper::IsWebView2Installed() || !m_webView || m_webView->WebViewCrashed()) {
        WebView2Helper::ShowWebView2NotInstalledMessage(ReleaseNotesPage(), qtTrId("ReleaseNotes_WhatsNewTitle"), m_root);
        return;
    }
    m_webView->Navigate(QUrl(VanrikWebViewFactory::TrustedOrigin() + QStringLiteral("/release-notes")));
}

void ReleaseNotes::Refresh()
{
    m_logger->LogInformation(QStringLiteral("Refreshing release notes now."));
    // A reload of the shown page: clicks before the reloaded page reported its document reload nothing more.
    if (m_webView && !m_webView->WebViewCrashed())
        m_webView->Refresh();
}

void ReleaseNotes::OnNavigatedFrom(const NavigationEventArgs& e)
{
    Page::OnNavigatedFrom(e);
    ReleaseContent();
}

void ReleaseNotes::ReleaseContent()
{
    const auto children = m_root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* view = m_webView ? m_webView->Widget() : nullptr;
    for (QWidget* child : children) {
        m_root->layout()->removeWidget(child);
        child->setParent(nullptr);
        // The browser's widget belongs to the view object; every other child ends here.
        if (child != view)
            child->deleteLater();
    }
    m_webView.reset();
}

} // namespace vanrik
