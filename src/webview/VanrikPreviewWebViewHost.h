#pragma once

#include "app/controls/IPreviewWebView.h"

namespace vanrik {

class VanrikPreviewWebView;

// The browser preview as the properties windows embed it, with its services from the open project.
class VanrikPreviewWebViewHost : public IPreviewWebView
{
public:
    explicit VanrikPreviewWebViewHost(QWidget* parent);
    ~VanrikPreviewWebViewHost() override;

    QWidget* Widget() override;
    QCoro::Task<void> InitializeWebView(std::shared_ptr<MatrixExportPageVM> viewModel) override;
    QCoro::Task<void> RefreshAndSendData(bool showToast, bool refresh) override;
    void ZoomIn() override;
    void ZoomOut() override;
    void Close() override;

    // Makes the properties windows use this preview.
    static void Install();

private:
    VanrikPreviewWebView* m_view;
};

} // namespace vanrik
