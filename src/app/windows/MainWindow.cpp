#include "app/windows/MainWindow.h"

#include "app/AppServices.h"
#include "app/controls/VanrikProgressBar.h"
#include "data/viewmodel/start/UpdaterViewModel.h"
#include "app/services/InstalledVersion.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/navigation/ModalPopupWindow.h"
#include "app/navigation/NavigationFailureReport.h"
#include "app/navigation/OverlayHelper.h"
#include "app/navigation/Page.h"
#include "app/navigation/PageRegistry.h"
#include "app/windows/AppTheme.h"
#include "data/service/AcceptFirstRunDisclaimerPageParameter.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/ProjectViewPageParameter.h"
#include "data/service/WelcomeViewPageParameter.h"
#include "data/settings/IAppSettings.h"
#include "platform/IPolicySettingsService.h"
#include "utility/FireAndForget.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vanrik {

namespace {
NavigationOptions slide()
{
    return NavigationOptions{true, NavigationTransition::Slide};
}
} // namespace

MainWindow::MainWindow(std::shared_ptr<CategoryLogger<MainWindow>> logger,
                       std::shared_ptr<IThemeSelectionService> themeSelectionService,
                       std::shared_ptr<IAppSettings> settings, std::shared_ptr<IMessageBoxService> messageBox,
                       std::shared_ptr<IPolicySettingsService> policies)
    : VanrikWindow(std::move(themeSelectionService), logger),
      m_logger(std::move(logger)),
      m_settings(std::move(settings)),
      m_messageBox(std::move(messageBox)),
      m_policies(std::move(policies)),
      m_titleRow(new QWidget(this)),
      m_titleText(new QLabel(m_titleRow)),
      m_alternativeTitle(new QLabel(this)),
      m_contentFrame(new Frame(this))
{
    m_logger->LogInformation(QStringLiteral("Initializing MainWindow"));
    setObjectName(QStringLiteral("MainWindow"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleRow->setParent(central);
    m_titleRow->setObjectName(QStringLiteral("TitleRow"));
    m_titleRow->setFixedHeight(kTitleRowHeight);
    auto* titleLayout = new QHBoxLayout(m_titleRow);
    titleLayout->setContentsMargins(12, 0, 12, 0);
    titleLayout->addWidget(m_titleText);
    m_titleText->setObjectName(QStringLiteral("TitleText"));
    m_alternativeTitle->setParent(central);
    m_alternativeTitle->setObjectName(QStringLiteral("AlternativeTitle"));
    m_alternativeTitle->setContentsMargins(12, 6, 12, 6);
    m_alternativeTitle->hide();
    m_contentFrame->setParent(central);
    m_contentFrame->setObjectName(QStringLiteral("ContentFrame"));
    layout->addWidget(m_titleRow);
    layout->addWidget(m_alternativeTitle);
    layout->addWidget(m_contentFrame, 1);
    setCentralWidget(central);

    // Pages set the title through the window (ModalPopupWindow::SetTitle); keep the bindable title in step.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString& title) {
        if (m_closed || title == m_title)
            return;
        m_title = title;
        m_titleText->setText(VanrikBindableTitle());
        m_alternativeTitle->setText(VanrikBindableTitle());
        OnPropertyChanged("VanrikBindableTitle");
    });
    SetVanrikBindableTitle(QStringLiteral("vanrik"));

    m_contentFrame->SetHostWindow(this);
    m_navigationFailed =
        NavigationFailureReport::Attach(m_contentFrame, QStringLiteral("MainWindow NavigationFailed"), m_logger);
    m_updater = AppServices::Get<vanrik::UpdaterViewModel>();
    if (m_updater) {
        m_updaterChanged = m_updater->PropertyChanged.connect([this](const QString& name) {
            if (name != QLatin1String("CurrentlyInstalling"))
                return;
            if (m_updater->CurrentlyInstalling())
                ShowUpdateOverlay();
            else
                CloseUpdateOverlay();
        });
    }
    if (ThemeSelectionService()) {
        m_themeChanged = ThemeSelectionService()->PropertyChanged.connect([this](const QString&) {
            updateTitleForeground();
        });
    }

    resize(1280, 800);
    ListenForThemeChanges();
    m_logger->LogInformation(QStringLiteral("Finished initializing MainWindow"));
}

