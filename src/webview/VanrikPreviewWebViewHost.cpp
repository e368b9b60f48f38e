#include "webview/VanrikPreviewWebViewHost.h"

#include "api/VanrikApi.h"
#include "app/AppServices.h"
#include "app/controls/PreviewWebViewFactory.h"
#include "data/repositories/IProjectRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/settings/IAppSettings.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"
#include "webview/VanrikPreviewWebView.h"

namespace vanrik {

VanrikPreviewWebViewHost::VanrikPreviewWebViewHost(QWidget* parent)
{
    VanrikPreviewWebView::Services s;
    s.selection = AppServices::Get<IVanrikSelectionService>();
    s.api = AppServices::Get<api::VanrikApi>();
    if (auto factory = AppServices::Get<ILoggerFactory>())
        s.logger = factory->CreateLogger(QStringLiteral("Vanrik.Dudaza.View.PreviewWebView"));
    s.messageBox = AppServices::Get<IMessageBoxService>();
    s.delay = realDelay();
    s.analytics = AppServices::Get<IVanrikAnalytics>();
    s.settings = AppServices::Get<IAppSettings>();
    s.project = AppServices::Get<IProjectRepository>();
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
