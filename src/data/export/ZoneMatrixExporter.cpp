#include "data/export/ZoneMatrixExporter.h"

#include "data/export/ElementAggregation.h"

namespace vanrik {

ZoneMatrixExporter::ZoneMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                                       std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                       IElementRepository* elementRepository, IZoneRepository* zoneRepository,
                                       IAppSettings* settings, IProjectRepository* projectRepository,
                                       std::shared_ptr<IClock> clock)
    : AggregatedMatrixExporter(std::move(selectedCategories), std::move(design), tagRepository, elementRepository,
                               zoneRepository, settings, projectRepository, ExportSortOrder::Standard,
                               std::move(clock))
{
}

AggregatedMatrixExporter::Grouping ZoneMatrixExporter::GroupElements(const std::vector<SensorPtr>& sensors,
                                                                     const std::vector<ActorPtr>& actuators)
{
    auto orderedSensors = sensors;
    SortByZoneFirstFloorAndTypeName(orderedSensors);
    auto orderedActuators = KeepSelectedCategories(actuators);
    SortByFullName(orderedActuators);
    const auto triggers = ElementAggregation::TriggersOf(sensors);
    return {GroupSensorsByKey(orderedSensors,
                              &ElementAggregation::GroupSensorBySameTypeSameZoneSameAlarmStateSameRelatedElements),
            GroupActuatorsByKey(orderedActuators, [&](const ActorPtr& a) {
                return ElementAggregation::GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(a, triggers);
            })};
}

} // namespace vanrik
