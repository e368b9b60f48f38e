#include "app/settings/WebView2Install.h"

#include "app/AppServices.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikWebLauncher.h"
#include "utility/FireAndForget.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

WebView2Install::WebView2Install(std::optional<QUrl> pageAddress, NText pageTitle, QWidget* parent)
    : QWidget(parent), m_address(std::move(pageAddress)), m_title(std::move(pageTitle))
{
    setObjectName(QStringLiteral("WebView2Install"));
    if (const auto analytics = AppServices::Get<IVanrikAnalytics>())
        analytics->TrackEvent(QStringLiteral("WebView2BackupContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* text = new QLabel(qtTrId("WebView2Install_Message"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_download = new QPushButton(qtTrId("WebView2Install_Download"), this);
    m_download->setObjectName(QStringLiteral("DownloadButton"));
    m_download->setVisible(false);
    layout->addWidget(m_download, 0, Qt::AlignLeft);
    m_open = new QPushButton(PageTitleOpenInBrowser(), this);
    m_open->setObjectName(QStringLiteral("OpenInBrowserButton"));
    layout->addWidget(m_open, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(m_open, &QPushButton::clicked, this, [this] {
        const auto launcher = AppServices::Get<IVanrikWebLauncher>();
        if (m_address && !m_address->isEmpty() && launcher)
            fireAndForget(launcher->OpenWebsiteStatic(*m_address));
    });
}

QString WebView2Install::PageTitleOpenInBrowser() const
{
    if (!m_title)
        return qtTrId("WebView2Install_OpenInBrowser");
    return qtTrId("WebView2Install_OpenPageInBrowser").arg(*m_title);
}

WebView2Install* WebView2Helper::ShowWebView2NotInstalledMessage(std::optional<QUrl> pageAddress, NText pageTitle,
                                                                QWidget* panel)
{
    if (!panel)
        return nullptr;
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (panel->layout())
            panel->layout()->removeWidget(child);
        child->hide();
        child->setParent(nullptr);
    }
    auto* install = new WebView2Install(std::move(pageAddress), std::move(pageTitle), panel);
    if (!panel->layout())
        new QVBoxLayout(panel);
    panel->layout()->addWidget(install);
    install->show();
    return install;
}

} // namespace vanrik
