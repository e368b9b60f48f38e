#pragma once

#include "data/export/AggregatedMatrixExporter.h"

namespace vanrik {

// The condensed inspection book: sensors merge as in the trigger-area matrix, every actuator keeps its own row
// under category and system headers; one sheet per zone (and one first sheet for the sensors outside every zone),
// with check-box, access-detail and remarks columns.
class AggregatedPruefbuchExporter : public AggregatedMatrixExporter
{
public:
    AggregatedPruefbuchExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                                std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                IElementRepository* elementRepository, IZoneRepository* zoneRepository,
                                IAppSettings* settings, IProjectRepository* projectRepository,
                                std::shared_ptr<Zone> selectedZone, ExportSortOrder sortOrder,
                                std::shared_ptr<IClock> clock = systemClock());

    vanrik::ExportType ExportType() const override { return vanrik::ExportType::AggregatedPruefbuch; }
    bool ShowZones() const override { return true; }
    bool ShowCommentsColumn() const override { return true; }
    bool ShowSystemHeaders() const override { return true; }
    bool ShowAccessDetails() const override { return true; }
    bool ShowInspectionCheckboxColumns() const override { return true; }
    bool SeparateSheetPerZone() const override { return true; }
    std::shared_ptr<Zone> SelectedZone() const override { return m_selectedZone; }
    Grouping GroupElements(const std::vector<SensorPtr>& sensors, const std::vector<ActorPtr>& actuators) override;

private:
    std::shared_ptr<Zone> m_selectedZone;
};

} // namespace vanrik
