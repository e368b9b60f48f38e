#include "app/project/BackstageView.h"

#include "app/AppServices.h"
#include "app/account/ProfileButton.h"
#include "app/controls/CloseButton.h"
#include "app/project/InfoPanel.h"
#include "app/controls/RoundBackButton.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/devtools/DocumentationService.h"
#include "app/project/CreateBackup.h"
#include "app/services/CategoryLogger.h"
#include "data/service/IAvatarService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/service/IUserRegion.h"
#include "data/service/WebsiteAutoLoginService.h"
#include "data/viewmodel/account/ProfileButtonVM.h"
#include "data/viewmodel/project/BackstageViewModel.h"
#include "data/viewmodel/project/CreateBackupVM.h"
#include "utility/FireAndForget.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

BackstageView::BackstageView(std::shared_ptr<BackstageViewModel> viewModel, std::shared_ptr<CreateBackupVM> backup,
                             QWidget* parent)
    : QWidget(parent), m_vm(viewModel ? std::move(viewModel) : AppServices::Require<BackstageViewModel>()),
      m_projectInfo(m_vm->ProjectInfo())
{
    setObjectName(QStringLiteral("BackstageView"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    outer->setSpacing(32);

    // The column of buttons.
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    m_back = new RoundBackButton(this);
    m_back->setObjectName(QStringLiteral("BackButton"));
    column->addWidget(m_back, 0, Qt::AlignLeft);
    BackstageViewModel* vm = m_vm.get();
    connect(m_back, &RoundBackButton::Click, this, [vm] { vm->SetShowBackstage(false); });

    const auto start = [this](QCoro::Task<void> (BackstageViewModel::*operation)()) {
        return [vm = m_vm, operation] { fireAndForget((vm.get()->*operation)()); };
    };
    QPushButton* settings = addButton(QStringLiteral("SettingsButton"), qtTrId("BackstageView_Settings"), VanrikFontIcon::Settings);
    connect(settings, &QPushButton::clicked, this, start(&BackstageViewModel::OpenSettings));
    QPushButton* help = addButton(QStringLiteral("HelpButton"), qtTrId("BackstageView_Help"), VanrikFontIcon::Help);
    m_helpMenu = new QMenu(help);
    m_helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    const std::pair<const char*, QCoro::Task<void> (BackstageViewModel::*)()> entries[] = {
        {"BackstageView_ReleaseNotes", &BackstageViewModel::OpenReleasenotes},
        {"BackstageView_OnlineHelp", &BackstageViewModel::OpenHelpWindow},
        {"BackstageView_NewProjectGuide", &BackstageViewModel::OpenNewProjGuide},
        {"BackstageView_Support", &BackstageViewModel::OpenSupportWindow},
        {"BackstageView_About", &BackstageViewModel::OpenAboutWindow},
    };
    for (const auto& [key, operation] : entries) {
        QAction* action = m_helpMenu->addAction(qtTrId(key));
        action->setObjectName(QString::fromLatin1(key).section(u'_', 1));
        connect(action, &QAction::triggered, this, start(operation));
    }
    help->setMenu(m_helpMenu);
    QPushButton* properties = addButton(QStringLiteral("ProjectPropertiesButton"), qtTrId("BackstageView_ProjectProperties"),
                                        VanrikFontIcon::Properties);
    connect(properties, &QPushButton::clicked, this, start(&BackstageViewModel::OpenProjectPropertiesWindow));
    QPushButton* closeProject = addButton(QStringLiteral("CloseProjectButton"), qtTrId("BackstageView_CloseProject"),
                                          VanrikFontIcon::Cancel);
    connect(closeProject, &QPushButton::clicked, this, &BackstageView::ExecuteCloseProject);
    QPushButton* closeApplication = addButton(QStringLiteral("CloseApplicationButton"),
                                              qtTrId("BackstageView_CloseApplication"), VanrikFontIcon::Cancel);
    connect(closeApplication, &QPushButton::clicked, this, &BackstageView::ExecuteCloseApplication);
    for (QPushButton* button : m_buttons)
        column->addWidget(button);
    column->addStretch(1);
    // The account button of the project window: signing out here also leaves the project.
    if (const auto& login = m_vm->LoginService(); login && m_vm->Settings()) {
        auto profile = ProfileButtonVM::Create(login, AppServices::Get<IAvatarService>(), m_vm->Settings(),
                                               AppServices::Get<IUserRegion>());
        m_profile = new ProfileButton(profile, AppServices::Get<WebsiteAutoLoginService>(),
                                      AppServices::Get<IMessageBoxService>(),
                                      AppServices::Get<CategoryLogger<ProfileButton>>(), this);
        m_profile->setObjectName(QStringLiteral("AccountButton"));
        connect(m_profile, &ProfileButton::LogoutRequested, this, [this] { fireAndForget(OnLogoutRequested()); });
        column->addWidget(m_profile, 0, Qt::AlignLeft);
        DocumentationService::SetShowInDocumentation(m_profile, false);
    }
    outer->addLayout(column);

    // The project's side: the card about saving, the backup (or what viewer mode means), the info panel.
    auto* content = new QVBoxLayout();
    content->setSpacing(16);
    m_savingHelp = new QFrame(this);
    m_savingHelp->setObjectName(QStringLiteral("SavingHelpCard"));
    m_savingHelp->setFrameShape(QFrame::StyledPanel);
    auto* card = new QGridLayout(m_savingHelp);
    auto* cardTitle = new QLabel(qtTrId("BackstageView_SavingHelpTitle"), m_savingHelp);
    QFont bold = cardTitle->font();
    bold.setBold(true);
    cardTitle->setFont(bold);
    auto* cardText = new QLabel(qtTrId("BackstageView_SavingHelpText"), m_savingHelp);
    cardText->setWordWrap(true);
    auto* dismiss = new QPushButton(qtTrId("BackstageView_SavingHelpDismiss"), m_savingHelp);
    dismiss->setObjectName(QStringLiteral("SavingHelpDismiss"));
    dismiss->setFlat(true);
    auto* closeCard = new CloseButton(m_savingHelp);
    closeCard->setObjectName(QStringLiteral("SavingHelpClose"));
    closeCard->setFixedSize(24, 24);
    closeCard->installEventFilter(this);
    m_savingHelpClose = closeCard;
    card->addWidget(cardTitle, 0, 0);
    card->addWidget(closeCard, 0, 1, Qt::AlignRight | Qt::AlignTop);
    card->addWidget(cardText, 1, 0, 1, 2);
    card->addWidget(dismiss, 2, 0, Qt::AlignLeft);
    connect(dismiss, &QPushButton::clicked, this, [vm] { vm->HideSavingHelp(); });
    content->addWidget(m_savingHelp);

    auto backupVm = backup ? std::move(backup) : AppServices::Get<CreateBackupVM>();
    if (backupVm) {
        m_backup = new CreateBackup(backupVm, this);
        content->addWidget(m_backup);
    }
    m_viewerPanel = new QLabel(qtTrId("BackstageView_ViewerMode"), this);
    m_viewerPanel->setObjectName(QStringLiteral("ViewerModePanel"));
    static_cast<QLabel*>(m_viewerPanel)->setWordWrap(true);
    content->addWidget(m_viewerPanel);
    m_infoPanel = new vanrik::InfoPanel(this);
    content->addWidget(m_infoPanel);
    content->addStretch(1);
    outer->addLayout(content, 1);

    // The help site's menu outline lists the column's commands only.
    for (QWidget* w : std::initializer_list<QWidget*>{m_back, m_savingHelp, m_backup, m_viewerPanel, m_infoPanel})
        DocumentationService::SetShowInDocumentation(w, false);

    m_connections.emplace_back(m_vm->PropertyChanged.connect([this](const QString& name) {
        refresh();
        if (name == QLatin1String(BackstageViewModel::ShowBackstageProperty)) {
            // The success of an earlier backup is old news once the backstage comes or goes.
            if (m_backup)
                m_backup->ViewModel()->SetBackupSuccessVisible(false);
            if (m_vm->ShowBackstage())
                m_infoPanel->GoToRandomPanel();
        }
    }));
    if (m_projectInfo) {
        m_connections.emplace_back(m_projectInfo->PropertyChanged.connect([this](const QString& name) {
            if (name.isEmpty() || name == QLatin1String(IProjectInfo::InQuilletModeProperty))
                refresh();
        }));
    }
    refresh();
}

BackstageView::~BackstageView() = default;

QPushButton* BackstageView::addButton(const QString& name, const QString& text, int glyph)
{
    auto* button = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Glyph(glyph), 20), text, this);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 12px;"));
    m_buttons.push_back(button);
    return button;
}

QPushButton* BackstageView::Button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void BackstageView::refresh()
{
    const bool shown = m_vm->ShowBackstage();
    m_back->setEnabled(shown);
    for (QPushButton* button : m_buttons)
        button->setEnabled(shown);
    m_savingHelp->setVisible(m_vm->ShowSavingHelp());
    if (m_backup)
        m_backup->setVisible(m_vm->ShowCreateBackupButton());
    m_viewerPanel->setVisible(!m_vm->ShowCreateBackupButton());
    m_infoPanel->setVisible(m_vm->InQuilletMode());
}

bool BackstageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_savingHelpClose && event->type() == QEvent::MouseButtonPress) {
        m_vm->HideSavingHelp();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BackstageView::ExecuteCloseProject()
{
    Q_EMIT CloseProject();
}

void BackstageView::ExecuteCloseApplication()
{
    Q_EMIT CloseApplication();
}

QCoro::Task<void> BackstageView::OnLogoutRequested()
{
    QPointer<BackstageView> self(this);
    auto vm = m_vm;
    co_await vm->Logout();
    if (self)
        self->ExecuteCloseProject();
}

} // namespace vanrik
