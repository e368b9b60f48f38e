#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "webview/VanrikPreviewWebView.h"
#include "webview/VanrikWebEngineView.h"
#include "webview/VanrikWebProfile.h"

#include <QCoreApplication>

namespace {

// Runs before main: the engine wants its schemes and shared contexts before the application object exists.
const bool kRegistered = [] {
    // The engine hands its pages to a screen reader on Linux only when asked to (and then only while one is
    // active): without it the code scanner's pop-up and the previews are empty to a reader.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    vanrik::VanrikWebEngineView::RegisterSchemes();
    vanrik::VanrikWebEngineView::InstallFactory();
    vanrik::VanrikPreviewWebViewFactory::SetFactory(
        [](QWidget* parent) -> vanrik::IVanrikPreviewWebView* {
            if (!vanrik::VanrikWebProfile::EngineCanStart())
                return nullptr;
            return vanrik::VanrikPreviewWebView::CreateFromServices(parent);
        });
    return true;
}();

} // namespace
