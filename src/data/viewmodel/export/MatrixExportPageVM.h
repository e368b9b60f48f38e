#pragma once

#include "data/export/ColumnsAvailable.h"
#include "data/export/ExportSortOrderOption.h"
#include "data/export/ExportType.h"
#include "data/export/ZoneFilter.h"
#include "data/viewmodel/export/ActorCategorySelectionViewModel.h"
#include "utility/DateTime.h"
#include "utility/ManualRelayCommand.h"
#include "utility/Signal.h"
#include "utility/ViewModelBase.h"
#include "utility/collections/ObservableCollection.h"

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

class QIODevice;

namespace vanrik {

class ActorCategory;
class IAppSettings;
class IClock;
class IElementRepository;
class IElementTypeRepository;
class IMatrixDesign;
class IPolicySettingsService;
class IProjectInfo;
class IProjectRepository;
class IStateSaver;
class IStateSaverFactory;
class ITagRepository;
class IVanrikSelectionService;
class IZoneRepository;
class MatrixExportPageVMRegistry;
class MatrixExporter;
class ModelSnapshot;
class Sensor;
class VanrikSystem;
class Zone;

// The model of the matrix and list export page (and of the Quillet page and the properties-window previews): the
// export kind and its options, the zone and sensor of single-zone and single-sensor exports, the actuator category
// and system filter, the settings the HTML preview receives and what it reports back, and the page's remembered
// choices. DoExport builds the exporter of the kind and writes the spreadsheet.
class MatrixExportPageVM : public ViewModelBase
{
public:
    static constexpr const char* kStatePrefix = "ExportPage";

    // Who uses the view model. The properties windows' previews neither read nor write the page's stored state,
    // so opening one does not wipe the export page's choices.
    enum class Usage { ExportPage, PropertiesWindowPreview };

    struct Services
    {
        std::shared_ptr<IStateSaverFactory> states;
        std::shared_ptr<IVanrikSelectionService> selection;
        std::shared_ptr<IAppSettings> settings;
        std::shared_ptr<IElementTypeRepository> types;
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<IProjectRepository> project;
        std::shared_ptr<ITagRepository> tags;
        std::shared_ptr<IProjectInfo> projectInfo;
        std::shared_ptr<MatrixExportPageVMRegistry> registry;
        // Chooses the inspection body's design ("UseTuevDesign"); none: the default design.
        std::shared_ptr<IPolicySettingsService> policies;
        std::shared_ptr<IClock> clock;
        Usage usage = Usage::ExportPage;
    };

    using CategoryItemPtr = ActorCategorySelectionViewModel::Ptr;
    using SystemItemPtr = VanrikSystemSelectionViewModel::Ptr;
    using PreviewVisiblePropertiesTable = std::vector<std::pair<ExportType, std::vector<QString>>>;

    // Registers the new view model with the registry. InvalidOperationError "Project is null" without a project.
    static std::shared_ptr<MatrixExportPageVM> Create(Services services);

    explicit MatrixExportPageVM(Services services);
    ~MatrixExportPageVM() override;