MainWindow::~MainWindow() = default;

QString MainWindow::VanrikBindableTitle() const
{
    return m_title.trimmed().isEmpty() ? windowTitle() : m_title;
}

void MainWindow::SetVanrikBindableTitle(const QString& title)
{
    if (m_closed || title == m_title)
        return;
    setWindowTitle(title);
}

void MainWindow::SetTitleBarState(vanrik::TitleBarState state)
{
    if (m_titleBarState == state)
        return;
    m_titleBarState = state;
    switch (state) {
    case TitleBarState::Regular:
        m_titleRow->setFixedHeight(kTitleRowHeight);
        m_titleRow->show();
        m_alternativeTitle->hide();
        break;
    case TitleBarState::AlternativeTitle:
        m_titleRow->setFixedHeight(0);
        m_titleRow->hide();
        m_alternativeTitle->show();
        break;
    case TitleBarState::Hidden:
        m_titleRow->setFixedHeight(0);
        m_titleRow->hide();
        m_alternativeTitle->hide();
        break;
    }
    OnPropertyChanged("TitleBarState");
}

void MainWindow::SetSelectedProject(const QString& path)
{
    if (m_selectedProject == path)
        return;
    m_selectedProject = path;
    OnPropertyChanged("SelectedProject");
}

void MainWindow::SetShowVanrikCommentsTeaching(bool value)
{
    if (m_showCommentsTeaching == value)
        return;
    m_showCommentsTeaching = value;
    OnPropertyChanged("ShowVanrikCommentsTeaching");
}

