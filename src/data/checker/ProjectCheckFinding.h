#pragma once

#include "data/checker/IssueLevel.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace vanrik {

class Floor;
class PlanElement;
class ProjectCheckSnapshot;
class VanrikSystem;
class Zone;

// What a rule found, as plain data made on a worker thread; the checker turns it into a finding object on the
// user-interface thread. The pointers only name the targets.
struct ProjectCheckFinding
{
    enum class Kind { Element, Floor, System, Zone };

    // What makes two findings the same: kind, rule, level, message, target, alarm state and, for an element, the
    // names of its zones and floors as the finding shows them. The checker compares findings by it before it
    // makes any object, so a finding that stays is neither made again nor merged.
    struct Key
    {
        Kind kind = Kind::Element;
        int ruleId = 0;
        IssueLevel level = IssueLevel::Error;
        QString message;
        const void* target = nullptr;
        const void* child = nullptr;
        QString zoneNames;
        QString floorNames;
        std::size_t hash = 0;

        bool operator==(const Key& other) const
        {
            return hash == other.hash && kind == other.kind && ruleId == other.ruleId && level == other.level
                   && target == other.target && child == other.child && message == other.message
                   && zoneNames == other.zoneNames && floorNames == other.floorNames;
        }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const noexcept { return key.hash; }
    };

    Kind kind = Kind::Element;
    QString message;
    IssueLevel level = IssueLevel::Error;
    // Element kind: the element (none for a finding about the project), its zones and floors as the rule passes
    // them, and the alarm state the finding is really about.
    std::shared_ptr<PlanElement> element;
    std::vector<std::shared_ptr<Zone>> zones;
    std::vector<std::shared_ptr<Floor>> floors;
    std::shared_ptr<PlanElement> childElement;
    std::shared_ptr<Floor> floor;
    std::shared_ptr<VanrikSystem> system;
    std::shared_ptr<Zone> zone;
    // Element kind: the zones' and floors' names, trimmed and joined; filled in with the key.
    QString zoneNames;
    QString floorNames;
    Key key;
    // The text the list is ordered by: the message followed by the target's name as the finding shows it.
    QString order;

    // Fills in the names and the key from the snapshot the rule read (any thread). False when a zone or floor of
    // the finding is not in the snapshot's name tables; then FillKeyFromLiveNames must run on the user-interface
    // thread.
    bool FillKey(const ProjectCheckSnapshot& snapshot, int ruleId);
    // Reads the names from the zones and floors themselves; user-interface thread only.
    void FillKeyFromLiveNames(int ruleId);
    // Fills in the order from the snapshot the rule read (any thread); false when the target is not in it.
    bool FillOrder(const ProjectCheckSnapshot& snapshot);

    static ProjectCheckFinding ForElement(std::shared_ptr<PlanElement> element,
                                          std::span<const std::shared_ptr<Zone>> zones,
                                          std::span<const std::shared_ptr<Floor>> floors, QString message,
                                          std::shared_ptr<PlanElement> child = nullptr)
    {
        ProjectCheckFinding f;
        f.kind = Kind::Element;
        f.element = std::move(element);
        f.zones.assign(zones.begin(), zones.end());
        f.floors.assign(floors.begin(), floors.end());
        f.message = std::move(message);
        f.childElement = std::move(child);
        return f;
    }
    static ProjectCheckFinding ForFloor(std::shared_ptr<Floor> floor, QString message)
    {
        ProjectCheckFinding f;
        f.kind = Kind::Floor;
        f.floor = std::move(floor);
        f.message = std::move(message);
        return f;
    }
    static ProjectCheckFinding ForSystem(std::shared_ptr<VanrikSystem> system, QString message)
    {
        ProjectCheckFinding f;
        f.kind = Kind::System;
        f.system = std::move(system);
        f.message = std::move(message);
        return f;
    }
    static ProjectCheckFinding ForZone(std::shared_ptr<Zone> zone, QString message)
    {
        ProjectCheckFinding f;
        f.kind = Kind::Zone;
        f.zone = std::move(zone);
        f.message = std::move(message);
        return f;
    }
};

} // namespace vanrik
