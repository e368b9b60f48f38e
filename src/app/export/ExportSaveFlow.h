#pragma once

#include "app/services/VanrikFileSavePicker.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QSaveFile;
class QWidget;

namespace vanrik {

class IFilePickerBackend;
class ILogger;
class InfoBar;
class IVanrikPreviewWebView;
class Page;
class SaveFolders;

// The save of an export page: the dialog (beside the project, or where the kind was saved last), the writing through a save file that
// replaces the old file only when complete, and the page's info bar: success with the file, or "Es ist ein
// Fehler aufgetreten." for any failure (logged). A cancelled dialog shows nothing. The page may close meanwhile.
class ExportSaveFlow
{
public:
    using Writer = std::function<void(QSaveFile& file)>;
    using AsyncWriter = std::function<QCoro::Task<void>(QSaveFile& file)>;
    // The error bar's text for a failure; an empty text keeps the general one.
    using FailureText = std::function<QString(std::exception_ptr)>;

    ExportSaveFlow(Page* page, InfoBar* bar, std::shared_ptr<IFilePickerBackend> pickers, std::shared_ptr<ILogger> logger);

    VanrikFileSavePicker& picker() { return m_picker; }
    void SetFailureText(FailureText text) { m_failureText = std::move(text); }
    QCoro::Task<void> Run(Writer write);
    // For writers that wait for their content (a worker, a dialog); the page may be gone when they return.
    QCoro::Task<void> RunAsync(AsyncWriter write);
    // A writer's part for a PDF printed from the page's live preview: the preview's messages belong to the page's
    // window. Fails, the file uncommitted, when the page has left meanwhile or the preview printed nothing (no
    // browser, crashed, nothing came back).
    QCoro::Task<void> PrintPreview(QSaveFile& file, IVanrikPreviewWebView* preview);

private:
    void showError(std::exception_ptr failure);

    QPointer<Page> m_page;
    QPointer<InfoBar> m_bar;
    std::shared_ptr<ILogger> m_logger;
    VanrikFileSavePicker m_picker;
    std::shared_ptr<SaveFolders> m_folders;
    FailureText m_failureText;
};

} // namespace vanrik