void MainWindow::showEvent(QShowEvent* event)
{
    VanrikWindow::showEvent(event);
    // The first show stands for the first activation: window managers (and the offscreen platform)
    // do not always activate a new window.
    if (!m_firstActivationDone) {
        m_firstActivationDone = true;
        onFirstActivation();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    VanrikWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    m_active = isActiveWindow();
    m_logger->LogInformation(QStringLiteral("MainWindow was activated."));
    updateTitleForeground();
    if (m_active)
        Q_EMIT Activated();
}

void MainWindow::onFirstActivation()
{
    m_logger->LogInformation(QStringLiteral("MainWindow was activated."));
    updateTitleForeground();
    if (m_policies && m_policies->IsAutoMaximizeAndHideButtonsEnabled() && !m_kioskApplied) {
        m_kioskApplied = true;
        ApplyAutoMaximizeAndHideButtons();
    }
    showFirstRunDisclaimer();
    m_logger->LogInformation(QStringLiteral("Activation completed."));
}

void MainWindow::updateTitleForeground()
{
    if (m_closed)
        return;
    m_logger->LogInformation(QStringLiteral("UpdateTitleBarActiveStateAndTheme"));
    const int theme = ThemeSelectionService() ? ThemeSelectionService()->CurrentRequestedTheme() : 0;
    QColor color;
    if (theme == IThemeSelectionService::Light)
        color = m_active ? QColor(0, 0, 0, 255) : QColor(0, 0, 0, 102);
    else if (theme == IThemeSelectionService::Dark)
        color = m_active ? QColor(255, 255, 255, 255) : QColor(255, 255, 255, 102);
    else
        color = palette().color(m_active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    for (QLabel* label : {m_titleText, m_alternativeTitle}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
    }
}

void MainWindow::showFirstRunDisclaimer()
{
    const Version accepted = m_settings->Get(QStringLiteral("LastVersionDisclaimerAccepted"), Version());
    if (accepted != Version() && accepted >= InstalledVersion::Get()) {
        m_logger->LogInformation(QStringLiteral("Showing AcceptFirstRunDisclaimer is not necessary."));
        showWelcome();
        return;
    }
    m_logger->LogInformation(QStringLiteral("Going to show AcceptFirstRunDisclaimer now."));
    showStartPage(QStringLiteral("AcceptFirstRunDisclaimer"),
                  AcceptFirstRunDisclaimerPageParameter{[this] { showWelcome(); }});
}

void MainWindow::showWelcome()
{
    const bool noMail = m_settings->Get(QStringLiteral("LoginMail"), QString()).trimmed().isEmpty();
    const bool shown = m_settings->Get(QStringLiteral("ShowedWelcomeScreen"), false);
    if (noMail && !shown && !m_settings->LastTimeDisclaimerAccepted()) {
        m_logger->LogInformation(QStringLiteral("WelcomeView requested."));
        showStartPage(QStringLiteral("WelcomeView"), WelcomeViewPageParameter{[this] { showProjectView(); }});
        return;
    }
    m_logger->LogInformation(QStringLiteral("WelcomeView not needed."));
    showProjectView();
}

void MainWindow::showProjectView()
{
    m_logger->LogInformation(QStringLiteral("Showing ProjectView now."));
    showStartPage(QStringLiteral("ProjectView"),
                  ProjectViewPageParameter{m_selectedProject, true, m_showCommentsTeaching});
}

void MainWindow::showStartPage(const QString& name, std::any parameter)
{
    const auto type = PageRegistry::Find(name);
    if (!type) {
        m_logger->LogError(QStringLiteral("The start page {Name} is not registered."), {name});
        return;
    }
    FrameExtensions::NavigateWithParameter(m_contentFrame, *type, std::move(parameter), std::nullopt, slide());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        if (IsKiosk() || (m_policies && m_policies->IsAutoMaximizeAndHideButtonsEnabled())) {
            event->ignore();
            return;
        }
        const bool onProjectPage = m_contentFrame->CurrentSourcePageType().Name == u"Visual";
        if (!m_closeConfirmed && onProjectPage && m_settings->Get(QStringLiteral("ShowAppClosingConfirmation"), false)) {
            event->ignore();
            if (!m_asking)
                fireAndForget(askBeforeClosing());
            return;
        }
    }
    VanrikWindow::closeEvent(event);
    if (event->isAccepted())
        m_closed = true;
}

QCoro::Task<void> MainWindow::askBeforeClosing()
{
    m_asking = true;
    activateWindow();
    const MessageBoxResult answer = co_await m_messageBox->ShowOkCancel(
        qtTrId("MainWindow_ClosingMessage"), qtTrId("MainWindow_ClosingTitle"), qtTrId("MainWindow_ClosingConfirm"),
        std::nullopt);
    m_asking = false;
    if (answer == MessageBoxResult::OK) {
        m_closeConfirmed = true;
        close();
    }
}

void MainWindow::ShowUpdateOverlay()
{
    if (m_updateOverlay)
        return;
    QWidget* page = m_contentFrame->Content();
    if (!page)
        return;
    QElapsedTimer timer;
    timer.start();
    auto* content = new QWidget();
    content->setFixedSize(400, 260);
    auto* layout = new QVBoxLayout(content);
    // The text gets the whole width below the bar, so three lines fit.
    layout->setContentsMargins(16, 0, 16, 8);
    layout->setSpacing(4);
    auto* bar = new VanrikProgressBar(content);
    bar->setObjectName(QStringLiteral("UpdateProgress"));
    bar->setFixedHeight(180);
    if (m_updater && m_updater->InstallProgress())
        bar->SetProgressIndicator(m_updater->InstallProgress());
    m_updateProgress = bar;
    layout->addSpacing(20);
    layout->addWidget(bar, 0, Qt::AlignTop);
    auto* text = new QLabel(qtTrId("MainWindow_UpdateInstalling"), content);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(text, 1);
    m_updateOverlay = OverlayHelper::AddFixedSizeOverlay(content, page, QString(), false);
    m_updateOverlay->SetDisableClosing(true);
    m_logger->LogInformation(QStringLiteral("Update timing: ShowUpdateLoading visual tree walk took {ElapsedMs} ms and found {GridCount} grids"),
                             {qint64(timer.elapsed()), 1});
}

ModalPopupWindow* MainWindow::UpdateOverlay() const
{
    return m_updateOverlay.data();
}

VanrikProgressBar* MainWindow::UpdateProgressBar() const
{
    return m_updateProgress.data();
}

void MainWindow::CloseUpdateOverlay()
{
    if (m_updateOverlay)
        m_updateOverlay->CloseOverlay();
    m_updateOverlay.clear();
}

} // namespace vanrik
