#include "app/controls/VanrikPreviewWebViewFactory.h"
#include "webview/VanrikPreviewWebView.h"
#include "webview/VanrikWebEngineView.h"

#include <QCoreApplication>

namespace {

// Runs before main: the engine wants its schemes and shared contexts before the application object exists.
const bool kRegistered = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    vanrik::VanrikWebEngineView::RegisterSchemes();
    vanrik::VanrikWebEngineView::InstallFactory();
    vanrik::VanrikPreviewWebViewFactory::SetFactory(
        [](QWidget* parent) -> vanrik::IVanrikPreviewWebView* { return vanrik::VanrikPreviewWebView::CreateFromServices(parent); });
    return true;
}();

} // namespace
