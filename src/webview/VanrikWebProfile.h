#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QWebEngineProfile;

namespace vanrik {

class WebClientSchemeHandler;

// The one browser profile of every web view: persistent under the name "vanrik", the web client's scheme
// answered in the process, and the bridge script in every page.
class VanrikWebProfile
{
public:
    static constexpr char kName[] = "vanrik";

    // Created on first use, after the application object.
    static QWebEngineProfile* Shared();
    // Whether the engine can start in this process. Run as root it refuses to start with its sandbox on, and ends
    // the process: then no view is made. The sandbox is off only where the user switched it off
    // (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox in QTWEBENGINE_CHROMIUM_FLAGS or after --webEngineArgs).
    static bool EngineCanStart();
    static bool EngineCanStart(bool root, bool disableSandboxSet, const QByteArray& chromiumFlags,
                               const QStringList& arguments);
    // Starts the engine and makes the profile, where the engine can start; false where it cannot.
    static bool StartEngine();
    static WebClientSchemeHandler* SchemeHandler();
    // The folder of the web client's files; beside the executable unless set before the first use.
    static void SetClientFolder(const QString& folder);
    static QString ClientFolder();
    // What every page gets at its creation: the web channel's script and the shim that gives the page
    // window.external.invoke (page to host) and window.vanrikHost's "message" listeners (host to page).
    static QString BridgeScript();
    // Whether the developer tools are on: the development server and its API calls pass only then. Off unless
    // the program sets a switch.
    static void SetDeveloperTools(std::function<bool()> enabled);
    static bool DeveloperToolsEnabled();
};

} // namespace vanrik
