#pragma once

#include <QCoroTask>
#include <memory>
#include <optional>

class QSaveFile;
class QWidget;

namespace vanrik {

class MatrixExportPageVM;

// The live preview of an export page as the page sees it: it follows the page's view model, reloads or refreshes
// on request, zooms, and prints itself into a PDF file. The program's preview runs the web client in the embedded
// browser; without it the pages get one that counts as crashed.
class IVanrikPreviewWebView
{
public:
    virtual ~IVanrikPreviewWebView() = default;

    // The preview's own widget: deleting it deletes the preview.
    virtual QWidget* Widget() = 0;
    // Keeps the view model and navigates to the preview page of its export type.
    virtual QCoro::Task<void> InitializeWebView(std::shared_ptr<MatrixExportPageVM> viewModel) = 0;
    // Navigates to the preview page of the effective export type, then sends the data.
    virtual QCoro::Task<void> SetWebViewSourceAsync() = 0;
    // Sends fresh data to the shown page, optionally asking it to refresh and to show a toast.
    virtual QCoro::Task<void> RefreshAndSendData(bool showToast, bool refresh) = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    // Prints the page into the file as PDF and commits it; false, the file untouched, when nothing was printed.
    virtual QCoro::Task<bool> CreatePreviewExport(QSaveFile& file, std::optional<qint64> ownerWindow) = 0;
    virtual void Close() = 0;
    virtual bool WebViewCrashed() const = 0;
    virtual bool DomLoaded() const = 0;
};

} // namespace vanrik
