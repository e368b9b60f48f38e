#pragma once

#include "data/export/NonAggregatedMatrixExporter.h"

namespace vanrik {

namespace opendocument {
class AutoGrid;
class IGridWriter;
} // namespace opendocument

class IProjectRepository;

// The inspection plan: one test form per scenario (the sensors that trigger exactly the same), with fields to
// fill in on site, the scenario's sensors, the expected pattern per actuator and check boxes for the result; from
// four scenarios on an index sheet with links leads to the forms.
class PruefplanExporter : public NonAggregatedMatrixExporter
{
public:
    using Scenario = std::vector<SensorPtr>;

    // When set, the plan covers only this sensor.
    SensorPtr SelectedSensor;
    IAppSettings* Settings = nullptr;
    IProjectRepository* ProjectRepository = nullptr;
    ExportSortOrder SortOrder = ExportSortOrder::Standard;

    PruefplanExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                      std::optional<std::vector<SystemPtr>> selectedSystemsAndSubsystems,
                      std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                      IElementRepository* elementRepository, bool groupBySystem, SensorPtr selectedSensor,
                      IAppSettings* settings, IProjectRepository* projectRepository, ExportSortOrder sortOrder,
                      std::shared_ptr<IClock> clock = systemClock());

    void CreateDocumentContent(opendocument::OpenDocumentSpreadsheet* c) override;
    std::vector<SheetPlan> PlanSheets(opendocument::OpenDocumentSpreadsheet& c) override;
    // The sensors grouped by their scenario key, each scenario in the order of the given sensors.
    static std::vector<Scenario> GroupScenarios(const std::vector<SensorPtr>& sensors);
    // Sheet names of the scenarios, unique among them: a single sensor's full name, else "Sc 001"; escaped, at most
    // 31 characters; a repeated name becomes "2_" and the name, "3_" and the name, ...
    static std::vector<QString> ScenarioSheetNames(const std::vector<Scenario>& scenarios);
    void GenerateTable(opendocument::OpenDocumentSpreadsheet* c, const Scenario& scenarioSensors,
                       opendocument::AutoGrid* table, const std::vector<ActorPtr>& actuators,
                       const QString& scenarioNumber, const Project* project, bool partial);
    // Fills the index sheet: one row per sensor with a link to its scenario's sheet.
    void CreateScenarioIndex(opendocument::OpenDocumentSpreadsheet* c, opendocument::AutoGrid& table,
                             const std::vector<SensorPtr>& sensors, const std::vector<Scenario>& scenarios,
                             const std::vector<QString>& sheetNames) const;
    int OutputActuatorRow(opendocument::OpenDocumentSpreadsheet* c,
                          const std::vector<ZoneSensorHolder>& groupedSensors, opendocument::AutoGrid& table,
                          bool inspection, int rowIndex, const ActorPtr& actuator) override;
    Row CreateCategoryHeaderRow(opendocument::OpenDocument& document, int columns, const QString& name, bool isSystem,
                                bool isSubSystem, const std::vector<ZoneSensorHolder>& groupedSensors) override;
    void OutputSpecialProperties(opendocument::OpenDocument& c, const Scenario& scenarioSensors,
                                 opendocument::IGridWriter& cursor) const;
    static QString PrintSensorName(const Sensor& sensor);
    static StylePtr GetCE1ColorStyle(opendocument::OpenDocument& c, const VanrikColor& color);
};

} // namespace vanrik
