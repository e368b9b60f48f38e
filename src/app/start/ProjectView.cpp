#include "app/start/ProjectView.h"

#include "app/controls/AnnotatedLogo.h"
#include "app/controls/FlowLayout.h"
#include "app/controls/ProjectViewInfoBox.h"
#include "app/start/NewsFeed.h"
#include "app/account/ProfileButton.h"
#include "app/account/LoginView.h"
#include "data/service/usernotification/DisplayUserNotificationsService.h"
#include "data/viewmodel/start/NewsFeedVM.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/OpenProjectHelper.h"
#include "app/controls/UnconfiguredLink.h"
#include "app/services/CategoryLogger.h"
#include "app/services/IFilePickerBackend.h"
#include "app/services/VanrikFileOpenPicker.h"
#include "app/services/SaveFolders.h"
#include "app/services/VanrikFileSavePicker.h"
#include "app/start/DisclaimerView.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/start/ProjectJournalEntryWidget.h"
#include "app/settings/SettingsNavigation.h"
#include "app/windows/AuxWindow.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/SettingsPageParameter.h"
#include "app/windows/MainWindow.h"
#include "data/service/DisclaimerViewPageParameter.h"
#include "data/service/IExplorerService.h"
#include "data/service/ILoginService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/PageParameterHelpers.h"
#include "data/settings/IAppSettings.h"
#include "data/viewmodel/start/UpdaterViewModel.h"
#include "app/controls/VanrikFontIcon.h"
#include "platform/IPolicySettingsService.h"
#include "utility/Errors.h"
#include "utility/EventLoopTurn.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"
#include "utility/WebAddress.h"

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QNetworkInformation>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

MainWindow* mainWindow()
{
    App* app = App::Current();
    return app ? app->GetMainWindow() : nullptr;
}

// A bar with a message and a close button, the place of an info bar.
QWidget* makeBar(QWidget* parent, const QString& objectName, QLabel*& label, const std::function<void()>& onClose)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(objectName);
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::ToolTipBase);
    bar->setForegroundRole(QPalette::ToolTipText);
    auto* layout = new QHBoxLayout(bar);
    label = new QLabel(bar);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::ToolTipText);
    layout->addWidget(label, 1);
    if (onClose) {
        auto* close = new QToolButton(bar);
        close->setObjectName(objectName + QStringLiteral("Close"));
        close->setText(QStringLiteral("✕"));
        close->setAccessibleName(qtTrId("ProjectView_CloseBar"));
        close->setAutoRaise(true);
        QObject::connect(close, &QToolButton::clicked, bar, onClose);
        layout->addWidget(close, 0, Qt::AlignTop);
    }
    bar->hide();
    return bar;
}

// A message of the start view in its framed box over the brand background, with its buttons below.
ProjectViewInfoBox* makeInfoBox(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* box = new ProjectViewInfoBox(parent);
    box->setObjectName(objectName);
    auto* label = new QLabel(text, box);
    label->setWordWrap(true);
    box->SetMainContent(label);
    box->SetShowBrandBackground(true);
    box->hide();
    return box;
}

} // namespace

