#pragma once

#include "data/export/AggregatedMatrixExporter.h"

namespace vanrik {

// The trigger-area matrix: sensors merge only within the same trigger areas, which head their column blocks.
class ZoneMatrixExporter : public AggregatedMatrixExporter
{
public:
    ZoneMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                       std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                       IElementRepository* elementRepository, IZoneRepository* zoneRepository, IAppSettings* settings,
                       IProjectRepository* projectRepository, std::shared_ptr<IClock> clock = systemClock());

    vanrik::ExportType ExportType() const override { return vanrik::ExportType::ZoneMatrix; }
    bool ShowZones() const override { return true; }
    Grouping GroupElements(const std::vector<SensorPtr>& sensors, const std::vector<ActorPtr>& actuators) override;
};

} // namespace vanrik
