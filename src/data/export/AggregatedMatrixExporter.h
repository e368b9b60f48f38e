#pragma once

#include "data/export/ExportType.h"
#include "data/export/MatrixExporter.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace vanrik {

namespace opendocument {
class AutoGrid;
} // namespace opendocument

class IProjectRepository;
class IZoneRepository;

// The condensed matrices: sensors that behave the same share one column block, actuators that behave the same
// share one row. What behaving the same means is each subclass's grouping; optional header rows, columns and
// sheets are switched on by its flags.
class AggregatedMatrixExporter : public MatrixExporter
{
public:
    // Sensors of equal keys; the first one stands for the group.
    struct SensorGroup
    {
        EqualElementsHolder Key;
        std::vector<SensorPtr> Sensors;
    };
    using ActuatorGroup = OutputAggregatedActuatorContentRow;
    // The actuator groups of one category (none: the groups whose type has no category).
    struct CategoryGroup
    {
        CategoryPtr Category;
        std::vector<ActuatorGroup> Groups;
    };
    struct Grouping
    {
        std::vector<SensorGroup> Sensors;
        std::vector<ActuatorGroup> Actuators;
    };

    IElementRepository* ElementRepository = nullptr;
    IZoneRepository* ZoneRepository = nullptr;
    IAppSettings* Settings = nullptr;
    IProjectRepository* ProjectRepository = nullptr;
    ExportSortOrder SortOrder = ExportSortOrder::Standard;

    AggregatedMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                             std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                             IElementRepository* elementRepository, IZoneRepository* zoneRepository,
                             IAppSettings* settings, IProjectRepository* projectRepository, ExportSortOrder sortOrder,
                             std::shared_ptr<IClock> clock);

    void CreateDocumentContent(opendocument::OpenDocumentSpreadsheet* c) override;
    std::vector<SheetPlan> PlanSheets(opendocument::OpenDocumentSpreadsheet& c) override;

    virtual vanrik::ExportType ExportType() const = 0;
    virtual bool ShowZones() const { return false; }
    virtual bool ShowCommentsColumn() const { return false; }
    virtual bool ShowSystemHeaders() const { return false; }
    virtual bool ShowAccessDetails() const { return false; }
    virtual bool ShowInspectionCheckboxColumns() const { return false; }
    virtual bool SeparateSheetPerZone() const { return false; }
    virtual std::shared_ptr<Zone> SelectedZone() const { return nullptr; }
    virtual bool ShowSensorNumbering() const { return false; }
    virtual bool ShowSelectedSensorFieldForChosenSensor() const { return false; }
    virtual Grouping GroupElements(const std::vector<SensorPtr>& sensors, const std::vector<ActorPtr>& actuators) = 0;

    void GenerateOverviewTable(opendocument::OpenDocumentSpreadsheet* c, const std::vector<SensorGroup>& groupedSensors,
                               opendocument::AutoGrid* table, const std::vector<CategoryGroup>& categoryGroups,
                               const Project* project, bool partial, ExportSortOrder sortOrder);
    void GeneratePositionRowForSensorGroups(opendocument::OpenDocument* c, const std::vector<SensorGroup>* groupedSensors,
                                            Row* row) const;
    void GenerateSystemRowForSensorGroups(opendocument::OpenDocument* c, const std::vector<SensorGroup>* groupedSensors,
                                          Row* row) const;
    void GenerateNameRowForSensorGroups(opendocument::OpenDocument* c, const std::vector<SensorGroup>* groupedSensors,
                                        Row* row, bool selectedSourceField) const;
    void GenerateDetectorTypeRowForSensorGroups(opendocument::OpenDocument* c,
                                                const std::vector<SensorGroup>* groupedSensors, Row* row) const;
    void OutputZoneCellsAggregated(opendocument::OpenDocument* c, Row* row,
                                   const std::vector<SensorGroup>& groupedSensors) const;
    void OutputSensorNumberAggregated(opendocument::OpenDocument* c, Row* row,
                                      const std::vector<SensorGroup>& groupedSensors) const;

    static QString SensorGroupName(const SensorGroup& group);
    int CalculateTotalColumns(const std::vector<SensorGroup>& groupedSensors) const;
    // Sets the column styles; returns the number of columns used.
    int GenerateColumns(const std::vector<SensorGroup>& groupedSensors, opendocument::AutoGrid& table) const;
    static bool HasSensorsInMoreThanOneSystem(const std::vector<SensorGroup>& groupedSensors);
    std::vector<OutputRow> CalculateOutputRows(const std::vector<CategoryGroup>& categoryGroups,
                                               ExportSortOrder sortOrder) const;
    // The actuator groups by the category of their type, the groups without category first.
    static std::vector<CategoryGroup> GroupByCategory(const std::vector<ActuatorGroup>& groups);
    // How often a body row looked up which of its columns trigger an actuator (one look-up per actuator or
    // actuator child of a row, whatever the number of columns).
    std::size_t ConnectionLookups() const noexcept { return m_connectionLookups; }
    // How many times the body rows asked a sensor column for its colour.
    std::size_t ColumnColourLookups() const noexcept { return m_colourLookups; }

protected:
    using SensorKey = std::function<EqualElementsHolder(const SensorPtr&)>;
    using ActuatorKey = std::function<EqualElementsHolder(const ActorPtr&)>;

    // The columns a group takes: one per element of its first sensor, twice with check-box columns.
    int GroupWidth(const SensorGroup& group) const;
    // Stable orders of the groupings.
    static void SortByFirstFloorAndTypeName(std::vector<SensorPtr>& sensors);
    static void SortByZoneFirstFloorAndTypeName(std::vector<SensorPtr>& sensors);
    static void SortByFullName(std::vector<ActorPtr>& actuators);
    // The actuators whose type has no category or one of the selected categories.
    std::vector<ActorPtr> KeepSelectedCategories(const std::vector<ActorPtr>& actuators) const;
    // Groups of equal keys in order of their first member.
    static std::vector<SensorGroup> GroupSensorsByKey(const std::vector<SensorPtr>& sensors, const SensorKey& key);
    static std::vector<ActuatorGroup> GroupActuatorsByKey(const std::vector<ActorPtr>& actuators,
                                                          const ActuatorKey& key);

private:
    // The sensor columns of the body: whether each is marked blue, and the columns that trigger each actuator.
    struct BodyColumns
    {
        std::vector<bool> Blue;
        // Per column the first column after the stretch of its colour it lies in.
        std::vector<std::size_t> StretchEnd;
        std::unordered_map<const PlanElement*, std::vector<int>> Triggering;
    };
    BodyColumns ColumnsOfBody(const std::vector<SensorGroup>& groupedSensors) const;
    void OutputAggregatedBodyRow(opendocument::OpenDocument& c, const BodyColumns& columns, const ActorPtr& actuator,
                                 Row& row) const;
    opendocument::OpenDocumentCell GroupCell(opendocument::OpenDocument& c, const SensorGroup& group,
                                             const QString& text) const;

    mutable std::size_t m_connectionLookups = 0;
    mutable std::size_t m_colourLookups = 0;
};

} // namespace vanrik