ProjectView::ProjectView(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("ProjectView"));
    setAcceptDrops(true);

    m_vm = AppServices::Require<ProjectViewVM>();
    m_messages = AppServices::Require<IMessageBoxService>();
    m_logger = AppServices::Require<CategoryLogger<ProjectView>>();
    m_explorer = AppServices::Require<IExplorerService>();
    m_policies = AppServices::Get<IPolicySettingsService>();
    m_settings = AppServices::Require<IAppSettings>();
    m_pickers = AppServices::Require<IFilePickerBackend>();
    m_launcher = AppServices::Get<IVanrikWebLauncher>();
    m_notices = AppServices::Get<DisplayUserNotificationsService>();
    m_delay = AppServices::Get<IDelay>();
    if (!m_delay)
        m_delay = realDelay();
    m_updater = AppServices::Get<UpdaterViewModel>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(12);
    column->addWidget(buildHeader());

    QLabel* requirementsLabel = nullptr;
    m_requirementsBar = makeBar(this, QStringLiteral("SystemRequirementsBar"), requirementsLabel,
                                [this] { m_vm->CloseSystemRequirements(); });
    m_requirementsText = requirementsLabel;
    column->addWidget(m_requirementsBar);

    auto* reminder = makeInfoBox(this, QStringLiteral("LegacySignInReminder"), qtTrId("ProjectView_LegacySignInReminder"));
    m_legacyReminder = reminder;
    auto* signInAgain = new QPushButton(qtTrId("ProjectView_LegacySignInAgain"), m_legacyReminder);
    signInAgain->setObjectName(QStringLiteral("LegacySignInAgain"));
    connect(signInAgain, &QPushButton::clicked, this, [this] { NavigateToLogin(); });
    auto* dismiss = new QPushButton(qtTrId("ProjectView_LegacySignInDismiss"), m_legacyReminder);
    dismiss->setObjectName(QStringLiteral("LegacySignInDismiss"));
    dismiss->setFlat(true);
    connect(dismiss, &QPushButton::clicked, this, [this] {
        m_vm->SetShowLegacySignInReminder(false);
        m_settings->Save();
    });
    reminder->SetButtons({dismiss, signInAgain});
    column->addWidget(m_legacyReminder);

    m_commentsHint = makeInfoBox(this, QStringLiteral("CommentsTeaching"), qtTrId("ProjectView_CommentsTeaching"));
    column->addWidget(m_commentsHint);

    m_notification = makeBar(this, QStringLiteral("Notification"), m_notificationText,
                             [this] { m_notification->hide(); });
    column->addWidget(m_notification);

    QLabel* updateLabel = nullptr;
    m_updateBanner = makeBar(this, QStringLiteral("UpdateBanner"), updateLabel, nullptr);
    updateLabel->setText(qtTrId("ProjectView_UpdateAvailable"));
    m_updateButton = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::SearchUpdates, 18),
                                     qtTrId("ProjectView_InstallUpdate"), m_updateBanner);
    m_updateButton->setObjectName(QStringLiteral("InstallUpdate"));
    m_updateBanner->layout()->addWidget(m_updateButton);
    connect(m_updateButton, &QPushButton::clicked, this, [this] { fireAndForget(InstallUpdate()); });
    column->addWidget(m_updateBanner);
    if (m_updater)
        m_updaterChanged = m_updater->PropertyChanged.connect([this](const QString&) { refreshUpdateBanner(); });
    refreshUpdateBanner();

    // Recent projects on the left, the maker's news on the right.
    auto* body = new QHBoxLayout();
    body->setSpacing(32);
    auto* projectsColumn = new QVBoxLayout();
    projectsColumn->setSpacing(12);
    auto* heading = new QLabel(qtTrId("ProjectView_RecentProjects"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    projectsColumn->addWidget(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("RecentProjects"));
    scroll->setAccessibleName(qtTrId("ProjectView_RecentProjects"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The entries fit the column's width; a sideways scroll bar would hide their buttons.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    m_emptyHint = new QLabel(qtTrId("ProjectView_NoRecentProjects"), listHost);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setForegroundRole(QPalette::PlaceholderText);
    m_list->addWidget(m_emptyHint);
    m_list->addStretch(1);
    scroll->setWidget(listHost);
    projectsColumn->addWidget(scroll, 1);
    body->addLayout(projectsColumn, 3);
    if (AppServices::Get<NewsFeedVM>()) {
        m_news = new NewsFeed(this);
        m_news->setMinimumWidth(320);
        body->addWidget(m_news, 2);
    }
    column->addLayout(body, 1);

    m_vmChanged = m_vm->PropertyChanged.connect([this](const QString&) { refreshBars(); });
    m_listChanged = m_vm->LastUsedProjectsChanged().connect(
        [this](const CollectionChange<ProjectViewVM::Entry>&) { rebuildList(); });
    m_openNow = m_vm->OpenProjectNow.connect(
        [this](const OpenProjectMessage& message, bool due) { onOpenProjectNow(message, due); });

    connect(this, &Page::Loaded, this, [this] { fireAndForget(onLoaded()); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    refreshBars();
}

ProjectView::~ProjectView() = default;

QWidget* ProjectView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The mark beside the name; Ctrl+Shift and a click on it open the program's data folder.
    m_logo = new AnnotatedLogo(header);
    m_logo->setObjectName(QStringLiteral("AnnotatedLogo"));
    m_logo->setFixedSize(40, 40);
    row->addWidget(m_logo, 0, Qt::AlignTop);
    auto* title = new QLabel(QStringLiteral("vanrik"), header);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);
    row->addWidget(title, 0, Qt::AlignTop);
    row->addStretch(1);
    // The commands wrap to a second line in a narrow window instead of squeezing their captions.
    auto* commandsHost = new QWidget(header);
    auto* commands = new FlowLayout(commandsHost);
    commands->setContentsMargins(0, 0, 0, 0);
    QSizePolicy flowing(QSizePolicy::Preferred, QSizePolicy::Preferred);
    flowing.setHeightForWidth(true);
    commandsHost->setSizePolicy(flowing);
    row->addWidget(commandsHost);

    auto* open = new QToolButton(header);
    open->setObjectName(QStringLiteral("OpenButton"));
    open->setText(qtTrId("ProjectView_Open"));
    open->setPopupMode(QToolButton::MenuButtonPopup);
    open->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* openMenu = new QMenu(open);
    openMenu->addAction(qtTrId("ProjectView_Open"), this, [this] { fireAndForget(OpenFromFile(false)); });
    openMenu->addAction(qtTrId("ProjectView_OpenReadOnly"), this, [this] { fireAndForget(OpenFromFile(true)); });
    open->setMenu(openMenu);
    connect(open, &QToolButton::clicked, this, [this] { fireAndForget(OpenFromFile(false)); });
    commands->addWidget(open);

    auto* create = new QPushButton(qtTrId("ProjectView_NewProject"), header);
    create->setObjectName(QStringLiteral("NewProjectButton"));
    connect(create, &QPushButton::clicked, this, [this] { fireAndForget(CreateProject(false)); });
    commands->addWidget(create);

    auto* createQuillet = new QPushButton(qtTrId("ProjectView_NewQuilletProject"), header);
    createQuillet->setObjectName(QStringLiteral("NewQuilletProjectButton"));
    connect(createQuillet, &QPushButton::clicked, this, [this] { fireAndForget(CreateProject(true)); });
    commands->addWidget(createQuillet);

    // The settings with their sub-pages, and the help with the about pages: each item carries its page's glyph.
    auto item = [this](QMenu* menu, const char* name, VanrikFontIcon::Glyph glyph, const char* text,
                       std::function<void()> run) {
        QAction* action = menu->addAction(VanrikFontIcon::CreateFontIcon(glyph), qtTrId(text), this, std::move(run));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    auto subPage = [this](const char* tag) {
        return [this, tag] { OpenSettingsWindow(SettingsPageParameter{QString::fromLatin1(tag)}); };
    };
    auto* settings = new QToolButton(header);
    settings->setObjectName(QStringLiteral("SettingsButton"));
    settings->setText(qtTrId("ProjectView_Settings"));
    settings->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Settings));
    settings->setPopupMode(QToolButton::MenuButtonPopup);
    settings->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* settingsMenu = new QMenu(settings);
    item(settingsMenu, "SettingsItem", VanrikFontIcon::Settings, "ProjectView_Settings",
         [this] { OpenSettingsWindow({}); });
    item(settingsMenu, "ReleaseNotesItem", VanrikFontIcon::WhatsNew, "ProjectView_ReleaseNotes",
         subPage("ReleaseNotes"));
    item(settingsMenu, "SupportItem", VanrikFontIcon::Support, "ProjectView_Support", subPage("Support"));
    item(settingsMenu, "AboutItem", VanrikFontIcon::Info, "ProjectView_About", subPage("About"));
    settings->setMenu(settingsMenu);
    connect(settings, &QToolButton::clicked, this, [this] { OpenSettingsWindow({}); });
    commands->addWidget(settings);

    // Without an address of the web site the help item says why it is off; the about item stays.
    const bool helpConfigured = !HelpAddress().isEmpty();
    auto* help = new QToolButton(header);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setText(qtTrId("ProjectView_Help"));
    help->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Help));
    help->setPopupMode(QToolButton::MenuButtonPopup);
    help->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    help->setAutoRaise(true);
    help->setToolTip(helpConfigured ? QString() : UnconfiguredLink::NoWebAddress());
    auto* helpMenu = new QMenu(help);
    QAction* helpItem = item(helpMenu, "HelpItem", VanrikFontIcon::Help, "ProjectView_Help", [this] { OpenHelp(); });
    helpItem->setEnabled(helpConfigured);
    helpItem->setToolTip(help->toolTip());
    helpMenu->setToolTipsVisible(true);
    item(helpMenu, "HelpAboutItem", VanrikFontIcon::Info, "ProjectView_About", subPage("About"));
    help->setMenu(helpMenu);
    connect(help, &QToolButton::clicked, this, [this] { OpenHelp(); });
    commands->addWidget(help);

    if (AppServices::Get<ILoginService>()) {
        m_profile = new ProfileButton(header);
        connect(m_profile, &ProfileButton::LoginViewRequested, this, [this](bool) {
            m_logger->LogInformation(QStringLiteral("Navigating to Login"));
            NavigateToLogin();
        });
        connect(m_profile, &ProfileButton::LogoutRequested, this, [this] { fireAndForget(m_vm->Logout()); });
        commands->addWidget(m_profile);
    }
    return header;
}

