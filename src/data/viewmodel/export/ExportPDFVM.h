#pragma once

#include "utility/Signal.h"
#include "utility/ViewModelBase.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;

namespace vanrik {

class Floor;
class IFloorRepository;
class IProjectInfo;
class IProjectRepository;
class IStateSaver;
class IStateSaverFactory;
class PdfElementTypeIndex;
class PdfRenderer;

// The plan PDF export page's state: which floors are printed, the eight options (remembered between visits, read
// once), the warning about floors without paper size, the suggested names and the two exports with their busy
// state and progress.
class ExportPDFVM : public ViewModelBase, public std::enable_shared_from_this<ExportPDFVM>
{
public:
    static constexpr const char* SelectedPageModeProperty = "SelectedPageMode";
    static constexpr const char* PagesSelectedForPrintProperty = "PagesSelectedForPrint";
    static constexpr const char* ShowDateProperty = "ShowDate";
    static constexpr const char* OptimiseOutputProperty = "OptimiseOutput";
    static constexpr const char* ShowZoneKeyProperty = "ShowZoneKey";
    static constexpr const char* OutputZonesProperty = "OutputZones";
    static constexpr const char* OutputSensorsProperty = "OutputSensors";
    static constexpr const char* OutputActuatorsProperty = "OutputActuators";
    static constexpr const char* ShowZoneLabelsProperty = "ShowZoneLabels";
    static constexpr const char* NewExportModeProperty = "NewExportMode";
    static constexpr const char* ProgressValueProperty = "ProgressValue";
    static constexpr const char* ShowProgressbarProperty = "ShowProgressbar";
    static constexpr const char* IsLoadingProperty = "IsLoading";
    static constexpr const char* HasAtLeastOneSchemaProperty = "HasAtLeastOneSchema";
    static constexpr const char* HasPlansWithWronglySizedPlansProperty = "HasPlansWithWronglySizedPlans";
    static constexpr const char* ListOfPlansWithWrongSizeProperty = "ListOfPlansWithWrongSize";
    static constexpr const char* AllFloorsProperty = "AllFloors";
    static constexpr const char* StatePrefix = "exportPDFPage";

    // Subscribes to floor changes without keeping itself alive through the repository.
    static std::shared_ptr<ExportPDFVM> Create(std::shared_ptr<IFloorRepository> floors,
                                               std::shared_ptr<IProjectRepository> projects,
                                               std::shared_ptr<IStateSaverFactory> states,
                                               std::shared_ptr<PdfRenderer> renderer,
                                               std::shared_ptr<PdfElementTypeIndex> index,
                                               std::shared_ptr<IProjectInfo> projectInfo);
    ExportPDFVM(std::shared_ptr<IFloorRepository> floors, std::shared_ptr<IProjectRepository> projects,
                std::shared_ptr<IStateSaverFactory> states, std::shared_ptr<PdfRenderer> renderer,
                std::shared_ptr<PdfElementTypeIndex> index, std::shared_ptr<IProjectInfo> projectInfo);
    ~ExportPDFVM() override;

    int SelectedPageMode() const noexcept { return m_selectedPageMode; }
    void setSelectedPageMode(int value) { Set(m_selectedPageMode, value, SelectedPageModeProperty); }
    const std::shared_ptr<Floor>& PagesSelectedForPrint() const noexcept { return m_pagesSelectedForPrint; }
    void setPagesSelectedForPrint(std::shared_ptr<Floor> value);
    bool ShowDate() const noexcept { return m_showDate; }
    void setShowDate(bool value) { Set(m_showDate, value, ShowDateProperty); }
    bool OptimiseOutput() const noexcept { return m_optimiseOutput; }
    void setOptimiseOutput(bool value) { Set(m_optimiseOutput, value, OptimiseOutputProperty); }
    bool ShowZoneKey() const noexcept { return m_showZoneKey; }
    void setShowZoneKey(bool value) { Set(m_showZoneKey, value, ShowZoneKeyProperty); }
    bool OutputZones() const noexcept { return m_outputZones; }
    void setOutputZones(bool value) { Set(m_outputZones, value, OutputZonesProperty); }
    bool OutputSensors() const noexcept { return m_outputSensors; }
    void setOutputSensors(bool value) { Set(m_outputSensors, value, OutputSensorsProperty); }
    bool OutputActuators() const noexcept { return m_outputActuators; }
    void setOutputActuators(bool value) { Set(m_outputActuators, value, OutputActuatorsProperty); }
    bool ShowZoneLabels() const noexcept { return m_showZoneLabels; }
    void setShowZoneLabels(bool value) { Set(m_showZoneLabels, value, ShowZoneLabelsProperty); }
    bool NewExportMode() const noexcept { return m_newExportMode; }
    void setNewExportMode(bool value) { Set(m_newExportMode, value, NewExportModeProperty); }
    int ProgressValue() const noexcept { return m_progressValue; }
    void setProgressValue(int value) { Set(m_progressValue, value, ProgressValueProperty); }
    bool ShowProgressbar() const noexcept { return m_showProgressbar; }
    void setShowProgressbar(bool value) { Set(m_showProgressbar, value, ShowProgressbarProperty); }
    bool IsLoading() const noexcept { return m_isLoading; }
    void setIsLoading(bool value) { Set(m_isLoading, value, IsLoadingProperty); }

    bool HasAtLeastOneSchema() const;
    bool HasPlansWithWronglySizedPlans() const;
    // None when no floor lacks its paper size.
    std::optional<QString> ListOfPlansWithWrongSize() const;
    bool InQuilletMode() const;
    QList<std::shared_ptr<Floor>> AllFloors() const;

    // Raised when the mode was set from stored state or corrected here, so that the page selects its button.
    Signal<>& SelectedPageModeViewStateChanged() { return m_selectedPageModeViewStateChanged; }

    // The floors the current mode prints.
    QList<std::shared_ptr<Floor>> FloorsOfPageMode() const;
    // The plan PDF of the mode's floors. Fails with ExportPDFNoPlansError, writing nothing, when the mode selects
    // no floor.
    QCoro::Task<void> CreatePDFExport(QIODevice* output);
    QCoro::Task<void> ExportElementTypeIndex(QIODevice* output);
    QString CurrentPlanFileName() const;

    void RestoreState();
    void SaveState();
    void Dispose();

    // The floor list changed: warnings and choices follow, the selection and the mode are corrected.
    void OnFloorsChanged();

private:
    std::shared_ptr<IFloorRepository> m_floors;
    std::shared_ptr<IProjectRepository> m_projects;
    std::shared_ptr<IStateSaver> m_state;
    std::shared_ptr<PdfRenderer> m_renderer;
    std::shared_ptr<PdfElementTypeIndex> m_index;
    std::shared_ptr<IProjectInfo> m_projectInfo;
    std::shared_ptr<void> m_floorsListener;
    Signal<> m_selectedPageModeViewStateChanged;

    int m_selectedPageMode = 1;
    std::shared_ptr<Floor> m_pagesSelectedForPrint;
    bool m_showDate = true;
    bool m_optimiseOutput = true;
    bool m_showZoneKey = true;
    bool m_outputZones = true;
    bool m_outputSensors = true;
    bool m_outputActuators = true;
    bool m_showZoneLabels = true;
    bool m_newExportMode = false;
    int m_progressValue = 0;
    bool m_showProgressbar = false;
    bool m_isLoading = false;
};

} // namespace vanrik
