#pragma once

#include "app/services/VanrikFileSavePicker.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <memory>

class QSaveFile;

namespace vanrik {

class IFilePickerBackend;
class ILogger;
class InfoBar;
class Page;

// The save of an export page: the dialog (in the user's documents), the writing through a save file that
// replaces the old file only when complete, and the page's info bar: success with the file, or "Es ist ein
// Fehler aufgetreten." for any failure (logged). A cancelled dialog shows nothing. The page may close meanwhile.
class ExportSaveFlow
{
public:
    using Writer = std::function<void(QSaveFile& file)>;

    ExportSaveFlow(Page* page, InfoBar* bar, std::shared_ptr<IFilePickerBackend> pickers, std::shared_ptr<ILogger> logger);

    VanrikFileSavePicker& picker() { return m_picker; }
    QCoro::Task<void> Run(Writer write);

private:
    void showError();

    QPointer<Page> m_page;
    QPointer<InfoBar> m_bar;
    std::shared_ptr<ILogger> m_logger;
    VanrikFileSavePicker m_picker;
};

} // namespace vanrik
