#pragma once

#include "data/export/NonAggregatedMatrixExporter.h"

#include <functional>
#include <unordered_map>

namespace vanrik {

namespace opendocument {
class AutoGrid;
class GridWritingCursor;
} // namespace opendocument

class IProjectRepository;

// The full control matrix on one sheet "Matrix": a column per sensor and child sensor, a row per actuator, a mark
// where the sensor triggers the actuator. In inspection mode (the inspection book) every sensor column is
// followed by a check-box column and a remarks column closes the table.
class CompleteMatrixExporter : public NonAggregatedMatrixExporter
{
public:
    using CellFactory = std::function<opendocument::OpenDocumentCell(const Sensor&)>;

    bool HideUnconnectedSensors = false;
    IAppSettings* Settings = nullptr;
    IProjectRepository* ProjectRepository = nullptr;
    // When set, only sensors in this zone are exported.
    std::shared_ptr<Zone> SelectedZone;
    ExportSortOrder SortOrder = ExportSortOrder::Standard;

    CompleteMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                           std::optional<std::vector<SystemPtr>> selectedSystemsAndSubsystems,
                           std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                           IElementRepository* elementRepository, bool groupBySystem, bool hideUnconnectedSensors,
                           IAppSettings* settings, IProjectRepository* projectRepository,
                           std::shared_ptr<Zone> selectedZone, ExportSortOrder sortOrder,
                           std::shared_ptr<IClock> clock = systemClock());

    void CreateDocumentContent(opendocument::OpenDocumentSpreadsheet* c) override;
    void GenerateTable(opendocument::OpenDocumentSpreadsheet* c, const std::vector<ZoneSensorHolder>* groupedSensors,
                       opendocument::AutoGrid* table, const Project* project, bool inspection, bool partial);
    int OutputActuatorRow(opendocument::OpenDocumentSpreadsheet* c,
                          const std::vector<ZoneSensorHolder>& groupedSensors, opendocument::AutoGrid& table,
                          bool inspection, int rowIndex, const ActorPtr& actuator) override;
    // The sensor cells of one actuator row; without actuator the covered cells under the title row.
    void WriteSensorCheckBoxes(opendocument::OpenDocument& c, const std::vector<ZoneSensorHolder>& groupedSensors,
                               bool inspection, const ActorPtr& actuator, Row& row) const;
    void WriteAdditionalInfoRowForSensors(opendocument::OpenDocument& c,
                                          const std::vector<ZoneSensorHolder>& groupedSensors,
                                          opendocument::AutoGrid& table, bool inspection, int rowIndex,
                                          const QString& caption, const CellFactory& cellFactory) const;
    void WriteMelderartRow(opendocument::OpenDocument& c, const std::vector<ZoneSensorHolder>& groupedSensors,
                           bool inspection, opendocument::GridWritingCursor& cursor) const;
    // Sets the column styles; returns the number of columns used.
    int GenerateColumns(const std::vector<ZoneSensorHolder>& groupedSensors, opendocument::AutoGrid& table,
                        bool inspection) const;
    int CalculateTotalColumns(const std::vector<ZoneSensorHolder>* groupedSensors, bool inspection) const;
    static QString GenerateLocationString(const Sensor& sensor);
    static std::vector<SensorPtr> FilterSensorsConnectedTo(const std::vector<SensorPtr>* sensors,
                                                           const std::vector<ActorPtr>* actuators);
    static bool HasSensorsInMoreThanOneSystem(const std::vector<ZoneSensorHolder>& groupedSensors);

protected:
    // A fresh sheet as the matrix sheets are laid out: 50 mm columns, enough of them and enough rows.
    std::shared_ptr<opendocument::AutoGrid> CreateMatrixTable(opendocument::OpenDocumentSpreadsheet& c,
                                                              const QString& name,
                                                              const std::vector<ZoneSensorHolder>& groupedSensors,
                                                              bool inspection, std::size_t actuatorCount) const;
    // The sensor cell of the header rows: spans the sensor's block of columns.
    opendocument::OpenDocumentCell SensorCell(opendocument::OpenDocument& c, const Sensor& sensor, bool inspection,
                                              const QString& text) const;
    int BlockWidth(const Sensor& sensor, bool inspection) const;

private:
    // One sensor column: the sensor or child sensor it stands for.
    struct SensorColumn
    {
        std::shared_ptr<Sensor> element;
        bool waterRelated = false;
    };
    // The columns of the groups; kept for the groups of the table being written, whose every actuator row needs them.
    const std::vector<SensorColumn>& SensorColumns(const std::vector<ZoneSensorHolder>& groupedSensors) const;

    mutable const std::vector<ZoneSensorHolder>* m_columnsOf = nullptr;
    mutable std::vector<SensorColumn> m_columns;
    // Per column the first column after the stretch of its water colour it lies in.
    mutable std::vector<std::size_t> m_stretchEnd;
    // Per actuator the columns whose element triggers it, so a row does not ask every column.
    mutable std::unordered_map<const PlanElement*, std::vector<int>> m_columnsTriggering;
};

} // namespace vanrik
