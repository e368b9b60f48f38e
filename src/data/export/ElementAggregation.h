#pragma once

#include "data/export/EqualElementsHolder.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace vanrik {

class Actor;
class PlanElement;
class Sensor;

// The keys by which the condensed matrices merge elements: two elements share a column block or a row exactly
// when their keys are equal. Each builder fills the parts of the key that its export compares.
class ElementAggregation
{
public:
    using SensorPtr = std::shared_ptr<Sensor>;
    using ActorPtr = std::shared_ptr<Actor>;

    // Per actuator (or actuator child), the sensors and sensor children of an export that trigger it, in the
    // order of the sensors: made once for an export, so that no actuator's key looks at every sensor.
    using TriggeredBy = std::unordered_map<const PlanElement*, std::vector<EqualElementsHolder::ElementPtr>>;

    ElementAggregation() = delete;

    // `sensors`: the top-level sensors of the export.
    static TriggeredBy TriggersOf(const std::vector<SensorPtr>& sensors);

    static EqualElementsHolder GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(const SensorPtr& sensor);
    static EqualElementsHolder GroupSensorsBySameElementTypeSameAlarmStateSameRelatedElementsSameFloor(
        const SensorPtr& sensor);
    static EqualElementsHolder GroupSensorBySameTypeSameZoneSameAlarmStateSameRelatedElements(const SensorPtr& sensor);
    // `sensors`: the top-level sensors of the export; the actuator's key holds those of them (and of their
    // children) that trigger it.
    static EqualElementsHolder GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(
        const ActorPtr& actuator, const std::vector<SensorPtr>& sensors);
    static EqualElementsHolder GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(const ActorPtr& actuator,
                                                                                         const TriggeredBy& triggers);
    static EqualElementsHolder GroupActuatorBySameTypeSameAlarmStateSameFloorSameRelatedElements(
        const ActorPtr& actuator, const std::vector<SensorPtr>& sensors);
    static EqualElementsHolder GroupActuatorBySameTypeSameAlarmStateSameFloorSameRelatedElements(
        const ActorPtr& actuator, const TriggeredBy& triggers);
};

} // namespace vanrik
