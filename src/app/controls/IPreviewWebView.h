#pragma once

#include <QCoroTask>
#include <memory>

class QWidget;

namespace vanrik {

class MatrixExportPageVM;

// The live preview of an export page as the properties windows embed it. The program provides the real one
// (the embedded browser); without it a window shows no preview.
class IPreviewWebView
{
public:
    virtual ~IPreviewWebView() = default;
    virtual QWidget* Widget() = 0;
    virtual QCoro::Task<void> InitializeWebView(std::shared_ptr<MatrixExportPageVM> viewModel) = 0;
    virtual QCoro::Task<void> RefreshAndSendData(bool showToast, bool refresh) = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void Close() = 0;
};

} // namespace vanrik
