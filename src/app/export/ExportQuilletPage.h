#pragma once

#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class QPushButton;

namespace vanrik {

class IFilePickerBackend;
class ILogger;
class IVanrikPreviewWebView;
class InfoBar;
class MatrixExportPageVM;
class VanrikActionBar;

// The export window's page of a Quillet project: the preview of its simplified control matrix, printed to PDF.
// No options, no spreadsheet.
class ExportQuilletPage : public Page
{
    Q_OBJECT
public:
    explicit ExportQuilletPage(QWidget* parent = nullptr);
    ~ExportQuilletPage() override;

    const std::shared_ptr<MatrixExportPageVM>& ViewModel() const { return m_vm; }
    IVanrikPreviewWebView* Preview() const { return m_preview; }
    QWidget* PreviewGrid() const { return m_previewGrid; }
    InfoBar* Bar() const { return m_bar; }
    VanrikActionBar* ActionBar() const { return m_actionBar; }
    QPushButton* ExportButton() const { return m_export; }
    QPushButton* CloseButton() const { return m_close; }

    QCoro::Task<void> PrintToPdfStream();
    void RefreshPreview();

private:
    void onLoaded();
    void onUnloaded();
    void handlePropertyChanged(const QString& name);
    void closeBar();

    std::shared_ptr<MatrixExportPageVM> m_vm;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<ILogger> m_logger;
    QWidget* m_previewGrid = nullptr;
    IVanrikPreviewWebView* m_preview = nullptr;
    InfoBar* m_bar = nullptr;
    VanrikActionBar* m_actionBar = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    bool m_disposed = false;
    ScopedConnection m_changed;
};

} // namespace vanrik
