#pragma once

#include "data/export/AggregatedMatrixExporter.h"

namespace vanrik {

// The overview matrix: as the minimal matrix, but elements merge only when they lie on the same floors.
class OverviewMatrixExporter : public AggregatedMatrixExporter
{
public:
    OverviewMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                           std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                           IElementRepository* elementRepository, IZoneRepository* zoneRepository,
                           IAppSettings* settings, IProjectRepository* projectRepository,
                           std::shared_ptr<IClock> clock = systemClock());

    vanrik::ExportType ExportType() const override { return vanrik::ExportType::OverviewMatrix; }
    Grouping GroupElements(const std::vector<SensorPtr>& sensors, const std::vector<ActorPtr>& actuators) override;
};

} // namespace vanrik
