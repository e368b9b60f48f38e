#include "app/account/LoginView.h"

#include "app/App.h"
#include "app/AppServices.h"
#include "app/account/OpenModuleAddingView.h"
#include "app/controls/ProgressRing.h"
#include "app/controls/RoundBackButton.h"
#include "app/controls/UnconfiguredLink.h"
#include "app/controls/VanrikFontIcon.h"
#include "app/services/CategoryLogger.h"
#include "app/services/DefaultBrowserInfo.h"
#include "app/navigation/Frame.h"
#include "app/windows/MainWindow.h"
#include "data/service/ILinkAttributionService.h"
#include "data/service/ILoginService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/service/LinkAttributionService.h"
#include "data/service/LoginViewPageParameter.h"
#include "data/service/PageParameterHelpers.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/ILogger.h"
#include "utility/WebAddress.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vanrik {

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QFrame* section(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

LoginView::LoginView(QWidget* parent) : Page(parent)
{
    setObjectName(QStringLiteral("LoginView"));
    m_settings = AppServices::Get<IAppSettings>();
    m_login = AppServices::Get<ILoginService>();
    m_links = AppServices::Get<ILinkAttributionService>();
    if (!m_links)
        m_links = std::make_shared<LinkAttributionService>();
    m_browser = AppServices::Get<DefaultBrowserInfo>();
    m_launcher = AppServices::Get<IVanrikWebLauncher>();
    m_messages = AppServices::Get<IMessageBoxService>();
    m_logger = AppServices::Get<CategoryLogger<LoginView>>();
    if (!m_logger)
        m_logger = nullLogger();
    build();
    m_selfChanged = PropertyChanged.connect([this](const QString& name) { refresh(name); });
    refresh(QString());
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    // The frame tells the page its window once the navigation is done.
    connect(this, &Page::Loaded, this, [this] {
        App* app = App::Current();
        if (app && m_window && m_window == app->GetMainWindow())
            app->GetMainWindow()->SetVanrikBindableTitle(QStringLiteral("vanrik - ") + qtTrId("LoginView_WindowTitle"));
    });
}

LoginView::~LoginView()
{
    if (m_cancel)
        m_cancel->request_stop();
    delete m_moduleView.data();
}

void LoginView::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    auto* top = new QHBoxLayout();
    auto* back = new RoundBackButton(this);
    back->setObjectName(QStringLiteral("BackButton"));
    connect(back, &RoundBackButton::Click, this, [this] {
        if (Frame() && Frame()->CanGoBack())
            Frame()->GoBack();
    });
    top->addWidget(back);
    top->addStretch(1);
    outer->addLayout(top);

    auto* column = new QVBoxLayout();
    column->setSpacing(12);
    auto* title = new QLabel(qtTrId("LoginView_Title"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    column->addWidget(title);
    column->addWidget(wrappedLabel(qtTrId("LoginView_Intro"), this));

    m_viewerSection = section(this, QStringLiteral("ViewerSection"));
    (new QVBoxLayout(m_viewerSection))->addWidget(wrappedLabel(qtTrId("LoginView_ViewerSection"), m_viewerSection));
    column->addWidget(m_viewerSection);
    m_quilletSection = section(this, QStringLiteral("QuilletSection"));
    (new QVBoxLayout(m_quilletSection))->addWidget(wrappedLabel(qtTrId("LoginView_QuilletSection"), m_quilletSection));
    column->addWidget(m_quilletSection);

    m_errorArea = new QWidget(this);
    m_errorArea->setObjectName(QStringLiteral("ErrorArea"));
    auto* errorRow = new QHBoxLayout(m_errorArea);
    errorRow->setContentsMargins(0, 0, 0, 0);
    auto* warning = new QLabel(m_errorArea);
    warning->setPixmap(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Warning, 20).pixmap(20, 20));
    errorRow->addWidget(warning, 0, Qt::AlignTop);
    m_errorText = wrappedLabel(QString(), m_errorArea);
    m_errorText->setObjectName(QStringLiteral("ErrorText"));
    errorRow->addWidget(m_errorText, 1);
    column->addWidget(m_errorArea);

    m_browserButton = new QPushButton(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::OpenExternal),
                                      qtTrId("LoginView_LoginBrowser"), this);
    m_browserButton->setObjectName(QStringLiteral("BrowserLoginButton"));
    m_browserButton->setDefault(true);
    connect(m_browserButton, &QPushButton::clicked, this, [this] { fireAndForget(Button_LoginBrowser()); });
    column->addWidget(m_browserButton, 0, Qt::AlignLeft);

    m_waitingPanel = section(this, QStringLiteral("WaitingPanel"));
    auto* waitingRow = new QHBoxLayout(m_waitingPanel);
    m_waitingRing = new ProgressRing(m_waitingPanel);
    m_waitingRing->setFixedSize(28, 28);
    waitingRow->addWidget(m_waitingRing, 0, Qt::AlignTop);
    const QString browserName = m_browser ? m_browser->BrowserName() : QString();
    m_waitingText = wrappedLabel(qtTrId("LoginView_LoginInProgressInfo").arg(browserName), m_waitingPanel);
    m_waitingText->setObjectName(QStringLiteral("WaitingText"));
    waitingRow->addWidget(m_waitingText, 1);
    m_cancelButton = new QPushButton(qtTrId("LoginView_Cancel"), m_waitingPanel);
    m_cancelButton->setObjectName(QStringLiteral("CancelLoginButton"));
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { Button_CancelLogin(); });
    waitingRow->addWidget(m_cancelButton, 0, Qt::AlignTop);
    column->addWidget(m_waitingPanel);

    m_legacyToggle = new QPushButton(qtTrId("LoginView_LegacyToggle"), this);
    m_legacyToggle->setObjectName(QStringLiteral("LegacyLoginToggle"));
    m_legacyToggle->setFlat(true);
    connect(m_legacyToggle, &QPushButton::clicked, this, [this] { Button_ToggleLegacyLogin(); });
    column->addWidget(m_legacyToggle, 0, Qt::AlignLeft);

    m_legacyPanel = section(this, QStringLiteral("LegacyLoginPanel"));
    auto* legacy = new QVBoxLayout(m_legacyPanel);
    legacy->addWidget(new QLabel(qtTrId("LoginView_Mail"), m_legacyPanel));
    m_mailBox = new QLineEdit(m_legacyPanel);
    m_mailBox->setObjectName(QStringLiteral("MailBox"));
    connect(m_mailBox, &QLineEdit::textChanged, this, [this](const QString& text) { SetLoginMail(text); });
    legacy->addWidget(m_mailBox);
    legacy->addWidget(new QLabel(qtTrId("LoginView_Password"), m_legacyPanel));
    m_passwordBox = new QLineEdit(m_legacyPanel);
    m_passwordBox->setObjectName(QStringLiteral("PasswordBox"));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->installEventFilter(this);
    legacy->addWidget(m_passwordBox);
    m_loginButton = new QPushButton(qtTrId("LoginView_Login"), m_legacyPanel);
    m_loginButton->setObjectName(QStringLiteral("LoginButton"));
    connect(m_loginButton, &QPushButton::clicked, this, [this] { fireAndForget(Button_Login()); });
    legacy->addWidget(m_loginButton, 0, Qt::AlignLeft);
    column->addWidget(m_legacyPanel);

    m_registerSection = section(this, QStringLiteral("RegisterSection"));
    auto* registerColumn = new QVBoxLayout(m_registerSection);
    registerColumn->addWidget(wrappedLabel(qtTrId("LoginView_RegisterText"), m_registerSection));
    m_registerButton = new QPushButton(qtTrId("LoginView_Register"), m_registerSection);
    m_registerButton->setObjectName(QStringLiteral("RegisterButton"));
    connect(m_registerButton, &QPushButton::clicked, this, [this] { fireAndForget(Button_Register()); });
    UnconfiguredLink::Apply(m_registerButton, !RegisterAddress().isEmpty());
    registerColumn->addWidget(m_registerButton, 0, Qt::AlignLeft);
    column->addWidget(m_registerSection);
    column->addStretch(1);

    // A readable column in the middle of a wide window.
    auto* middle = new QHBoxLayout();
    middle->addStretch(1);
    middle->addLayout(column, 6);
    middle->addStretch(1);
    outer->addLayout(middle, 1);

    // Dims the page while the modules are added; it takes the clicks meant for the page below.
    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("OverlayPanel"));
    m_overlay->setAutoFillBackground(true);
    QPalette dim = m_overlay->palette();
    QColor shade = dim.color(QPalette::Window);
    shade.setAlpha(215);
    dim.setColor(QPalette::Window, shade);
    m_overlay->setPalette(dim);
    new QVBoxLayout(m_overlay);
    m_overlay->hide();
}

