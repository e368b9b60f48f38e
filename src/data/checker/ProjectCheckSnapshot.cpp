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

#include <QHash>
#include <utility>

namespace vanrik {

// Reads the elements into the snapshot. Lists are first collected as ranges of the snapshot's storage blocks and
// turned into spans once every block has its final size.
class ProjectCheckSnapshot::Builder
{
public:
    Builder(ProjectCheckSnapshot& snapshot, const Floor* drawer, std::size_t expected) : m_s(snapshot), m_drawer(drawer)
    {
        m_index.reserve(qsizetype(expected));
        m_ranges.reserve(expected);
        m_s.m_indexes.reserve(expected * 4);
        m_s.m_zones.reserve(expected);
        m_s.m_floors.reserve(expected);
    }

    template <typename T>
    int indexOf(const std::shared_ptr<T>& element)
    {
        const PlanElement* key = element.get();
        if (const auto it = m_index.constFind(key); it != m_index.cend())
            return *it;
        const int index = int(m_s.elements.size());
        m_index.insert(key, index);
        m_s.elements.emplace_back().ptr = element;
        m_ranges.emplace_back();
        return index;
    }

    void fill(int index)
    {
        // Copy the pointer: filling may add elements and move the vector.
        const std::shared_ptr<PlanElement> element = m_s.elements[std::size_t(index)].ptr;
        const auto* sensor = dynamic_cast<const Sensor*>(element.get());
        const auto* actor = sensor ? nullptr : dynamic_cast<const Actor*>(element.get());

        // Everything that may append elements comes first; the element is written afterwards.
        Ranges ranges;
        int parent = -1;
        if (const auto p = element->Parent())
            parent = indexOf(p);
        ranges.children.first = m_s.m_indexes.size();
        for (const auto& child : element->Children())
            if (child)
                m_s.m_indexes.push_back(indexOf(child));
        ranges.children.second = m_s.m_indexes.size();
        ranges.triggers.first = m_s.m_indexes.size();
        if (sensor)
            for (const auto& triggered : sensor->RelatedElements().GetEnumerator())
                if (triggered)
                    m_s.m_indexes.push_back(indexOf(triggered));
        ranges.triggers.second = m_s.m_indexes.size();
        ranges.zones.first = m_s.m_zones.size();
        for (const auto& zone : element->Zones().items())
            m_s.m_zones.push_back(zone);
        ranges.zones.second = m_s.m_zones.size();
        ranges.floors.first = m_s.m_floors.size();
        for (auto& floor : element->GetFloors())
            m_s.m_floors.push_back(std::move(floor));
        ranges.floors.second = m_s.m_floors.size();
        m_ranges[std::size_t(index)] = ranges;

        ProjectCheckSnapshot::Element& e = m_s.elements[std::size_t(index)];
        e.isSensor = sensor != nullptr;
        e.isActor = actor != nullptr;
        e.parent = parent;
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
        if (m_drawer)
            for (std::size_t f = ranges.floors.first; f < ranges.floors.second; ++f)
                if (m_s.m_floors[f].get() == m_drawer)
                    e.inDrawer = true;
        if (sensor) {
            e.detectorType = sensor->DetectorType();
            if (const auto sensorType = sensor->SensorType())
                e.typeDetectorType = sensorType->DetectorTyp();
        }
        if (actor)
            e.isAutonomous = actor->IsAutonomous();
    }

    // The storage blocks have their final size: the lists become views into them.
    void finish()
    {
        m_s.elementIndex = std::move(m_index);
        const auto span = [](const auto& block, const std::pair<std::size_t, std::size_t>& range) {
            return std::span(block.data() + range.first, range.second - range.first);
        };
        for (std::size_t i = 0; i < m_s.elements.size(); ++i) {
            ProjectCheckSnapshot::Element& e = m_s.elements[i];
            const Ranges& r = m_ranges[i];
            e.children = span(m_s.m_indexes, r.children);
            e.triggers = span(m_s.m_indexes, r.triggers);
            e.zones = span(m_s.m_zones, r.zones);
            e.floors = span(m_s.m_floors, r.floors);
        }
    }

private:
    struct Ranges
    {
        std::pair<std::size_t, std::size_t> children, triggers, zones, floors;
    };

    ProjectCheckSnapshot& m_s;
    const Floor* m_drawer;
    QHash<const PlanElement*, int> m_index;
    std::vector<Ranges> m_ranges;
};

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
    if (sources.floors) {
        s.drawer = sources.floors->Drawer();
        for (const auto& floor : sources.floors->AllFloors())
            if (floor)
                s.floorNames.try_emplace(floor.get(), floor->ShortName());
        if (s.drawer)
            s.floorNames.try_emplace(s.drawer.get(), s.drawer->ShortName());
    }
    if (sources.zones) {
        for (const auto& zone : sources.zones->GetList(nullptr)) {
            if (!zone)
                continue;
            s.zones.push_back(ZoneEntry{zone, zone->Name(), zone->IsSensorless()});
            s.zoneNames.try_emplace(zone.get(), s.zones.back().name);
            s.zoneLongNames.try_emplace(zone.get(), zone->LongName());
        }
    }
    if (sources.tags) {
        for (const auto& tag : sources.tags->GetTags())
            if (auto system = std::dynamic_pointer_cast<VanrikSystem>(tag)) {
                s.systemNames.try_emplace(system.get(), system->BeautifulName());
                s.systems.push_back(SystemEntry{system, system->Name(), system->Category() != nullptr});
            }
    }
    if (!sources.elements)
        return snapshot;
    const IElementRepository& repository = *sources.elements;

    const auto topLevel = repository.GetList();
    s.elements.reserve(topLevel.size() + topLevel.size() / 4);
    Builder builder(s, s.drawer.get(), s.elements.capacity());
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
    builder.finish();
    for (const int index : s.topLevel) {
        const Element& e = s.elements[std::size_t(index)];
        // The elements the repository lists on the drawer are the top-level ones.
        if (e.inDrawer)
            ++s.elementsInDrawer;
        if (e.isSensor)
            s.sensors.push_back(index);
        else if (e.isActor)
            s.actuators.push_back(index);
    }
    return snapshot;
}

} // namespace vanrik
