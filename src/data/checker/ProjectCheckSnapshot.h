#pragma once

#include "data/model/DetectorType.h"
#include "utility/Guid.h"
#include "utility/NText.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace vanrik {

class Floor;
class IElementRepository;
class IFloorRepository;
class IProjectInfo;
class IProjectRepository;
class ITagRepository;
class IZoneRepository;
class PlanElement;
class PlanElementType;
class VanrikSystem;
class Zone;

// The project as the rules see it: the values they read, copied on the user-interface thread at one moment and
// never changed afterwards, so rules may read it on any thread at once. Entity pointers are carried only to
// name the targets of findings; nothing reads through them off the user-interface thread.
class ProjectCheckSnapshot
{
public:
    struct Element
    {
        std::shared_ptr<PlanElement> ptr;
        bool isSensor = false;
        bool isActor = false;
        // Index of the parent element (alarm states), or -1.
        int parent = -1;
        std::span<const int> children;
        NText number;
        const PlanElementType* type = nullptr;
        Guid typeIdentifier;
        // Sensors: the element's detector type and its type's default.
        DetectorType detectorType = DetectorType::AM;
        DetectorType typeDetectorType = DetectorType::AM;
        bool locationInRoomEmpty = true;
        NText alarmState;
        bool alarmStateEmpty = true;
        QString alarmStateAbbreviation;
        bool isOutside = false;
        bool inDrawer = false;
        bool hasMainSystem = false;
        // Actuators: the element's own switch.
        bool isAutonomous = false;
        std::span<const std::shared_ptr<Zone>> zones;
        std::span<const std::shared_ptr<Floor>> floors;
        // Sensors: the actuators they trigger.
        std::span<const int> triggers;
    };

    struct ZoneEntry
    {
        std::shared_ptr<vanrik::Zone> ptr;
        QString name;
        bool isSensorless = false;
    };

    struct SystemEntry
    {
        std::shared_ptr<VanrikSystem> ptr;
        QString name;
        bool hasCategory = false;
    };

    struct Sources
    {
        std::shared_ptr<IElementRepository> elements;
        std::shared_ptr<IZoneRepository> zones;
        std::shared_ptr<IFloorRepository> floors;
        std::shared_ptr<ITagRepository> tags;
        std::shared_ptr<IProjectRepository> project;
        std::shared_ptr<IProjectInfo> projectInfo;
    };

    ProjectCheckSnapshot() = default;
    // The elements' lists point into the snapshot's own storage.
    ProjectCheckSnapshot(const ProjectCheckSnapshot&) = delete;
    ProjectCheckSnapshot& operator=(const ProjectCheckSnapshot&) = delete;

    // Reads the project; user-interface thread only.
    static std::shared_ptr<const ProjectCheckSnapshot> Take(const Sources& sources);

    // Top-level elements first in the repository's order, then the alarm states.
    std::vector<Element> elements;
    // Indexes into elements, in the repository's order.
    std::vector<int> topLevel;
    std::vector<int> sensors;
    std::vector<int> actuators;
    // Top-level ones first, then the children.
    std::vector<int> sensorsAndChildren;
    std::vector<int> actuatorsAndChildren;
    // The zones that are not deleted.
    std::vector<ZoneEntry> zones;
    std::vector<SystemEntry> systems;
    // The names of the zones and floors by identity, as they stand, for the texts of findings.
    std::unordered_map<const vanrik::Zone*, QString> zoneNames;
    std::unordered_map<const Floor*, QString> floorNames;
    // The names findings show for their targets, by identity, so findings can be put in order on a worker: the
    // zones' long names and the systems' names as shown; an element's is its number.
    std::unordered_map<const vanrik::Zone*, QString> zoneLongNames;
    std::unordered_map<const VanrikSystem*, QString> systemNames;
    // The index into elements of every element, by identity.
    QHash<const PlanElement*, int> elementIndex;
    std::shared_ptr<Floor> drawer;
    int elementsInDrawer = 0;
    bool hasProject = false;
    NText objectName;
    bool systemsRuleEnabled = false;
    bool projectWithoutBMZ = false;
    bool inQuilletMode = false;

private:
    class Builder;

    // The storage of the elements' lists: one block each instead of a few small ones per element, which the
    // user-interface thread would have to make and free at every evaluation.
    std::vector<int> m_indexes;
    std::vector<std::shared_ptr<vanrik::Zone>> m_zones;
    std::vector<std::shared_ptr<Floor>> m_floors;
};

// Missing, empty or only white space (what trimming would remove).
inline bool isEmptyText(const NText& text)
{
    return !text || std::all_of(text->cbegin(), text->cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace vanrik
