#include "webview/VanrikWebEngineView.h"

#include "api/VanrikApi.h"
#include "app/AppServices.h"
#include "app/controls/VanrikElementThemeExtensions.h"
#include "app/controls/VanrikWebViewFactory.h"
#include "app/windows/AppTheme.h"
#include "data/service/IThemeSelectionService.h"
#include "webview/WebChannelBridge.h"
#include "data/settings/OnlineAddresses.h"
#include "data/strings/Resources.h"
#include "utility/ILogger.h"
#include "webview/VanrikWebProfile.h"
#include "webview/WebClientRequestInterceptor.h"
#include "webview/WebClientSchemeHandler.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

namespace vanrik {

namespace {

WebViewPermissionKind kindOf(QWebEnginePage::Feature feature)
{
    switch (feature) {
    case QWebEnginePage::MediaVideoCapture:
        return WebViewPermissionKind::Camera;
    case QWebEnginePage::MediaAudioCapture:
        return WebViewPermissionKind::Microphone;
    case QWebEnginePage::Geolocation:
        return WebViewPermissionKind::Geolocation;
    case QWebEnginePage::Notifications:
        return WebViewPermissionKind::Notifications;
    default:
        // Camera together with microphone is more than the camera alone.
        return WebViewPermissionKind::UnknownPermission;
    }
}

// A page of the web client shows no script dialogs: an alert, a confirmation or a prompt would stop the page and
// block the window it sits in. Confirmations and prompts answer as cancelled.
class DialoglessWebEnginePage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
};

// The engine of this Qt has no preferred colour scheme of its own: a style on the root, given to every document as
// it is made, tells the page's controls, scroll bars and canvas which scheme the theme asks for.
QWebEngineScript colorSchemeScript(int scheme)
{
    const char* value = scheme == 1 ? "light" : scheme == 2 ? "dark" : "light dark";
    QWebEngineScript script;
    script.setName(QStringLiteral("vanrik-color-scheme"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(R"JS(
(function () {
  var css = ':root { color-scheme: %1; }';
  function add() {
    if (document.getElementById('vanrik-color-scheme')) return;
    var style = document.createElement('style');
    style.id = 'vanrik-color-scheme';
    style.textContent = css;
    (document.head || document.documentElement).appendChild(style);
  }
  if (document.documentElement) { add(); return; }
  new MutationObserver(function (changes, observer) {
    if (!document.documentElement) return;
    observer.disconnect();
    add();
  }).observe(document, { childList: true });
})();
)JS")
                             .arg(QLatin1String(value)));
    return script;
}

// The origin as the engine reports it: scheme and authority, no trailing "/".
QString originText(const QUrl& origin)
{
    return origin.scheme() + QStringLiteral("://") + origin.authority();
}

// The engine puts a widget of its own into the view, and that one takes the focus for the page: it carries the
// view's name, so that a reader hears what the page is before it reads the page.
class FocusHostNamer final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            auto* host = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            auto* view = qobject_cast<QWidget*>(watched);
            if (host && view && host->accessibleName().isEmpty())
                host->setAccessibleName(view->accessibleName());
        }
        return false;
    }
};

} // namespace

