#include "app/start/NewProjGuide.h"

#include "app/AppServices.h"
#include "app/controls/BrandBackground.h"
#include "app/controls/UnconfiguredLink.h"
#include "app/navigation/Frame.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/PageRegistry.h"
#include "app/projectproperties/ProjectProperties.h"
#include "app/settings/Support.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/settings/IAppSettings.h"
#include "utility/FireAndForget.h"
#include "utility/WebAddress.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

const QString kFloorEditing = QStringLiteral("FloorEditingNavigation");

} // namespace

NewProjGuide::NewProjGuide(bool quillet, QWidget* parent) : Page(parent), m_quillet(quillet)
{
    setObjectName(quillet ? QStringLiteral("NewQuilletProjGuide") : QStringLiteral("NewProjGuide"));
    m_settings = AppServices::Get<IAppSettings>();
    m_attribution = AppServices::Get<ILinkAttributionService>();
    m_launcher = AppServices::Get<IVanrikWebLauncher>();
    m_windows = AppServices::Get<IOpenDudazaWindowService>();

    if (quillet) {
        // The Quillet guide shows its steps over the brand graphic, which covers the whole page.
        m_background = new BrandBackground(this);
        m_background->setObjectName(QStringLiteral("BrandBackground"));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    auto* intro = new QLabel(qtTrId(quillet ? "NewQuilletProjGuide_Intro" : "NewProjGuide_Intro"), this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    auto* steps = new QGridLayout();
    int row = 0;
    auto step = [&](const char* name, const QString& text, const QString& caption, std::function<void()> action) -> QPushButton* {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, std::move(action));
        steps->addWidget(label, row, 0);
        steps->addWidget(button, row, 1);
        ++row;
        return button;
    };
    step("PropertiesButton", qtTrId("NewProjGuide_PropertiesStep"), qtTrId("NewProjGuide_Properties"),
         [this] { OpenProjectProperties(); });
    step("FloorsButton", qtTrId("NewProjGuide_FloorsStep"), qtTrId("NewProjGuide_Floors"),
         [this] { fireAndForget(OpenFloors()); });
    if (!quillet) {
        step("SupportButton", qtTrId("NewProjGuide_SupportStep"), qtTrId("NewProjGuide_Support"), [this] { OpenSupport(); });
        step("QuickStartButton", qtTrId("NewProjGuide_QuickStartStep"), qtTrId("NewProjGuide_Open"),
             [this] { fireAndForget(OpenLink(QStringLiteral("/link/handbuch-quickstart"))); });
        step("AdvancedTopicsButton", qtTrId("NewProjGuide_AdvancedTopicsStep"), qtTrId("NewProjGuide_Open"),
             [this] { fireAndForget(OpenLink(QStringLiteral("/link/fortgeschrittene-themen"))); });
        step("OnlineDemoButton", qtTrId("NewProjGuide_OnlineDemoStep"), qtTrId("NewProjGuide_Open"),
             [this] { fireAndForget(OpenLink(QStringLiteral("/link/online-demo"))); });
        step("DemoProjectButton", qtTrId("NewProjGuide_DemoProjectStep"), qtTrId("NewProjGuide_Open"),
             [this] { fireAndForget(OpenLink(QStringLiteral("/link/demo-projekt"))); });
    } else {
        step("VideoButton", qtTrId("NewQuilletProjGuide_VideoStep"), qtTrId("NewProjGuide_Open"),
             [this] { fireAndForget(OpenLink(QStringLiteral("/link/quillet-video"))); });
        step("DemoProjectButton", qtTrId("NewProjGuide_DemoProjectStep"), qtTrId("NewProjGuide_Open"),
             [this] { fireAndForget(OpenLink(QStringLiteral("/link/quillet-demo-projekt"))); });
    }
    // Links to the web site are offered only where its address is configured.
    const bool linksConfigured = !LinkAddress(QString()).isEmpty();
    for (const char* name : {"QuickStartButton", "AdvancedTopicsButton", "OnlineDemoButton", "DemoProjectButton", "VideoButton"})
        UnconfiguredLink::Apply(Button(QLatin1String(name)), linksConfigured);
    steps->setColumnStretch(0, 1);
    column->addLayout(steps);
    // Both floors buttons of the regular guide do the same; the floor editing is offered once its page exists.
    Button(QStringLiteral("FloorsButton"))->setEnabled(FloorEditingAvailable());

    auto* bottom = new QHBoxLayout();
    m_disable = new QCheckBox(qtTrId("NewProjGuide_DontShowAgain"), this);
    m_disable->setChecked(DisableNewProjGuide());
    connect(m_disable, &QCheckBox::toggled, this, [this](bool on) { SetDisableNewProjGuide(on); });
    bottom->addWidget(m_disable);
    bottom->addStretch(1);
    auto* close = new QPushButton(qtTrId("NewProjGuide_Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, [this] { ModalPopupWindow::CloseParentOverlay(this); });
    bottom->addWidget(close);
    column->addStretch(1);
    column->addLayout(bottom);
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
}

NewProjGuide::~NewProjGuide() = default;

QPushButton* NewProjGuide::Button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

bool NewProjGuide::FloorEditingAvailable()
{
    return PageRegistry::Find(kFloorEditing).has_value();
}

bool NewProjGuide::DisableNewProjGuide()
{
    return m_settings && m_settings->Get(QStringLiteral("NewProjectGuideDisabled"), false);
}

void NewProjGuide::SetDisableNewProjGuide(bool value)
{
    // Stored on every change; the file follows with the settings' next save.
    if (m_settings)
        m_settings->Set(QStringLiteral("NewProjectGuideDisabled"), value);
}

void NewProjGuide::onLoaded()
{
    ModalPopupWindow::SetTitle(this, qtTrId(m_quillet ? "NewQuilletProjGuide_WindowTitle" : "NewProjGuide_WindowTitle"));
    // The guide is read at its normal size.
    if (auto* popup = ModalPopupWindow::Enclosing(this)) {
        popup->SetCanMaximizePopUp(false);
        popup->SetInLargeWindowMode(false);
    }
}

void NewProjGuide::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    if (m_background) {
        m_background->setGeometry(rect());
        m_background->lower();
    }
}

void NewProjGuide::OnNavigatedFrom(const NavigationEventArgs& e)
{
    Page::OnNavigatedFrom(e);
    if (auto* popup = ModalPopupWindow::Enclosing(this))
        popup->SetCanMaximizePopUp(true);
}

void NewProjGuide::OpenProjectProperties()
{
    if (Frame())
        Frame()->Navigate(PageType::Of<ProjectProperties>());
}

void NewProjGuide::OpenSupport()
{
    if (Frame())
        Frame()->Navigate(PageType::Of<Support>(), {}, NavigationOptions{true, NavigationTransition::Suppress});
}

QCoro::Task<void> NewProjGuide::OpenFloors()
{
    const auto page = PageRegistry::Find(kFloorEditing);
    if (!page)
        co_return;
    if (m_quillet) {
        // The Quillet guide keeps its pop-up and shows the floors in it.
        if (Frame())
            Frame()->Navigate(*page);
        co_return;
    }
    auto windows = m_windows;
    ModalPopupWindow::CloseParentOverlay(this);
    if (windows) {
        auto open = windows->OpenFloorEditing(QStringLiteral("floor"));
        co_await std::move(open);
    }
}

QUrl NewProjGuide::LinkAddress(const QString& path) const
{
    return WebAddress::Join(m_settings ? m_settings->ApiEndpoint() : QString(), path);
}

QCoro::Task<void> NewProjGuide::OpenLink(const QString& path)
{
    const QUrl url = LinkAddress(path);
    if (url.isEmpty())
        co_return;
    auto open = OpenUriInAppBrowser(url);
    co_await std::move(open);
}

QCoro::Task<void> NewProjGuide::OpenUriInAppBrowser(QUrl uri)
{
    if (m_attribution)
        uri = m_attribution->Attribute(uri, QStringLiteral("new-proj-guide"), QStringLiteral("app"));
    if (!m_launcher)
        co_return;
    auto launch = m_launcher->OpenWebsiteStatic(uri);
    co_await std::move(launch);
}

} // namespace vanrik