void ProjectView::ReportOpenOutcome(vanrik::Frame* frame, const OpenProjectMessage& message)
{
    if (!frame || frame->BackStack().isEmpty())
        return;
    auto& entry = frame->BackStack().last();
    if (entry.SourcePageType == PageType::Of<ProjectView>())
        entry.PageState = message;
}

std::any ProjectView::SaveState() const
{
    if (m_vm->LastMessage())
        return *m_vm->LastMessage();
    return {};
}

void ProjectView::OnNavigatedTo(const NavigationEventArgs& e)
{
    const bool back = e.Mode == NavigationMode::Back;
    if (back) {
        if (Frame())
            Frame()->BackStack().clear();
        m_back = true;
        if (const auto* message = std::any_cast<OpenProjectMessage>(&e.PageState)) {
            m_vm->SetLastMessage(*message);
            if (message->Result && message->Result->Retry) {
                OpenProjectMessage copy = *message;
                copy.SkipUnsupportedClientCheck = message->Result->RetryWithSkipUnsupportedClientCheck;
                copy.Result.reset();
                m_retry = copy;
            }
        }
    }
    if (auto* window = mainWindow()) {
        window->SetTitleBarState(TitleBarState::Hidden);
        if (window->VanrikBindableTitle() != QStringLiteral("vanrik"))
            window->SetVanrikBindableTitle(QStringLiteral("vanrik"));
    }
    m_vm->ShouldOfferLastProject();

    PageParameterHelpers::IsExpectedPageParameters(e.Parameter, m_parameter);
    if (m_parameter) {
        if (!m_parameter->StartProjectPath.isEmpty() && !back)
            m_vm->SetStartPath(m_parameter->StartProjectPath);
        if (m_parameter->IsStartNavigation && m_parameter->OpenedWithCommentsFile && !back) {
            // A start with a comments file opens nothing; the hint says where such files go.
            m_vm->SetShowVanrikCommentsTeaching(true);
            m_vm->SetStartPath(QString());
        } else {
            m_vm->SetShowVanrikCommentsTeaching(false);
        }
    } else {
        m_vm->SetShowVanrikCommentsTeaching(false);
        m_vm->SetStartPath(QString());
    }
}