    // Bindable state.
    ExportType SelectedExportType() const noexcept { return m_selectedExportType; }
    void setSelectedExportType(ExportType value);
    const QList<ExportSortOrderOption>& ExportSortOrderValues() const noexcept { return m_sortOrderValues; }
    const ExportSortOrderOption& SelectedSortOrderItem() const noexcept { return m_selectedSortOrderItem; }
    void setSelectedSortOrderItem(const ExportSortOrderOption& value);
    bool GroupBySystem() const noexcept { return m_groupBySystem; }
    void setGroupBySystem(bool value);
    bool HideUnconnectedSensors() const noexcept { return m_hideUnconnectedSensors; }
    void setHideUnconnectedSensors(bool value);
    bool MatrixAsInspection() const noexcept { return m_matrixAsInspection; }
    void setMatrixAsInspection(bool value);
    bool AggregatedPruefbuch() const noexcept { return m_aggregatedPruefbuch; }
    void setAggregatedPruefbuch(bool value);
    bool SelectingZoneNeeded() const noexcept { return m_selectingZoneNeeded; }
    void setSelectingZoneNeeded(bool value);
    bool SelectingSensorNeeded() const noexcept { return m_selectingSensorNeeded; }
    void setSelectingSensorNeeded(bool value);
    bool SelectingActuatorCategoriesNeeded() const noexcept { return m_selectingActuatorCategoriesNeeded; }
    void setSelectingActuatorCategoriesNeeded(bool value);
    vanrik::ZoneFilter ZoneFilter() const noexcept { return m_zoneFilter; }
    void setZoneFilter(vanrik::ZoneFilter value);
    const std::vector<std::shared_ptr<Sensor>>& SensorList() const noexcept { return m_sensorList; }
    void setSensorList(std::vector<std::shared_ptr<Sensor>> value);
    const std::shared_ptr<Sensor>& SelectedSensor() const noexcept { return m_selectedSensor; }
    void setSelectedSensor(std::shared_ptr<Sensor> value);
    const std::vector<std::shared_ptr<Zone>>& ZoneList() const noexcept { return m_zoneList; }
    void setZoneList(std::vector<std::shared_ptr<Zone>> value);
    const std::shared_ptr<Zone>& SelectedZone() const noexcept { return m_selectedZone; }
    void setSelectedZone(std::shared_ptr<Zone> value);
    // The visible filter items.
    const ObservableCollection<CategoryItemPtr>& ActorCategories() const noexcept { return m_actorCategories; }
    bool IsLoading() const noexcept { return m_isLoading; }
    void setIsLoading(bool value);
    bool IsPreviewShowing() const noexcept { return m_isPreviewShowing; }
    void setIsPreviewShowing(bool value);
    bool IsQuilletMatrixPage() const noexcept { return m_isQuilletMatrixPage; }
    void setIsQuilletMatrixPage(bool value);
    bool NavigationEnabled() const noexcept { return m_navigationEnabled; }
    void setNavigationEnabled(bool value);
    const QString& PreviewWarning() const noexcept { return m_previewWarning; }
    bool ExportTypePreset() const noexcept { return m_exportTypePreset; }
    void setExportTypePreset(bool value);
    QString ProjectVersion() const;
    void setProjectVersion(const QString& value);

    // Derived members.
    bool IsMatrixExportMode() const { return is(ExportType::CompleteMatrix); }
    bool IsMinimalMatrixExportMode() const { return is(ExportType::MinimalMatrix); }
    bool IsOverviewMatrixExportMode() const { return is(ExportType::OverviewMatrix); }
    bool IsZoneMatrixExportMode() const { return is(ExportType::ZoneMatrix); }
    bool IsInspectionBookExportMode() const { return is(ExportType::Pruefbuch); }
    bool IsInspectionPlanExportMode() const { return is(ExportType::Pruefplan); }
    bool IsSensorListExportMode() const { return is(ExportType::SensorList); }
    bool IsActuatorListExportMode() const { return is(ExportType::ActuatorList); }
    bool IsFavoriteListExportMode() const { return is(ExportType::FavoriteList); }
    bool IsZoneListExportMode() const { return is(ExportType::ZoneList); }
    bool IsSomeKindOfMatrixExportMode() const;
    bool IsNonAggregatedMatrixExportMode() const;
    bool IsSelectingZonesEnabled() const;
    bool IsSelectingSensorEnabled() const { return is(ExportType::Pruefplan); }
    bool ShowingExportSortSelection() const { return IsNonAggregatedMatrixExportMode(); }
    bool ShowingEitherOptionsOrPreview() const { return true; }
    bool ShowExperimentalExportOptions() const { return true; }
    QString SelectedExportTypeOptionsHeader() const;
    QString DescriptionText() const;
    bool HasZones() const;
    bool CanTransferZone() const;
    bool CanTransferSensor() const;
    bool HasEmptyCategorySelection() const;
    bool HasSelectedZoneWithoutSensors() const;
    bool InViewerMode() const;

    // The design of every export of the page.
    const std::shared_ptr<IMatrixDesign>& Design() const noexcept { return m_design; }

    // File-name text, a blank and the time ("yyyy-MM-dd HH-mm-ss"; now when none is given); no extension.
    QString SuggestedFileName(std::optional<DateTime> time = std::nullopt) const;

