#include "common/SourcePaths.h"
#include "webview/VanrikWebEngineView.h"
#include "webview/VanrikWebProfile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

// The web view tests run the real engine offscreen: its schemes are registered before the application exists,
// and the shipped web client is served from the source tree.
std::unique_ptr<QCoreApplication> createTestApplication(int& argc, char** argv)
{
    // The engine's sandbox refuses to run as root (containers, CI).
    if (geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine keeps its profile (cache, cookies, storage) under the user's data and cache folders: the tests
    // keep theirs in a folder of their own that goes with the process.
    static QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    vanrik::VanrikWebEngineView::RegisterSchemes();
    auto app = std::make_unique<QApplication>(argc, argv);
    vanrik::VanrikWebProfile::SetClientFolder(vanrik::test::shippedAssets() + QStringLiteral("/webclient"));
    return app;
}
