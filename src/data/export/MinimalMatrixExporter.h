#pragma once

#include "data/export/AggregatedMatrixExporter.h"

namespace vanrik {

// The minimal matrix: sensors of the same type, alarm state and connections share a column block, actuators of
// the same type, alarm state and triggering sensors share a row.
class MinimalMatrixExporter : public AggregatedMatrixExporter
{
public:
    MinimalMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                          std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                          IElementRepository* elementRepository, IZoneRepository* zoneRepository,
                          IAppSettings* settings, IProjectRepository* projectRepository,
                          std::shared_ptr<IClock> clock = systemClock());

    vanrik::ExportType ExportType() const override { return vanrik::ExportType::MinimalMatrix; }
    Grouping GroupElements(const std::vector<SensorPtr>& sensors, const std::vector<ActorPtr>& actuators) override;
};

} // namespace vanrik
