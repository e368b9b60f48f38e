#pragma once

#include "data/export/MatrixExporter.h"

namespace vanrik {

namespace opendocument {
class AutoGrid;
} // namespace opendocument

// The base of the exporters that give every actuator a row of its own: turns the filtered actuators into the
// ordered plan of header and actuator rows and writes it.
class NonAggregatedMatrixExporter : public MatrixExporter
{
public:
    IElementRepository* ElementRepository = nullptr;
    // The actuator filter counts categories by system, and the rows are laid out by category and system.
    bool RowsBySystem = false;
    // The actuator block carries its system column exactly when this is off.
    bool GroupBySystem = false;

    NonAggregatedMatrixExporter(std::optional<std::vector<CategoryPtr>> categoryFilter,
                                std::optional<std::vector<SystemPtr>> systemFilter,
                                std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                IElementRepository* elementRepository, bool rowsBySystem, bool groupBySystem,
                                std::shared_ptr<IClock> clock);

    // Writes one actuator's row below `rowIndex`; returns the index of the row written.
    virtual int OutputActuatorRow(opendocument::OpenDocumentSpreadsheet* c,
                                  const std::vector<ZoneSensorHolder>& groupedSensors, opendocument::AutoGrid& table,
                                  bool inspection, int rowIndex, const ActorPtr& actuator) = 0;

    std::vector<OutputRow> CalculateOutputRows(const std::vector<ActorPtr>& actuators, ExportSortOrder sortOrder) const;
    // Returns the index of the last row written.
    int OutputActuatorRows(opendocument::OpenDocumentSpreadsheet* c, const std::vector<ZoneSensorHolder>& groupedSensors,
                           opendocument::AutoGrid& table, bool inspection, int rowIndex, int columns,
                           ExportSortOrder sortOrder);
};

} // namespace vanrik
