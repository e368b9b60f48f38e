#include "webview/VanrikWebProfile.h"

#include "webview/WebClientSchemeHandler.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <unistd.h>

namespace vanrik {

namespace {

QString& clientFolder()
{
    static QString folder;
    return folder;
}

std::function<bool()>& developerTools()
{
    static std::function<bool()> enabled;
    return enabled;
}

WebClientSchemeHandler*& handler()
{
    static WebClientSchemeHandler* h = nullptr;
    return h;
}

// Messages of the host arrive over the channel's signal; the page's listeners get them as parsed objects, and
// those posted before the first listener wait for it. Texts the page posts before the channel is up wait too.
const char kShim[] = R"JS(
(function () {
  if (window.vanrikHost) return;
  var host = null, outbox = [], inbox = [], listeners = [];
  function dispatch(json) {
    var data;
    try { data = JSON.parse(json); } catch (e) { return; }
    if (!listeners.length) { inbox.push(data); return; }
    listeners.slice().forEach(function (l) { try { l({ data: data }); } catch (e) { console.error(e); } });
  }
  function post(text) {
    text = String(text);
    if (host) host.postMessage(text); else outbox.push(text);
  }
  window.vanrikHost = {
    postMessage: post,
    addEventListener: function (type, listener) {
      if (type !== 'message') return;
      listeners.push(listener);
      var waiting = inbox; inbox = [];
      waiting.forEach(function (data) { listener({ data: data }); });
    },
    removeEventListener: function (type, listener) {
      listeners = listeners.filter(function (l) { return l !== listener; });
    }
  };
  window.external = { invoke: post };
  function connect() {
    if (typeof qt === 'undefined' || !qt.webChannelTransport) { setTimeout(connect, 5); return; }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      host = channel.objects.vanrikHost;
      host.messagePosted.connect(dispatch);
      var waiting = outbox; outbox = [];
      waiting.forEach(function (t) { host.postMessage(t); });
    });
  }
  connect();
})();
)JS";

} // namespace

QString VanrikWebProfile::BridgeScript()
{
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString script;
    if (channel.open(QIODevice::ReadOnly))
        script = QString::fromUtf8(channel.readAll());
    return script + QLatin1Char('\n') + QString::fromUtf8(kShim);
}

void VanrikWebProfile::SetDeveloperTools(std::function<bool()> enabled)
{
    developerTools() = std::move(enabled);
}

bool VanrikWebProfile::DeveloperToolsEnabled()
{
    return developerTools() && developerTools()();
}

void VanrikWebProfile::SetClientFolder(const QString& folder)
{
    clientFolder() = folder;
}

QString VanrikWebProfile::ClientFolder()
{
    if (clientFolder().isEmpty())
        return QCoreApplication::applicationDirPath() + QStringLiteral("/webclient");
    return clientFolder();
}

QWebEngineProfile* VanrikWebProfile::Shared()
{
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QString::fromLatin1(kName), QCoreApplication::instance());
        handler() = new WebClientSchemeHandler(ClientFolder(), p);
        handler()->SetDeveloperTools(&VanrikWebProfile::DeveloperToolsEnabled);
        p->installUrlSchemeHandler(WebClientSchemeHandler::kScheme, handler());
        QWebEngineScript bridge;
        bridge.setName(QStringLiteral("vanrik-bridge"));
        bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
        bridge.setWorldId(QWebEngineScript::MainWorld);
        bridge.setRunsOnSubFrames(false);
        bridge.setSourceCode(BridgeScript());
        p->scripts()->insert(bridge);
        return p;
    }();
    return profile;
}

bool VanrikWebProfile::EngineCanStart(bool root, bool disableSandboxSet, const QByteArray& chromiumFlags,
                                      const QStringList& arguments)
{
    if (!root || disableSandboxSet)
        return true;
    const QByteArray noSandbox("--no-sandbox");
    if (chromiumFlags.split(' ').contains(noSandbox))
        return true;
    const qsizetype engineArguments = arguments.indexOf(QStringLiteral("--webEngineArgs"));
    return engineArguments >= 0 && arguments.indexOf(QString::fromLatin1(noSandbox), engineArguments + 1) >= 0;
}

bool VanrikWebProfile::EngineCanStart()
{
    return EngineCanStart(geteuid() == 0, qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"),
                          qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").simplified(), QCoreApplication::arguments());
}

bool VanrikWebProfile::StartEngine()
{
    if (!EngineCanStart())
        return false;
    Shared();
    return true;
}

WebClientSchemeHandler* VanrikWebProfile::SchemeHandler()
{
    Shared();
    return handler();
}

} // namespace vanrik
