#pragma once

#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>

class QPushButton;
class QRadioButton;

namespace vanrik {

class ExportCSVVM;
class IFilePickerBackend;
class ILogger;
class IVanrikAnalytics;
class InfoBar;
class VanrikActionBar;

// The export window's page that saves the sensor list, the actuator list or the connection table as a CSV
// file. Not offered for a project in viewer mode: its view model refuses to be made.
class ExportCSV : public Page
{
    Q_OBJECT
public:
    explicit ExportCSV(QWidget* parent = nullptr);
    ~ExportCSV() override;

    ExportCSVVM* ViewModel() const { return m_vm.get(); }
    QRadioButton* SensorListChoice() const { return m_sensors; }
    QRadioButton* ActuatorListChoice() const { return m_actuators; }
    QRadioButton* ConnectionsChoice() const { return m_connections; }
    QPushButton* ExportButton() const { return m_export; }
    QPushButton* CloseButton() const { return m_close; }
    InfoBar* Bar() const { return m_bar; }
    VanrikActionBar* ActionBar() const { return m_actionBar; }

    // Asks for the file and writes the chosen list; every failure ends in the error bar.
    QCoro::Task<void> Save();
    void SaveState();

private:
    void refresh(const QString& property);

    std::shared_ptr<ExportCSVVM> m_vm;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<ILogger> m_logger;
    QRadioButton* m_sensors;
    QRadioButton* m_actuators;
    QRadioButton* m_connections;
    QPushButton* m_export;
    QPushButton* m_close;
    InfoBar* m_bar;
    VanrikActionBar* m_actionBar;
    ScopedConnection m_changed;
};

} // namespace vanrik
