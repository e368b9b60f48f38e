#pragma once

#include "data/export/EqualElementsHolder.h"

#include <memory>
#include <vector>

namespace vanrik {

class Actor;
class Sensor;

// The keys by which the condensed matrices merge elements: two elements share a column block or a row exactly
// when their keys are equal. Each builder fills the parts of the key that its export compares.
class ElementAggregation
{
public:
    using SensorPtr = std::shared_ptr<Sensor>;
    using ActorPtr = std::shared_ptr<Actor>;

    ElementAggregation() = delete;

    static EqualElementsHolder GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(const SensorPtr& sensor);
    static EqualElementsHolder GroupSensorsBySameElementTypeSameAlarmStateSameRelatedElementsSameFloor(
        const SensorPtr& sensor);
    static EqualElementsHolder GroupSensorBySameTypeSameZoneSameAlarmStateSameRelatedElements(const SensorPtr& sensor);
    // `sensors`: the top-level sensors of the export; the actuator's key holds those of them (and of their
    // children) that trigger it.
    static EqualElementsHolder GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(
        const ActorPtr& actuator, const std::vector<SensorPtr>& sensors);
    static EqualElementsHolder GroupActuatorBySameTypeSameAlarmStateSameFloorSameRelatedElements(
        const ActorPtr& actuator, const std::vector<SensorPtr>& sensors);
};

} // namespace vanrik