void ProjectView::OnNavigatedFrom(const NavigationEventArgs&)
{
    // The settings window belongs to this page: a project's own settings command would open a second one beside it.
    if (QPointer<AuxWindow> settings = m_settingsWindow) {
        m_settingsWindow = nullptr;
        settings->close();
    }
    if (auto* window = mainWindow())
        window->SetTitleBarState(TitleBarState::Regular);
}

QCoro::Task<void> ProjectView::onLoaded()
{
    QPointer<ProjectView> self(this);
    if (m_back) {
        // Coming back from a project: its page has gone, now its scope goes.
        bool waited = true;
        try {
            co_await m_delay->delay(std::chrono::milliseconds(300));
        } catch (const OperationCanceledError&) {
            waited = false; // the timer went away with the application
        }
        if (!waited || !self)
            co_return;
        if (App* app = App::Current())
            app->CloseProject();
        m_back = false;
        if (m_retry) {
            const OpenProjectMessage retry = *std::exchange(m_retry, std::nullopt);
            m_vm->SetLastMessage(retry);
            QTimer::singleShot(0, this, [this, retry] { fireAndForget(openThroughShell(retry)); });
        }
    }
    co_await m_messages->RegisterWindow(kWindowKey, this);
    if (!self)
        co_return;
    if (auto* window = mainWindow())
        window->SetVanrikBindableTitle(qtTrId("ProjectViewVM_TitleFull"));
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    m_logger->LogDebug(QStringLiteral("Network status changed: {Reachability}"), {int(reachability)});
                    // A notice fetch that failed offline is tried again.
                    if (m_notices)
                        QTimer::singleShot(0, this, [notices = m_notices] { fireAndForget(notices->DisplayUserNotificationIfAvailable()); });
                });
    }
    m_vm->Loaded();
    // A project named on the command line opens in a turn of its own, once the start page has shown: the second
    // turn comes after the events its showing posted (its layout and first paint), which the first one still
    // shares, and after the timers due meanwhile.
    if (!m_vm->StartPath().isEmpty()) {
        co_await EventLoopTurn::Next();
        if (!self)
            co_return;
        co_await EventLoopTurn::Next();
        if (!self)
            co_return;
    }
    co_await m_vm->OpenPredefinedProject();
    if (!self)
        co_return;
    const bool updateCheckAllowed =
        !m_policies || (m_policies->IsAutomaticUpdateCheckEnabled() && m_policies->IsUpdateCheckEnabled());
    if (updateCheckAllowed && m_updater)
        fireAndForget(m_updater->CheckForUpdates(false));
    m_vm->RenewLoginIfNeeded();
    if (m_notices) {
        auto notices = m_notices;
        auto showing = notices->DisplayUserNotificationIfAvailable();
        co_await std::move(showing);
        if (!self)
            co_return;
    }
    m_ready = true;
    Q_EMIT Ready();
}