    // Writes the chosen export into the stream, built from a snapshot of the model taken at the call. IsLoading is
    // on while it runs and off again however it ends; a failure passes to the caller.
    QCoro::Task<void> DoExport(QIODevice* stream);
    // The exporter of the kind with the page's current filters, zone, sensor, design and sort order, reading the
    // model itself: for a build on this thread. InvalidOperationError "unknown export type" for a kind without
    // exporter.
    std::unique_ptr<MatrixExporter> Export(ExportType type);
    // The same reading a snapshot of the model taken now (the exporter's Snapshot), with the filters, zone and
    // sensor as their copies: for a build on a worker while the model may change.
    std::unique_ptr<MatrixExporter> ExportOfSnapshot(ExportType type);
    // A snapshot of what the exports read: elements, zones, tags, types and the project.
    std::shared_ptr<ModelSnapshot> TakeSnapshot() const;

    // Take over the plan's selected sensor or zone; nothing when none of that kind is selected.
    void SetSelectedSensor();
    void SetSelectedZone();

    // The filter tree.
    const std::shared_ptr<ManualRelayCommand>& SelectAllFilterItemsCommand();
    const std::shared_ptr<ManualRelayCommand>& SelectNoFilterItemsCommand();
    const std::shared_ptr<ManualRelayCommand>& InvertFilterSelectionCommand();
    // Every filter item, used in the current grouping mode or not.
    const std::vector<CategoryItemPtr>& AllFilterItems() const noexcept { return m_allItems; }
    // The categories of the ticked visible items, and the ticked systems and sub-systems below them.
    std::pair<std::vector<std::shared_ptr<ActorCategory>>, std::vector<std::shared_ptr<VanrikSystem>>>
    GetSelectedCatAndSystems() const;

    // The remembered choices ("ExportPage").
    void SaveState();
    void RestoreState();

    // The preview.
    // Rebuilds the three message texts from the current state; the host calls it before every send.
    void RefreshDataAndFlags();
    const QString& FlagMessageJson() const noexcept { return m_flagMessageJson; }
    const QString& QuilletFlagMessageJson() const noexcept { return m_quilletFlagMessageJson; }
    const QString& FeatureFlagMessageJson() const noexcept { return m_featureFlagMessageJson; }
    // One message of the preview page (a JSON array of texts: command, arguments). A message that is no such array
    // fails with the reader's FormatError and changes nothing; "table_dimension" with fewer than two arguments
    // fails with ArgumentOutOfRangeError.
    void HandleFilterString(const QString& message);
    // The list columns the preview shows for the current kind; none: all columns.
    std::optional<std::vector<ColumnsAvailable>> GetAvailableColumns() const;
    const PreviewVisiblePropertiesTable& PreviewVisibleProperties() const noexcept { return m_previewVisibleProperties; }
    // The entry of a kind; none when there is none.
    const std::vector<QString>* PreviewVisiblePropertiesOf(ExportType type) const;
    bool PreviewTableDimensionsKnown() const noexcept { return m_previewTableDimensionsKnown; }
    std::optional<double> PreviewTableWidth() const noexcept { return m_previewTableWidth; }
    std::optional<double> PreviewTableHeight() const noexcept { return m_previewTableHeight; }
    double PreviewZoom() const noexcept { return m_previewZoom; }
    void setPreviewZoom(double value) { m_previewZoom = value; }
    // Completes once the preview reported both its table size and its title; no time-out of its own.
    QCoro::Task<void> AwaitDimensionsAndTitleArrival();
    // Fresh, uncompleted sources for the next print; the last table size stays.
    void ResetDimensionsAndTitleArrivalTasks();
    // Asks the page to send fresh data to the preview.
    Signal<> PreviewNeedsRefresh;

    void Dispose();
    // Raised by Dispose: the page that showed the previews has gone, and what they keep may go too.
    Signal<> Disposed;

private:
    bool is(ExportType type) const noexcept { return m_selectedExportType == type; }
    bool groupsBySystem() const;
    // The exporter over the snapshot's copies, or over the model without one.
    std::unique_ptr<MatrixExporter> exportFrom(ExportType type, const std::shared_ptr<ModelSnapshot>& snapshot);

