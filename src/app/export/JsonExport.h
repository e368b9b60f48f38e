#pragma once

#include "app/navigation/Page.h"

#include <QCoroTask>
#include <memory>

class QPushButton;

namespace vanrik {

class IFilePickerBackend;
class ILogger;
class IVanrikAnalytics;
class InfoBar;
class JsonExporter;

// The export window's page that saves the whole project as a JSON export document. No options, no busy
// state: the export button stays enabled while a save runs.
class JsonExport : public Page
{
    Q_OBJECT
public:
    explicit JsonExport(QWidget* parent = nullptr);
    ~JsonExport() override;

    QPushButton* ExportButton() const { return m_export; }
    QPushButton* CloseButton() const { return m_close; }
    InfoBar* Bar() const { return m_bar; }

    QCoro::Task<void> Save();

private:
    std::shared_ptr<JsonExporter> m_exporter;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<ILogger> m_logger;
    QPushButton* m_export;
    QPushButton* m_close;
    InfoBar* m_bar;
};

} // namespace vanrik
