#include "data/export/ElementAggregation.h"

#include "data/model/Actor.h"
#include "data/model/Sensor.h"

namespace vanrik {

namespace {

using ElementPtr = EqualElementsHolder::ElementPtr;

EqualElementsHolder baseKey(const PlanElement& element)
{
    EqualElementsHolder key;
    key.ElementType = element.ElementType();
    key.AlarmState = element.AlarmState();
    key.AlarmStateAbbreviation = element.AlarmStateAbbreviation();
    return key;
}

// Type, alarm state and the actuators the sensor triggers.
EqualElementsHolder sensorKey(const Sensor& sensor)
{
    EqualElementsHolder key = baseKey(sensor);
    std::vector<ElementPtr> related;
    for (const auto& a : sensor.RelatedElements().toVector())
        related.push_back(a);
    key.AddRelatedElements(related);
    return key;
}

EqualElementsHolder sensorKeyWithChildren(const Sensor& sensor, bool withZones)
{
    EqualElementsHolder key = sensorKey(sensor);
    std::vector<std::shared_ptr<Zone>> zones;
    if (withZones)
        for (const auto& z : sensor.Zones())
            zones.push_back(z);
    key.Zones = zones;
    for (const auto& child : sensor.Children())
        if (const auto s = std::dynamic_pointer_cast<Sensor>(child)) {
            EqualElementsHolder childKey = sensorKey(*s);
            childKey.Zones = zones;
            key.Children.push_back(std::move(childKey));
        }
    return key;
}

// Every sensor and sensor child of the export that triggers the actuator.
std::vector<ElementPtr> triggering(const PlanElement& actuator, const ElementAggregation::TriggeredBy& triggers)
{
    const auto it = triggers.find(&actuator);
    return it == triggers.end() ? std::vector<ElementPtr>{} : it->second;
}

EqualElementsHolder actuatorKey(const std::shared_ptr<Actor>& actuator, const ElementAggregation::TriggeredBy& sensors,
                                bool withFloors)
{
    EqualElementsHolder key = baseKey(*actuator);
    if (withFloors)
        for (const auto& f : actuator->GetFloors())
            key.Floors.push_back(f);
    key.AddRelatedElements(triggering(*actuator, sensors));
    for (const auto& child : actuator->Children())
        if (std::dynamic_pointer_cast<Actor>(child)) {
            EqualElementsHolder childKey = baseKey(*child);
            childKey.AddRelatedElements(triggering(*child, sensors));
            key.Children.push_back(std::move(childKey));
        }
    return key;
}

} // namespace

ElementAggregation::TriggeredBy ElementAggregation::TriggersOf(const std::vector<SensorPtr>& sensors)
{
    TriggeredBy triggers;
    for (const auto& s : sensors)
        for (const auto& e : s->SelfAndChildren())
            // Only sensors trigger.
            if (const auto sensor = std::dynamic_pointer_cast<Sensor>(e))
                for (const auto& actuator : sensor->RelatedElements().toVector())
                    triggers[actuator.get()].push_back(e);
    return triggers;
}

EqualElementsHolder ElementAggregation::GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(const SensorPtr& sensor)
{
    return sensorKeyWithChildren(*sensor, false);
}

EqualElementsHolder ElementAggregation::GroupSensorsBySameElementTypeSameAlarmStateSameRelatedElementsSameFloor(
    const SensorPtr& sensor)
{
    EqualElementsHolder key = sensorKeyWithChildren(*sensor, false);
    for (const auto& f : sensor->GetFloors())
        key.Floors.push_back(f);
    return key;
}

EqualElementsHolder ElementAggregation::GroupSensorBySameTypeSameZoneSameAlarmStateSameRelatedElements(
    const SensorPtr& sensor)
{
    return sensorKeyWithChildren(*sensor, true);
}

EqualElementsHolder ElementAggregation::GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(
    const ActorPtr& actuator, const std::vector<SensorPtr>& sensors)
{
    return actuatorKey(actuator, TriggersOf(sensors), false);
}

EqualElementsHolder ElementAggregation::GroupActuatorsBySameTypeSameAlarmStateSameRelatedElements(
    const ActorPtr& actuator, const TriggeredBy& triggers)
{
    return actuatorKey(actuator, triggers, false);
}

EqualElementsHolder ElementAggregation::GroupActuatorBySameTypeSameAlarmStateSameFloorSameRelatedElements(
    const ActorPtr& actuator, const std::vector<SensorPtr>& sensors)
{
    return actuatorKey(actuator, TriggersOf(sensors), true);
}

EqualElementsHolder ElementAggregation::GroupActuatorBySameTypeSameAlarmStateSameFloorSameRelatedElements(
    const ActorPtr& actuator, const TriggeredBy& triggers)
{
    return actuatorKey(actuator, triggers, true);
}

} // namespace vanrik