    void onOwnPropertyChanged(const QString& name);
    void onZonesAddedOrRemoved();
    void refreshSensorList();
    std::vector<std::shared_ptr<Zone>> sortedZones() const;

    // The filter tree.
    bool isSystemUsed(const VanrikSystem& system, std::set<const VanrikSystem*>& visited) const;
    bool isSystemUsed(const VanrikSystem& system) const;
    bool isCategoryUsedBySystem(const std::shared_ptr<ActorCategory>& category) const;
    bool isCategoryUsedPlainly(const std::shared_ptr<ActorCategory>& category) const;
    bool isCategoryUsed(const std::shared_ptr<ActorCategory>& category) const;
    std::vector<std::shared_ptr<VanrikSystem>> systems() const;
    SystemItemPtr makeSystemItem(const std::shared_ptr<VanrikSystem>& system,
                                 const std::vector<std::shared_ptr<VanrikSystem>>& all,
                                 const std::set<qint64>& selectedSystems, bool withSubSystems) const;
    void rebuildFilterItems();
    void refreshFilterItems(bool force);
    bool systemsSelectionVisible() const;
    void updateSystemsSelectionVisible();
    void selectAllEnabledWhenNoneSelected();
    void asOneRefresh(const std::function<void()>& action);
    void requestPreviewRefresh();
    void selectAll();
    void selectNone();
    void invert();

    std::shared_ptr<IStateSaver> stateSaver() const;

    Services m_services;
    std::shared_ptr<IMatrixDesign> m_design;
    std::shared_ptr<IStateSaver> m_state;

    ExportType m_selectedExportType = ExportType::CompleteMatrix;
    QList<ExportSortOrderOption> m_sortOrderValues;
    ExportSortOrderOption m_selectedSortOrderItem;
    bool m_groupBySystem = true;
    bool m_hideUnconnectedSensors = false;
    bool m_matrixAsInspection = false;
    bool m_aggregatedPruefbuch = false;
    bool m_selectingZoneNeeded = false;
    bool m_selectingSensorNeeded = false;
    bool m_selectingActuatorCategoriesNeeded = false;
    vanrik::ZoneFilter m_zoneFilter = vanrik::ZoneFilter::ShowAllZones;
    std::vector<std::shared_ptr<Sensor>> m_sensorList;
    std::shared_ptr<Sensor> m_selectedSensor;
    std::vector<std::shared_ptr<Zone>> m_zoneList;
    std::shared_ptr<Zone> m_selectedZone;
    bool m_isLoading = false;
    bool m_isPreviewShowing = false;
    bool m_isQuilletMatrixPage = false;
    bool m_navigationEnabled = true;
    QString m_previewWarning;
    bool m_exportTypePreset = false;
    std::map<ExportType, QString> m_fileNames;
    std::map<ExportType, QString> m_descriptions;

    std::vector<CategoryItemPtr> m_allItems;
    ObservableCollection<CategoryItemPtr> m_actorCategories;
    std::vector<ScopedConnection> m_itemSubscriptions;
    std::shared_ptr<ManualRelayCommand> m_selectAllCommand;
    std::shared_ptr<ManualRelayCommand> m_selectNoneCommand;
    std::shared_ptr<ManualRelayCommand> m_invertCommand;
    bool m_batching = false;
    bool m_refreshPending = false;
    bool m_restoring = false;

    std::unordered_set<std::int64_t> m_sentCategoryIds;
    std::unordered_set<std::int64_t> m_sentSystemIds;
    PreviewVisiblePropertiesTable m_previewVisibleProperties;
    bool m_previewTableDimensionsKnown = false;
    std::optional<double> m_previewTableWidth;
    std::optional<double> m_previewTableHeight;
    QPromise<void> m_dimensionsArrived;
    QPromise<void> m_titleArrived;
    double m_previewZoom = 1.0;
    QString m_flagMessageJson;
    QString m_quilletFlagMessageJson;
    QString m_featureFlagMessageJson;

    ScopedConnection m_self;
    std::vector<ScopedConnection> m_subscriptions;
};

} // namespace vanrik