void LoginView::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    m_overlay->setGeometry(rect());
}

void LoginView::refresh(const QString& name)
{
    const bool all = name.isEmpty();
    if (all || name == QLatin1String(LoginNotInProgressProperty)) {
        for (QWidget* input : {static_cast<QWidget*>(m_browserButton), static_cast<QWidget*>(m_mailBox),
                               static_cast<QWidget*>(m_passwordBox), static_cast<QWidget*>(m_loginButton)})
            input->setEnabled(m_loginNotInProgress);
    }
    if (all || name == QLatin1String(OAuthLoginInProgressProperty)) {
        m_waitingPanel->setVisible(m_oauthLoginInProgress);
        m_waitingRing->SetIsActive(m_oauthLoginInProgress);
    }
    if (all || name == QLatin1String(ShowRegisterSectionProperty))
        m_registerSection->setVisible(m_showRegisterSection);
    if (all || name == QLatin1String(LegacyLoginExpandedProperty))
        m_legacyPanel->setVisible(m_legacyLoginExpanded);
    if (all || name == QLatin1String(LoginMailProperty)) {
        const QString text = m_loginMail.value_or(QString());
        if (m_mailBox->text() != text)
            m_mailBox->setText(text);
    }
    // An absent value leaves the section as it is.
    if ((all || name == QLatin1String(ShowViewerSectionProperty)) && m_showViewerSection)
        m_viewerSection->setVisible(*m_showViewerSection);
    if ((all || name == QLatin1String(ShowQuilletSectionProperty)) && m_showQuilletSection)
        m_quilletSection->setVisible(*m_showQuilletSection);
    if (all && !m_showViewerSection)
        m_viewerSection->hide();
    if (all || name == QLatin1String(ErrorMessageProperty)) {
        m_errorText->setText(m_errorMessage);
        m_errorArea->setVisible(!m_errorMessage.isEmpty());
    }
}

