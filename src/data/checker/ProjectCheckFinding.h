#pragma once

#include "data/checker/IssueLevel.h"

#include <QString>
#include <memory>
#include <vector>

namespace vanrik {

class Floor;
class PlanElement;
class VanrikSystem;
class Zone;

// What a rule found, as plain data made on a worker thread; the checker turns it into a finding object on the
// user-interface thread. The pointers only name the targets.
struct ProjectCheckFinding
{
    enum class Kind { Element, Floor, System, Zone };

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

    static ProjectCheckFinding ForElement(std::shared_ptr<PlanElement> element, std::vector<std::shared_ptr<Zone>> zones,
                                          std::vector<std::shared_ptr<Floor>> floors, QString message,
                                          std::shared_ptr<PlanElement> child = nullptr)
    {
        ProjectCheckFinding f;
        f.kind = Kind::Element;
        f.element = std::move(element);
        f.zones = std::move(zones);
        f.floors = std::move(floors);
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
