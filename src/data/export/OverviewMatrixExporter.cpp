#include "data/export/OverviewMatrixExporter.h"

#include "data/export/ElementAggregation.h"

namespace vanrik {

OverviewMatrixExporter::OverviewMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                                               std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                               IElementRepository* elementRepository, IZoneRepository* zoneRepository,
                                               IAppSettings* settings, IProjectRepository* projectRepository,
                                               std::shared_ptr<IClock> clock)
    : AggregatedMatrixExporter(std::move(selectedCategories), std::move(design), tagRepository, elementRepository,
                               zoneRepository, settings, projectRepository, ExportSortOrder::Standard,
                               std::move(clock))
{
}

AggregatedMatrixExporter::Grouping OverviewMatrixExporter::GroupElements(const std::vector<SensorPtr>& sensors,
                                                                         const std::vector<ActorPtr>& actuators)
{
    auto orderedSensors = sensors;
    SortByFirstFloorAndTypeName(orderedSensors);
    auto orderedActuators = KeepSelectedCategories(actuators);
    SortByFullName(orderedActuators);
    const auto triggers = ElementAggregation::TriggersOf(sensors);
    return {GroupSensorsByKey(orderedSensors,
                              &ElementAggregation::GroupSensorsBySameElementTypeSameAlarmStateSameRelatedElementsSameFloor),
            GroupActuatorsByKey(orderedActuators, [&](const ActorPtr& a) {
                return ElementAggregation::GroupActuatorBySameTypeSameAlarmStateSameFloorSameRelatedElements(a,
                                                                                                             triggers);
            })};
}

} // namespace vanrik