void ProjectView::onUnloaded()
{
    if (QNetworkInformation* info = QNetworkInformation::instance())
        info->disconnect(this);
    m_messages->UnregisterWindow(kWindowKey);
}

void ProjectView::onOpenProjectNow(const OpenProjectMessage& message, bool disclaimerDue)
{
    if (disclaimerDue) {
        FrameExtensions::NavigateWithParameter<DisclaimerView>(Frame(), DisclaimerViewPageParameter{message});
        return;
    }
    fireAndForget(openThroughShell(message));
}

QCoro::Task<void> ProjectView::openThroughShell(OpenProjectMessage message)
{
    App* app = App::Current();
    if (!app)
        co_return;
    auto messages = m_messages;
    (void)co_await OpenProjectHelper::OpenProject(std::move(message), *app, *messages);
}

void ProjectView::refreshBars()
{
    m_requirementsBar->setVisible(m_vm->ShouldShowInfoBar());
    m_requirementsText->setText(m_vm->WarningMessage());
    m_commentsHint->setVisible(m_vm->ShowVanrikCommentsTeaching());
    m_legacyReminder->setVisible(m_vm->ShowLegacySignInReminder());
}

void ProjectView::NavigateToLogin()
{
    if (Frame())
        FrameExtensions::Navigate<LoginView>(Frame());
}

