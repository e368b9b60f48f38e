#include "data/export/AggregatedPruefbuchExporter.h"

#include "data/export/ElementAggregation.h"
#include "data/model/Actor.h"

namespace vanrik {

AggregatedPruefbuchExporter::AggregatedPruefbuchExporter(
    std::optional<std::vector<CategoryPtr>> selectedCategories, std::shared_ptr<IMatrixDesign> design,
    ITagRepository* tagRepository, IElementRepository* elementRepository, IZoneRepository* zoneRepository,
    IAppSettings* settings, IProjectRepository* projectRepository, std::shared_ptr<Zone> selectedZone,
    ExportSortOrder sortOrder, std::shared_ptr<IClock> clock)
    : AggregatedMatrixExporter(std::move(selectedCategories), std::move(design), tagRepository, elementRepository,
                               zoneRepository, settings, projectRepository, sortOrder, std::move(clock)),
      m_selectedZone(std::move(selectedZone))
{
}

AggregatedMatrixExporter::Grouping AggregatedPruefbuchExporter::GroupElements(const std::vector<SensorPtr>& sensors,
                                                                              const std::vector<ActorPtr>&)
{
    auto orderedSensors = sensors;
    SortByZoneFirstFloorAndTypeName(orderedSensors);
    Grouping grouping;
    grouping.Sensors = GroupSensorsByKey(
        orderedSensors, &ElementAggregation::GroupSensorBySameTypeSameZoneSameAlarmStateSameRelatedElements);
    // Actuators are not merged: each is a group of its own.
    for (const auto& a : GeneratorActuatorDetails()->SortActuators(GetFilteredActuators(*ElementRepository, true),
                                                                   SortOrder)) {
        EqualElementsHolder key;
        key.ElementType = a->ElementType();
        key.AlarmState = a->AlarmState();
        key.AlarmStateAbbreviation = a->AlarmStateAbbreviation();
        key.IsUnique = true;
        grouping.Actuators.push_back({std::move(key), {a}});
    }
    return grouping;
}

} // namespace vanrik
