#include "app/devtools/DudazaDocumentationViewer.h"

#include "app/AppServices.h"
#include "app/controls/IVanrikWebView.h"
#include "app/controls/InfoBar.h"
#include "app/controls/VanrikWebViewFactory.h"
#include "app/devtools/IDocumentationGeneration.h"
#include "app/devtools/MenuDocumentationRenderer.h"
#include "app/devtools/UpdateDocumentation.h"
#include "app/services/CategoryLogger.h"
#include "data/export/ElementDocumentationRendererHTML.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"
#include "utility/FireAndForget.h"
#include "utility/IDelay.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#ifndef VANRIK_HELP_SITE_ADDRESS
#define VANRIK_HELP_SITE_ADDRESS "https://help.vanrik.example/"
#endif

namespace vanrik {

namespace {

const QString kUsernameSetting = QStringLiteral("HelpUsername");

QString messageOf(const std::exception& e)
{
    if (const auto* v = dynamic_cast<const VanrikError*>(&e))
        return v->message();
    return QString::fromUtf8(e.what());
}

} // namespace

DudazaDocumentationViewer::DudazaDocumentationViewer(QWidget* parent)
    : Page(parent), m_settings(AppServices::Require<IAppSettings>()),
      m_generation(AppServices::Require<IDocumentationGeneration>()),
      m_renderer(AppServices::Require<ElementDocumentationRendererHTML>()), m_delay(AppServices::Get<IDelay>()),
      m_logger(AppServices::Get<CategoryLogger<DudazaDocumentationViewer>>())
{
    if (!m_delay)
        m_delay = realDelay();
    if (!m_logger)
        m_logger = nullLogger();
    setObjectName(QStringLiteral("DudazaDocumentationViewer"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    m_bar = new InfoBar(this);
    m_bar->setObjectName(QStringLiteral("Notification"));
    outer->addWidget(m_bar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 8, 0);
    auto* loginTitle = new QLabel(QStringLiteral("Login Hilfeseite"), left);
    QFont bold = loginTitle->font();
    bold.setBold(true);
    loginTitle->setFont(bold);
    column->addWidget(loginTitle);
    auto* form = new QFormLayout();
    m_username = new QLineEdit(left);
    m_username->setObjectName(QStringLiteral("UsernameBox"));
    m_password = new QLineEdit(left);
    m_password->setObjectName(QStringLiteral("PasswordBox"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Benutzername"), m_username);
    form->addRow(QStringLiteral("Passwort"), m_password);
    column->addLayout(form);
    auto* loginRow = new QHBoxLayout();
    m_saveLogin = new QPushButton(QStringLiteral("Login speichern"), left);
    m_saveLogin->setObjectName(QStringLiteral("SaveLoginButton"));
    m_loginState = new QLabel(left);
    m_loginState->setObjectName(QStringLiteral("LoginState"));
    loginRow->addWidget(m_saveLogin);
    loginRow->addWidget(m_loginState, 1);
    column->addLayout(loginRow);
    auto* publishRow = new QHBoxLayout();
    m_publishMenus = new QPushButton(QStringLiteral("Menüs veröffentlichen"), left);
    m_publishMenus->setObjectName(QStringLiteral("PublishMenusButton"));
    m_publishTypes = new QPushButton(QStringLiteral("Elementtypen veröffentlichen"), left);
    m_publishTypes->setObjectName(QStringLiteral("PublishElementTypesButton"));
    publishRow->addWidget(m_publishMenus);
    publishRow->addWidget(m_publishTypes);
    publishRow->addStretch(1);
    column->addLayout(publishRow);
    auto* outlineTitle = new QLabel(QStringLiteral("Menüstruktur"), left);
    outlineTitle->setFont(bold);
    column->addWidget(outlineTitle);
    m_outline = new QTextEdit(left);
    m_outline->setObjectName(QStringLiteral("Outline"));
    m_outline->setReadOnly(true);
    column->addWidget(m_outline, 1);

    m_webView = VanrikWebViewFactory::Create();
    QWidget* web = m_webView->Widget();
    web->setObjectName(QStringLiteral("ElementTypesView"));
    splitter->addWidget(left);
    splitter->addWidget(web);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    outer->addWidget(splitter, 1);

    connect(m_username, &QLineEdit::textEdited, this, [this](const QString& text) { SetUsername(text); });
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString& text) { SetPassword(text); });
    connect(m_saveLogin, &QPushButton::clicked, this, [this] { fireAndForget(SaveLogin()); });
    connect(m_publishMenus, &QPushButton::clicked, this, [this] { fireAndForget(PublishMenus()); });
    connect(m_publishTypes, &QPushButton::clicked, this, [this] { fireAndForget(PublishElementTypes()); });
    connect(this, &Page::Loaded, this, [this] { onLoaded(); });
    connect(this, &Page::Unloaded, this, [this] { onUnloaded(); });
    m_updating = true;
    refresh();
}

DudazaDocumentationViewer::~DudazaDocumentationViewer()
{
    if (m_notificationTimer)
        m_notificationTimer->request_stop();
}

QString DudazaDocumentationViewer::DefaultHelpSiteAddress()
{
    return QStringLiteral(VANRIK_HELP_SITE_ADDRESS);
}

QUrl DudazaDocumentationViewer::HelpSiteAddress() const
{
    const NText stored = m_settings->Get(QString::fromLatin1(HelpSiteAddressSetting), NText());
    return QUrl(stored && !stored->trimmed().isEmpty() ? stored->trimmed() : DefaultHelpSiteAddress());
}

QString DudazaDocumentationViewer::Username() const
{
    return m_settings->Get(kUsernameSetting, NText()).value_or(QString());
}

void DudazaDocumentationViewer::SetUsername(const QString& value)
{
    m_settings->Set(kUsernameSetting, NText(value));
    setLoggedIn(false);
    refresh();
}

QString DudazaDocumentationViewer::Password() const
{
    return m_settings->HelpPassword();
}

void DudazaDocumentationViewer::SetPassword(const QString& value)
{
    m_settings->SetHelpPassword(value);
    setLoggedIn(false);
    refresh();
}

void DudazaDocumentationViewer::setLoggedIn(bool value)
{
    m_loggedIn = value;
    refresh();
}

void DudazaDocumentationViewer::refresh()
{
    if (!m_updating)
        return;
    if (!m_username->hasFocus() && m_username->text() != Username())
        m_username->setText(Username());
    if (!m_password->hasFocus() && m_password->text() != Password())
        m_password->setText(Password());
    // Logged out: the login can be changed; logged in: publishing is possible.
    m_publishMenus->setEnabled(m_loggedIn);
    m_publishTypes->setEnabled(m_loggedIn);
    m_loginState->setText(m_loggedIn ? QStringLiteral("Angemeldet") : QStringLiteral("Nicht angemeldet"));
}

void DudazaDocumentationViewer::notify(const QString& message, bool error)
{
    m_bar->SetTitle(QString());
    m_bar->SetMessage(message);
    m_bar->SetSeverity(error ? InfoBar::Severity::Error : InfoBar::Severity::Informational);
    m_bar->SetIsOpen(true);
    if (m_notificationTimer)
        m_notificationTimer->request_stop();
    auto timer = std::make_shared<std::stop_source>();
    m_notificationTimer = timer;
    fireAndForget([](std::shared_ptr<IDelay> delay, std::shared_ptr<std::stop_source> timer,
                     QPointer<InfoBar> bar) -> QCoro::Task<void> {
        try {
            auto wait = delay->delay(kNotificationDuration, timer->get_token());
            co_await std::move(wait);
        } catch (const OperationCanceledError&) {
            co_return;
        }
        if (!timer->stop_requested() && bar)
            bar->SetIsOpen(false);
    }(m_delay, timer, QPointer<InfoBar>(m_bar)));
}

void DudazaDocumentationViewer::OnNavigatedTo(const NavigationEventArgs& e)
{
    Page::OnNavigatedTo(e);
    refresh();
    fireAndForget(LoginTest(false));
    try {
        m_generation->InitializeDocumentation();
        MenuDocumentationRenderer::RenderFlowDoc(m_generation->Paragraphs(), m_outline->document());
        m_outline->moveCursor(QTextCursor::Start);
    } catch (const std::exception& ex) {
        m_logger->LogError(QStringLiteral("Building the menu outline failed"), {}, &ex);
        notify(messageOf(ex), true);
    }
}

void DudazaDocumentationViewer::onLoaded()
{
    m_updating = true;
    if (!m_generation->Paragraphs().empty()) {
        MenuDocumentationRenderer::RenderFlowDoc(m_generation->Paragraphs(), m_outline->document());
        m_outline->moveCursor(QTextCursor::Start);
    }
    fireAndForget(showElementTables());
}

void DudazaDocumentationViewer::onUnloaded()
{
    m_updating = false;
    if (m_webView)
        m_webView->Widget()->close();
}

QCoro::Task<void> DudazaDocumentationViewer::showElementTables()
{
    QPointer<DudazaDocumentationViewer> self(this);
    auto renderer = m_renderer;
    QString html;
    try {
        auto render = renderer->RenderElementeHTML();
        html = co_await std::move(render);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        m_logger->LogError(QStringLiteral("Rendering the element types failed"), {}, &e);
        html = QStringLiteral("<p>") + messageOf(e).toHtmlEscaped() + QStringLiteral("</p>");
    }
    if (!self || !m_webView || !m_updating)
        co_return;
    m_tablesHtml = html;
    m_webView->NavigateToString(html);
}

QCoro::Task<void> DudazaDocumentationViewer::SaveLogin()
{
    m_settings->Save();
    auto test = LoginTest(true);
    co_await std::move(test);
}

QCoro::Task<void> DudazaDocumentationViewer::LoginTest(bool withMessages)
{
    const QString user = Username();
    const QString password = Password();
    if (user.trimmed().isEmpty() || password.trimmed().isEmpty()) {
        setLoggedIn(false);
        if (withMessages)
            notify(QStringLiteral("Logindaten gespeichert."), false);
        co_return;
    }
    QPointer<DudazaDocumentationViewer> self(this);
    auto client = std::make_shared<UpdateDocumentation>(user, password, HelpSiteAddress());
    std::pair<QString, bool> result;
    try {
        auto test = client->TestLogin();
        result = co_await std::move(test);
    } catch (const std::exception& e) {
        result = {messageOf(e), false};
    }
    if (!self)
        co_return;
    setLoggedIn(result.second);
    if (withMessages && !result.second)
        notify(QStringLiteral("Login nicht erfolgreich: ") + result.first, true);
}

QString DudazaDocumentationViewer::KeptPagePart(const NText& pageContent)
{
    if (!pageContent || pageContent->isEmpty())
        return QString();
    static const QRegularExpression comment(QStringLiteral("<!-- wp:vanrik-blocks\\/comment {[^}]*} \\/-->"));
    qsizetype end = -1;
    for (auto it = comment.globalMatch(*pageContent); it.hasNext();)
        end = it.next().capturedEnd();
    if (end < 0)
        throw InvalidOperationError(QStringLiteral("The page has no comment block; its text is kept as it is."));
    return pageContent->left(end);
}

QCoro::Task<void> DudazaDocumentationViewer::PublishMenus()
{
    if (m_generation->Paragraphs().empty())
        co_return;
    QPointer<DudazaDocumentationViewer> self(this);
    const QString content = MenuDocumentationRenderer::RenderHTML(m_generation->Paragraphs());
    auto client = std::make_shared<UpdateDocumentation>(Username(), Password(), HelpSiteAddress());
    bool failed = false;
    try {
        auto publish = client->PublishPageContent(content, UpdateDocumentation::kMenuPageId);
        co_await std::move(publish);
    } catch (const std::exception& e) {
        failed = true;
        if (self)
            m_logger->LogError(QStringLiteral("Publishing the menu outline failed"), {}, &e);
    }
    if (!self)
        co_return;
    notify(failed ? QStringLiteral("Fehler beim Verbinden mit dem Server.") : QStringLiteral("Fertig."), failed);
}

QCoro::Task<void> DudazaDocumentationViewer::PublishElementTypes()
{
    QPointer<DudazaDocumentationViewer> self(this);
    auto client = std::make_shared<UpdateDocumentation>(Username(), Password(), HelpSiteAddress());
    auto renderer = m_renderer;
    bool failed = false;
    try {
        auto load = client->LoadOriginalPageContent(UpdateDocumentation::kElementTypesPageId);
        const NText original = co_await std::move(load);
        const QString kept = KeptPagePart(original);
        auto render = renderer->RenderElementeHTML();
        const QString tables = co_await std::move(render);
        auto publish = client->PublishPageContent(kept + u'\n' + tables, UpdateDocumentation::kElementTypesPageId);
        co_await std::move(publish);
    } catch (const std::exception& e) {
        failed = true;
        if (self)
            m_logger->LogError(QStringLiteral("Publishing the element types failed"), {}, &e);
    }
    if (!self)
        co_return;
    notify(failed ? QStringLiteral("Fehler beim Verbinden mit dem Server.") : QStringLiteral("Fertig."), failed);
}

} // namespace vanrik