VanrikWebEngineView::VanrikWebEngineView(WebHostVariant variant)
{
    m_view = new QWebEngineView;
    m_view->installEventFilter(new FocusHostNamer(m_view));
    // The pages speak the interface language (navigator.language follows the accepted languages).
    VanrikWebProfile::Shared()->setHttpAcceptLanguage(Resources::IsEnglishCulture() ? QStringLiteral("en") : QStringLiteral("de"));
    auto* page = new DialoglessWebEnginePage(VanrikWebProfile::Shared(), m_view);
    m_view->setPage(page);
    // Until the page paints, the view shows the window's background; the page's controls follow the chosen theme.
    page->setBackgroundColor(AppTheme::IsDark(m_view->palette()) ? QColor(32, 32, 32) : QColor(243, 243, 243));
    int requested = IThemeSelectionService::FollowSystem;
    try {
        if (const auto themes = AppServices::Get<IThemeSelectionService>())
            requested = themes->CurrentRequestedTheme();
    } catch (const std::exception&) {
        // Without the theme service the page follows the system.
    }
    page->scripts().insert(colorSchemeScript(VanrikElementThemeExtensions::ToWebView2ColorScheme(ElementTheme(requested))));
    // The pages are the program's own: no windows of their own, no browser error page (a failed load stays blank
    // rather than showing the engine's text), and the browser's context menu only with the developer tools.
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_view->setContextMenuPolicy(VanrikWebProfile::DeveloperToolsEnabled() ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    page->setUrlRequestInterceptor(new WebClientRequestInterceptor(variant, &VanrikWebProfile::DeveloperToolsEnabled,
                                                                   OnlineAddresses::FromBuild().HelpSite, page));
    if (variant == WebHostVariant::Hosted) {
        // The hosted pages (release notes, scanner) ask the local web API of the current provider.
        try {
            m_api = AppServices::Get<api::VanrikApi>();
        } catch (const std::exception&) {
            m_api = nullptr;
        }
        if (m_api)
            VanrikWebProfile::SchemeHandler()->SetApi(m_api);
        // The hosted pages' requests are routed, and logged, as this view's.
        if (const auto loggers = AppServices::Get<ILoggerFactory>())
            m_logger = loggers->CreateLogger(QStringLiteral("Vanrik.Dudaza.View.VanrikWebView"));
        if (m_logger)
            VanrikWebProfile::SchemeHandler()->SetLogger(m_logger);
    }
    if (!m_logger)
        m_logger = nullLogger();
    m_bridge = new WebChannelBridge(m_view);
    auto* channel = new QWebChannel(m_view);
    channel->registerObject(QStringLiteral("vanrikHost"), m_bridge);
    page->setWebChannel(channel);

    QObject::connect(m_bridge, &WebChannelBridge::messageReceived, m_view,
                     [this](const QString& text) {
                         if (text == u"domloaded")
                             m_domLoaded = true;
                         WebMessageReceived.emit(text);
                     });
    QObject::connect(page, &QWebEnginePage::featurePermissionRequested, m_view,
                     [this, page](const QUrl& origin, QWebEnginePage::Feature feature) {
                         WebViewPermissionRequest request{kindOf(feature), originText(origin)};
                         PermissionRequested.emit(request);
                         const bool allow = request.Handled && request.State == WebViewPermissionState::Allow;
                         // Unanswered requests are denied, as the browser does by default.
                         page->setFeaturePermission(origin, feature,
                                                    allow ? QWebEnginePage::PermissionGrantedByUser
                                                          : QWebEnginePage::PermissionDeniedByUser);
                     });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, m_view,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                         if (status == QWebEnginePage::NormalTerminationStatus)
                             return;
                         m_crashed = true;
                         m_logger->LogError(QStringLiteral("The web view's page process ended: {Status}, {ExitCode}"),
                                            {int(status), exitCode});
                     });
}

VanrikWebEngineView::~VanrikWebEngineView()
{
    // A view placed in a layout belongs to its parent; an unplaced one is ours.
    if (m_view && !m_view->parent())
        delete m_view;
}

QWidget* VanrikWebEngineView::Widget()
{
    return m_view;
}

void VanrikWebEngineView::Refresh()
{
    if (m_crashed || !m_view || !m_view->isVisible() || !m_domLoaded)
        return;
    m_domLoaded = false;
    m_view->reload();
}

void VanrikWebEngineView::Navigate(const QUrl& url)
{
    if (m_view)
        m_view->setUrl(url);
}

void VanrikWebEngineView::NavigateToString(const QString& html)
{
    if (m_view)
        m_view->setHtml(html);
}

void VanrikWebEngineView::PostWebMessageAsJson(const QString& json)
{
    if (m_bridge)
        Q_EMIT m_bridge->messagePosted(json);
}

void VanrikWebEngineView::RegisterSchemes()
{
    QWebEngineUrlScheme scheme(WebClientSchemeHandler::kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void VanrikWebEngineView::InstallFactory()
{
    VanrikWebViewFactory::SetTrustedOrigin(WebClientSchemeHandler::ClientOrigin());
    VanrikWebViewFactory::SetFactory([]() -> std::unique_ptr<IVanrikWebView> {
        if (!VanrikWebProfile::EngineCanStart())
            return nullptr;
        return std::make_unique<VanrikWebEngineView>();
    });
    VanrikWebViewFactory::SetEngineStart(&VanrikWebProfile::StartEngine);
}

} // namespace vanrik