void ProjectView::rebuildList()
{
    for (const auto& widget : m_entries)
        delete widget.data();
    m_entries.clear();
    int row = 0;
    for (const auto& entry : m_vm->LastUsedProjects()) {
        auto* widget = new ProjectJournalEntryWidget(entry, m_list->parentWidget());
        m_list->insertWidget(row++, widget);
        m_entries.emplace_back(widget);
        connect(widget, &ProjectJournalEntryWidget::Clicked, this, [this, entry] { ToggleSelection(entry); });
        connect(widget, &ProjectJournalEntryWidget::OpenRequested, this,
                [this, entry] { fireAndForget(m_vm->OpenFromHistory(entry)); });
        connect(widget, &ProjectJournalEntryWidget::OpenReadOnlyRequested, this,
                [this, entry] { fireAndForget(m_vm->OpenFromHistoryReadOnly(entry)); });
        connect(widget, &ProjectJournalEntryWidget::OpenFolderRequested, this,
                [this, entry] { fireAndForget(OpenFolder(entry)); });
        connect(widget, &ProjectJournalEntryWidget::RemoveRequested, this,
                [this, entry] { fireAndForget(m_vm->RemoveProjectFromHistory(entry)); });
        connect(widget, &ProjectJournalEntryWidget::DeclineOfferRequested, this,
                [this] { fireAndForget(m_vm->CloseLastOpenProject()); });
    }
    m_emptyHint->setVisible(m_entries.empty());
}

ProjectJournalEntryWidget* ProjectView::EntryWidget(int index) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    return m_entries[std::size_t(index)].data();
}

void ProjectView::ToggleSelection(const ProjectViewVM::Entry& entry)
{
    const bool wasSelected = entry->IsSelected();
    for (const auto& e : m_vm->LastUsedProjects())
        e->SetIsSelected(false);
    entry->SetIsSelected(!wasSelected);
}

void ProjectView::showNotification(const QString& title, const QString& message)
{
    m_notificationText->setTextFormat(Qt::RichText);
    m_notificationText->setText(QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), message.toHtmlEscaped()));
    m_notification->setBackgroundRole(QPalette::Highlight);
    m_notification->show();
}

void ProjectView::refreshUpdateBanner()
{
    m_updateBanner->setVisible(m_updater && m_updater->IsUpdateAvailable());
    m_updateButton->setEnabled(m_updater && !m_updater->CurrentlyInstalling());
}

QCoro::Task<void> ProjectView::InstallUpdate()
{
    if (!m_updater)
        co_return;
    QPointer<ProjectView> self(this);
    // Temporaries stay out of co_await expressions: g++ 12 destroys them twice.
    auto installing = m_updater->InstallUpdate(
        [self](const QString& text) {
            if (self)
                self->showNotification(qtTrId("ProjectView_UpdateFailedTitle"), text);
        },
        [] {
            if (App* app = App::Current())
                app->ExitProcess(0);
        });
    co_await std::move(installing);
}

QString ProjectView::NotificationText() const
{
    return m_notification->isVisible() ? m_notificationText->text() : QString();
}

QCoro::Task<void> ProjectView::OpenFolder(ProjectViewVM::Entry entry)
{
    QPointer<ProjectView> self(this);
    const QString path = entry->Path();
    auto explorer = m_explorer;
    const bool opened = co_await explorer->OpenFolder(path);
    if (opened || !self)
        co_return;
    showNotification(qtTrId("ProjectView_FolderNotFoundTitle"), qtTrId("ProjectView_FolderNotFoundMessage"));
    co_await m_vm->MarkProjectAsNotFound(path);
}

QCoro::Task<void> ProjectView::OpenFromFile(bool readOnly)
{
    QPointer<ProjectView> self(this);
    VanrikFileOpenPicker picker(m_pickers, window());
    picker.Request().listView = true;
    picker.Request().startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    picker.AddFileTypeVanrik();
    const auto path = co_await picker.PickSingleFileAsync();
    if (path && self)
        co_await m_vm->OpenProject(*path, readOnly);
}

