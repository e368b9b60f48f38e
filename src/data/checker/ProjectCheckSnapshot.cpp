#include "data/checker/ProjectCheckSnapshot.h"

#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/PlanElementType.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IProjectInfo.h"

#include <unordered_map>

namespace vanrik {

namespace {

class Builder
{
public:
    Builder(ProjectCheckSnapshot& snapshot, const Floor* drawer) : m_s(snapshot), m_drawer(drawer) {}

    int indexOf(const std::shared_ptr<PlanElement>& element)
    {
        auto [it, inserted] = m_index.try_emplace(element.get(), int(m_s.elements.size()));
        if (inserted) {
            m_s.elements.emplace_back();
            m_s.elements.back().ptr = element;
        }
        return it->second;
    }

    void fill(int index)
    {
        // Copy the pointer: filling may add elements and move the vector.
        const std::shared_ptr<PlanElement> element = m_s.elements[std::size_t(index)].ptr;
        ProjectCheckSnapshot::Element e;
        e.ptr = element;
        const auto* sensor = dynamic_cast<const Sensor*>(element.get());
        const auto* actor = sensor ? nullptr : dynamic_cast<const Actor*>(element.get());
        e.isSensor = sensor != nullptr;
        e.isActor = actor != nullptr;
        e.number = element->Number();
        const auto& type = element->ElementType();
        e.type = type.get();
        if (type)
            e.typeIdentifier = type->Identifier();
        e.locationInRoomEmpty = isEmptyText(element->LocationInRoom());
        e.alarmState = element->AlarmState();
        e.alarmStateEmpty = isEmptyText(e.alarmState);
        e.alarmStateAbbreviation = element->AlarmStateAbbreviation().value_or(QString());
        e.isOutside = element->IsOutside();
        e.hasMainSystem = element->MainSystem() != nullptr;
        const auto& zones = element->Zones().items();
        e.zones.assign(zones.begin(), zones.end());
        const QList<std::shared_ptr<Floor>> floors = element->GetFloors();
        e.floors.assign(floors.begin(), floors.end());
        for (const auto& floor : e.floors)
            if (floor.get() == m_drawer && m_drawer)
                e.inDrawer = true;
        if (sensor) {
            e.detectorType = sensor->DetectorType();
            if (const auto sensorType = sensor->SensorType())
                e.typeDetectorType = sensorType->DetectorTyp();
        }
        if (actor)
            e.isAutonomous = actor->IsAutonomous();
        if (const auto parent = element->Parent())
            e.parent = indexOf(parent);
        for (const auto& child : element->Children())
            if (child)
                e.children.push_back(indexOf(child));
        if (sensor)
            for (const auto& triggered : sensor->RelatedElements().toVector())
                if (triggered)
                    e.triggers.push_back(indexOf(triggered));
        m_s.elements[std::size_t(index)] = std::move(e);
    }

private:
    ProjectCheckSnapshot& m_s;
    const Floor* m_drawer;
    std::unordered_map<const PlanElement*, int> m_index;
};

} // namespace

std::shared_ptr<const ProjectCheckSnapshot> ProjectCheckSnapshot::Take(const Sources& sources)
{
    auto snapshot = std::make_shared<ProjectCheckSnapshot>();
    ProjectCheckSnapshot& s = *snapshot;
    if (sources.projectInfo)
        s.inQuilletMode = sources.projectInfo->InQuilletMode();
    if (sources.project) {
        if (const auto project = sources.project->Project()) {
            s.hasProject = true;
            s.objectName = project->ObjectName();
            s.systemsRuleEnabled = project->SystemsRuleEnabled();
            s.projectWithoutBMZ = project->ProjectWithoutBMZ();
        }
    }
    if (sources.floors)
        s.drawer = sources.floors->Drawer();
    if (sources.zones) {
        for (const auto& zone : sources.zones->GetList(nullptr))
            if (zone)
                s.zones.push_back(ZoneEntry{zone, zone->Name(), zone->IsSensorless()});
    }
    if (sources.tags) {
        for (const auto& tag : sources.tags->GetTags())
            if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag))
                s.systems.push_back(SystemEntry{system, system->Name(), system->Category() != nullptr});
    }
    if (!sources.elements)
        return snapshot;
    const IElementRepository& repository = *sources.elements;
    if (s.drawer)
        s.elementsInDrawer = int(repository.GetElementsOnFloor(s.drawer.get()).size());

    Builder builder(s, s.drawer.get());
    const auto topLevel = repository.GetList();
    s.elements.reserve(topLevel.size() + topLevel.size() / 4);
    for (const auto& element : topLevel)
        if (element)
            s.topLevel.push_back(builder.indexOf(element));
    const auto sensorsAndChildren = repository.GetSensorsAndChildSensors();
    for (const auto& sensor : sensorsAndChildren)
        if (sensor)
            s.sensorsAndChildren.push_back(builder.indexOf(sensor));
    const auto actuatorsAndChildren = repository.GetActuatorsAndChildActuators();
    for (const auto& actor : actuatorsAndChildren)
        if (actor)
            s.actuatorsAndChildren.push_back(builder.indexOf(actor));
    // Filling may meet elements the lists did not hold (children of children, triggered actuators of other
    // projects' copies); they are appended and filled in turn.
    for (std::size_t i = 0; i < s.elements.size(); ++i)
        builder.fill(int(i));
    for (const int index : s.topLevel) {
        const Element& e = s.elements[std::size_t(index)];
        if (e.isSensor)
            s.sensors.push_back(index);
        else if (e.isActor)
            s.actuators.push_back(index);
    }
    return snapshot;
}

} // namespace vanrik