void LoginView::SetLoginMail(const NText& value)
{
    Set(m_loginMail, value, LoginMailProperty);
}

void LoginView::OnNavigatedTo(const NavigationEventArgs& e)
{
    std::optional<LoginViewPageParameter> parameter;
    if (PageParameterHelpers::IsExpectedPageParameters(e.Parameter, parameter)) {
        Set(m_showViewerSection, parameter->Mode == QStringLiteral("firstRunStartViewer"), ShowViewerSectionProperty);
        Set(m_showQuilletSection, parameter->Mode == QStringLiteral("firstRunStartingQuillet"), ShowQuilletSectionProperty);
        m_continuation = parameter->Continuation;
    } else {
        Set(m_showViewerSection, false, ShowViewerSectionProperty);
    }
    Set(m_errorMessage, QString(), ErrorMessageProperty);
    const NText stored = m_settings ? m_settings->Get(QStringLiteral("LoginMail"), NText()) : NText();
    if (!stored || stored->trimmed().isEmpty()) {
        SetLoginMail(QString());
        m_passwordBox->clear();
    } else {
        // A returning user sees the address and no offer to register.
        Set(m_showRegisterSection, false, ShowRegisterSectionProperty);
        SetLoginMail(stored);
    }
    Set(m_legacyLoginExpanded, false, LegacyLoginExpandedProperty);
}

QCoro::Task<void> LoginView::Button_LoginBrowser()
{
    QPointer<LoginView> self(this);
    if (m_cancel)
        m_cancel->request_stop();
    auto cancel = std::make_shared<std::stop_source>();
    m_cancel = cancel;
    Set(m_loginNotInProgress, false, LoginNotInProgressProperty);
    Set(m_oauthLoginInProgress, true, OAuthLoginInProgressProperty);
    Set(m_errorMessage, QString(), ErrorMessageProperty);
    LoginAttemptResult result = LoginAttemptResult::Failed;
    if (auto login = m_login) {
        auto running = login->LoginWithOAuth(cancel->get_token());
        result = co_await std::move(running);
    }
    if (!self)
        co_return;
    if (result != LoginAttemptResult::Success) {
        if (!cancel->stop_requested())
            Set(m_errorMessage, qtTrId("LoginView_ErrorConnectionFailed"), ErrorMessageProperty);
    } else {
        auto after = afterLogin();
        co_await std::move(after);
        if (!self)
            co_return;
    }
    Set(m_oauthLoginInProgress, false, OAuthLoginInProgressProperty);
    Set(m_loginNotInProgress, true, LoginNotInProgressProperty);
}

