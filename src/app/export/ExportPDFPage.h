#pragma once

#include "app/navigation/Page.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vanrik {

class ExportPDFVM;
class IClock;
class IFilePickerBackend;
class ILogger;
class IVanrikAnalytics;
class InfoBar;
class VanrikActionBar;

// The export window's page that prints the floors as plan PDFs and writes the legend PDF: which floors, what
// is drawn, a warning about floors without paper size, the progress of a running export and its outcome.
class ExportPDFPage : public Page
{
    Q_OBJECT
public:
    explicit ExportPDFPage(QWidget* parent = nullptr);
    ~ExportPDFPage() override;

    ExportPDFVM* ViewModel() const { return m_vm.get(); }
    QRadioButton* SingleChoice() const { return m_single; }
    QRadioButton* FloorsChoice() const { return m_floorsChoice; }
    QRadioButton* SchemaChoice() const { return m_schema; }
    QRadioButton* AllChoice() const { return m_all; }
    QComboBox* FloorChoice() const { return m_floor; }
    QCheckBox* OutputSensorsBox() const { return m_outputSensors; }
    QCheckBox* OutputActuatorsBox() const { return m_outputActuators; }
    QCheckBox* OutputZonesBox() const { return m_outputZones; }
    QCheckBox* ShowZoneLabelsBox() const { return m_showZoneLabels; }
    QCheckBox* ShowZoneKeyBox() const { return m_showZoneKey; }
    QCheckBox* ShowDateBox() const { return m_showDate; }
    QCheckBox* OptimiseOutputBox() const { return m_optimiseOutput; }
    QCheckBox* NewExportModeBox() const { return m_newExportMode; }
    QWidget* WarningPanel() const { return m_warning; }
    QLabel* WarningText() const { return m_warningText; }
    QProgressBar* Progress() const { return m_progress; }
    QPushButton* ExportPlansButton() const { return m_exportPlans; }
    QPushButton* ExportLegendButton() const { return m_exportLegend; }
    QPushButton* CloseButton() const { return m_close; }
    InfoBar* Bar() const { return m_bar; }

    // Ask for the file and write the plans of the chosen mode, or the legend; every failure ends in the error bar.
    QCoro::Task<void> ExportPlans();
    QCoro::Task<void> ExportLegend();
    void SaveState();

protected:
    void OnNavigatedFrom(const NavigationEventArgs& e) override;

private:
    void onLoaded();
    void onUnloaded();
    void refresh(const QString& property);
    void refreshFloors();
    void selectMode(int mode);
    void modeChosen(QRadioButton* button);
    void closeBar();

    std::shared_ptr<ExportPDFVM> m_vm;
    std::shared_ptr<IFilePickerBackend> m_pickers;
    std::shared_ptr<IVanrikAnalytics> m_analytics;
    std::shared_ptr<IClock> m_clock;
    std::shared_ptr<ILogger> m_logger;
    QRadioButton* m_single;
    QRadioButton* m_floorsChoice;
    QRadioButton* m_schema;
    QRadioButton* m_all;
    QComboBox* m_floor;
    QCheckBox* m_outputSensors;
    QCheckBox* m_outputActuators;
    QCheckBox* m_outputZones;
    QCheckBox* m_showZoneLabels;
    QCheckBox* m_showZoneKey;
    QCheckBox* m_showDate;
    QCheckBox* m_optimiseOutput;
    QCheckBox* m_newExportMode;
    QWidget* m_warning;
    QLabel* m_warningText;
    QProgressBar* m_progress;
    QPushButton* m_exportPlans;
    QPushButton* m_exportLegend;
    QPushButton* m_close;
    InfoBar* m_bar;
    VanrikActionBar* m_actionBar;
    ScopedConnection m_changed;
    ScopedConnection m_modeRestored;
    bool m_disposed = false;
};

} // namespace vanrik