QCoro::Task<void> ProjectView::CreateProject(bool quillet)
{
    VanrikFileSavePicker picker(m_pickers, window(), m_messages);
    picker.Request().startFolder = SaveFolders::Documents();
    picker.Request().commitButtonText = qtTrId("ProjectView_CreateButtonText");
    picker.Request().suggestedFileName = quillet ? qtTrId("ProjectView_NewQuilletSuggestedFileName")
                                                 : QStringLiteral("vanrik") + qtTrId("ProjectView_NewProjectFileNameSuffix");
    if (quillet)
        picker.AddFileTypeVanrikQuillet();
    else
        picker.AddFileTypeVanrik();
    auto vm = m_vm;
    // In a statement of its own: as a temporary of the co_await expression, g++ 12 would destroy the
    // lambda twice and release the view model a second time.
    auto run = picker.PickAndRunWithPath(
        [vm, quillet](const QString& chosen) -> QCoro::Task<void> {
            QString path = chosen;
            if (!path.endsWith(QStringLiteral(".vanrik"), Qt::CaseInsensitive) &&
                !path.endsWith(QStringLiteral(".vanrik-quillet"), Qt::CaseInsensitive))
                path += QStringLiteral(".vanrik");
            co_await vm->CreateAndOpenProject(path, quillet);
        },
        m_logger);
    co_await std::move(run);
}

AuxWindow* ProjectView::SettingsWindow() const
{
    return m_settingsWindow;
}

void ProjectView::OpenSettingsWindow(std::any parameter)
{
    if (m_settingsWindow) {
        m_settingsWindow->NavigateTo<SettingsNavigation>(std::move(parameter));
        m_settingsWindow->Activate();
        return;
    }
    QWidget* owner = window();
    auto* settings = new AuxWindow(PageType::Of<SettingsNavigation>(), std::move(parameter), owner, false, 0, std::nullopt);
    m_settingsWindow = settings;
    QPointer<QWidget> main(owner);
    connect(settings, &VanrikWindow::Closed, settings, [main] {
        if (main) {
            main->raise();
            main->activateWindow();
        }
    });
    settings->Activate();
}

QUrl ProjectView::HelpAddress() const
{
    return WebAddress::Join(m_settings->ApiEndpoint(), QStringLiteral("/link/help"));
}

void ProjectView::OpenHelp()
{
    const QUrl url = HelpAddress();
    if (url.isEmpty()) {
        m_logger->LogInformation(QStringLiteral("No web address configured; help is not opened"));
        return;
    }
    if (m_launcher)
        fireAndForget(m_launcher->OpenWebsiteStatic(url));
    else
        QDesktopServices::openUrl(url);
}

void ProjectView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
        setToolTip(qtTrId("ProjectView_DragCaption"));
    }
}

void ProjectView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
}

// The caption lives only while a file hovers over the page.
void ProjectView::dragLeaveEvent(QDragLeaveEvent* event)
{
    setToolTip(QString());
    event->accept();
}

void ProjectView::dropEvent(QDropEvent* event)
{
    setToolTip(QString());
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls())
        return;
    event->setDropAction(Qt::LinkAction);
    event->accept();
    auto* copy = new QMimeData;
    copy->setUrls(data->urls());
    fireAndForget([](ProjectView* page, std::unique_ptr<QMimeData> owned) -> QCoro::Task<void> {
        co_await page->DropData(owned.get());
    }(this, std::unique_ptr<QMimeData>(copy)));
}

QCoro::Task<void> ProjectView::DropData(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        co_return;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        co_return;
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty()) {
            co_await m_vm->OpenProject(path, false);
            co_return;
        }
    }
    co_await m_messages->Show(qtTrId("ProjectView_FileCannotBeOpenedMessage"), std::nullopt);
}

} // namespace vanrik