QCoro::Task<void> LoginView::Button_Login()
{
    auto running = doLogin();
    co_await std::move(running);
}

bool LoginView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_passwordBox && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            fireAndForget(doLogin());
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

QCoro::Task<void> LoginView::doLogin()
{
    QPointer<LoginView> self(this);
    Set(m_loginNotInProgress, false, LoginNotInProgressProperty);
    LoginAttemptResult result = LoginAttemptResult::Failed;
    if (auto login = m_login) {
        auto running = login->Login(m_loginMail.value_or(QString()), m_passwordBox->text());
        result = co_await std::move(running);
    }
    if (!self)
        co_return;
    switch (result) {
    case LoginAttemptResult::InvalidCredentials:
        Set(m_errorMessage, qtTrId("LoginView_ErrorInvalidCredentials"), ErrorMessageProperty);
        break;
    case LoginAttemptResult::Failed:
        Set(m_errorMessage, qtTrId("LoginView_ErrorConnectionFailed"), ErrorMessageProperty);
        break;
    case LoginAttemptResult::Success: {
        auto after = afterLogin();
        co_await std::move(after);
        if (!self)
            co_return;
        break;
    }
    }
    Set(m_loginNotInProgress, true, LoginNotInProgressProperty);
}

QCoro::Task<void> LoginView::afterLogin()
{
    QPointer<LoginView> self(this);
    auto* view = new OpenModuleAddingView(m_overlay);
    view->SetRemovingModule(false);
    m_moduleView = view;
    static_cast<QVBoxLayout*>(m_overlay->layout())->addWidget(view, 0, Qt::AlignCenter);
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
    QPointer<OpenModuleAddingView> guard(view);
    auto closing = view->AwaitClosing();
    co_await std::move(closing);
    if (guard) {
        guard->Dispose();
        delete guard.data();
    }
    if (!self)
        co_return;
    m_overlay->hide();
    if (const auto continuation = std::exchange(m_continuation, nullptr)) {
        continuation();
        co_return;
    }
    if (Frame() && Frame()->CanGoBack())
        Frame()->GoBack();
}

void LoginView::Button_ToggleLegacyLogin()
{
    Set(m_legacyLoginExpanded, !m_legacyLoginExpanded, LegacyLoginExpandedProperty);
    if (m_legacyLoginExpanded)
        m_passwordBox->setFocus(Qt::OtherFocusReason);
}

void LoginView::Button_CancelLogin()
{
    if (m_cancel)
        m_cancel->request_stop();
}

QUrl LoginView::RegisterAddress() const
{
    const QUrl address = WebAddress::Join(IAppSettings::DefaultApiEndpoint(), QStringLiteral("/link/register"));
    if (address.isEmpty())
        return address;
    return m_links->Attribute(address, QStringLiteral("login"), QStringLiteral("app"));
}

QCoro::Task<void> LoginView::Button_Register()
{
    auto messages = m_messages;
    auto logger = m_logger;
    bool failed = false;
    try {
        const QUrl address = RegisterAddress();
        if (address.isEmpty())
            throw InvalidOperationError(QStringLiteral("No website address is configured."));
        if (!m_launcher)
            throw InvalidOperationError(QStringLiteral("No web launcher is available."));
        auto launcher = m_launcher;
        auto opening = launcher->OpenWebsiteStatic(address);
        co_await std::move(opening);
    } catch (const std::exception& e) {
        logger->LogError(QStringLiteral("Opening the registration page failed."), {}, &e);
        failed = true;
    }
    if (failed && messages) {
        auto showing = messages->Show(qtTrId("LoginView_RegisterFailed"));
        co_await std::move(showing);
    }
}

void LoginView::onUnloaded()
{
    if (m_cancel) {
        m_cancel->request_stop();
        m_cancel.reset();
    }
}

} // namespace vanrik
