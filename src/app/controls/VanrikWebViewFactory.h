#pragma once

#include "app/controls/IVanrikWebView.h"

#include <functional>
#include <memory>

namespace vanrik {

// Where hosts get their embedded browser. The program registers the real one at start; without it hosts get
// a view that counts as crashed.
class VanrikWebViewFactory
{
public:
    using Factory = std::function<std::unique_ptr<IVanrikWebView>()>;

    static void SetFactory(Factory factory);
    static std::unique_ptr<IVanrikWebView> Create();
    // Starts the browser's engine ahead of the first view (its first start waits for the engine's helper process),
    // where the program registered one; false when the engine cannot start in this process, and then every view
    // made here is one that counts as crashed. Never ends the program.
    using EngineStart = std::function<bool()>;
    static void SetEngineStart(EngineStart start);
    static bool StartEngine();
    // The origin under which the browser serves the system's web client; only it may use the camera.
    static QString TrustedOrigin();
    static void SetTrustedOrigin(const QString& origin);
};

} // namespace vanrik
