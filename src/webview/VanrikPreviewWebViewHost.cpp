#include "webview/VanrikPreviewWebViewHost.h"

#include "app/AppServices.h"
#include "app/controls/PreviewWebViewFactory.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"
#include "webview/VanrikPreviewWebView.h"

namespace vanrik {

VanrikPreviewWebViewHost::VanrikPreviewWebViewHost(QWidget* parent)
{
    VanrikPreviewWebView::Services s = VanrikPreviewWebView::ServicesOfTheProject();
    if (auto factory = AppServices::Get<ILoggerFactory>())
        s.logger = factory->CreateLogger(QStringLiteral("Vanrik.Dudaza.View.PreviewWebView"));
    s.delay = realDelay();
    m_view = new VanrikPreviewWebView(std::move(s), parent);
}

VanrikPreviewWebViewHost::~VanrikPreviewWebViewHost() = default;

QWidget* VanrikPreviewWebViewHost::Widget()
{
    return m_view;
}

QCoro::Task<void> VanrikPreviewWebViewHost::InitializeWebView(std::shared_ptr<MatrixExportPageVM> viewModel)
{
    return m_view->InitializeWebView(std::move(viewModel));
}

QCoro::Task<void> VanrikPreviewWebViewHost::RefreshAndSendData(bool showToast, bool refresh)
{
    return m_view->RefreshAndSendData(showToast, refresh);
}

void VanrikPreviewWebViewHost::ZoomIn()
{
    m_view->ZoomIn();
}

void VanrikPreviewWebViewHost::ZoomOut()
{
    m_view->ZoomOut();
}

void VanrikPreviewWebViewHost::Close()
{
    m_view->Close();
}

void VanrikPreviewWebViewHost::Install()
{
    PreviewWebViewFactory::SetFactory(
        [](QWidget* parent) -> std::unique_ptr<IPreviewWebView> { return std::make_unique<VanrikPreviewWebViewHost>(parent); });
}

} // namespace vanrik
