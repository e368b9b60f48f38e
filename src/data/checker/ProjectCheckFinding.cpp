#include "data/checker/ProjectCheckFinding.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "data/model/Floor.h"
#include "data/model/Zone.h"

#include <QHash>
#include <functional>

namespace vanrik {

namespace {

// The names joined as a finding shows them; false when one is missing from the table.
template <typename T, typename Name>
bool joinNames(const std::vector<std::shared_ptr<T>>& items, const Name& nameOf, QString& joined)
{
    joined.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            joined += QStringLiteral(", ");
        if (!items[i])
            continue;
        const QString* name = nameOf(items[i].get());
        if (!name)
            return false;
        joined += name->trimmed();
    }
    return true;
}

template <typename T>
const QString* lookUp(const std::unordered_map<const T*, QString>& table, const T* item)
{
    const auto it = table.find(item);
    return it == table.end() ? nullptr : &it->second;
}

const void* targetOf(const ProjectCheckFinding& f)
{
    switch (f.kind) {
    case ProjectCheckFinding::Kind::Element:
        return f.element.get();
    case ProjectCheckFinding::Kind::Floor:
        return f.floor.get();
    case ProjectCheckFinding::Kind::System:
        return f.system.get();
    case ProjectCheckFinding::Kind::Zone:
        return f.zone.get();
    }
    return nullptr;
}

void fillKeyFromNames(ProjectCheckFinding& f, int ruleId)
{
    ProjectCheckFinding::Key& k = f.key;
    k.kind = f.kind;
    k.ruleId = ruleId;
    k.level = f.level;
    k.message = f.message;
    k.target = targetOf(f);
    k.child = f.kind == ProjectCheckFinding::Kind::Element ? f.childElement.get() : nullptr;
    k.zoneNames = f.zoneNames;
    k.floorNames = f.floorNames;
    std::size_t seed = 0;
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::size_t(k.kind));
    mix(std::hash<int>()(k.ruleId));
    mix(std::size_t(k.level));
    mix(qHash(k.message));
    mix(std::hash<const void*>()(k.target));
    mix(std::hash<const void*>()(k.child));
    mix(qHash(k.zoneNames));
    mix(qHash(k.floorNames));
    k.hash = seed;
}

} // namespace

bool ProjectCheckFinding::FillKey(const ProjectCheckSnapshot& snapshot, int ruleId)
{
    if (kind == Kind::Element) {
        const auto zoneName = [&](const Zone* z) { return lookUp(snapshot.zoneNames, z); };
        const auto floorName = [&](const Floor* fl) { return lookUp(snapshot.floorNames, fl); };
        if (!joinNames(zones, zoneName, zoneNames) || !joinNames(floors, floorName, floorNames))
            return false;
    }
    fillKeyFromNames(*this, ruleId);
    return true;
}

bool ProjectCheckFinding::FillOrder(const ProjectCheckSnapshot& snapshot)
{
    const QString* name = nullptr;
    switch (kind) {
    case Kind::Element:
        if (!element) {
            order = message;
            return true;
        }
        if (const auto it = snapshot.elementIndex.constFind(element.get()); it != snapshot.elementIndex.cend()) {
            order = message + snapshot.elements[std::size_t(*it)].number.value_or(QString());
            return true;
        }
        return false;
    case Kind::Floor:
        name = floor ? lookUp(snapshot.floorNames, static_cast<const Floor*>(floor.get())) : nullptr;
        break;
    case Kind::System:
        name = system ? lookUp(snapshot.systemNames, static_cast<const VanrikSystem*>(system.get())) : nullptr;
        break;
    case Kind::Zone:
        name = zone ? lookUp(snapshot.zoneLongNames, static_cast<const Zone*>(zone.get())) : nullptr;
        break;
    }
    if (!name)
        return false;
    order = message + *name;
    return true;
}

void ProjectCheckFinding::FillKeyFromLiveNames(int ruleId)
{
    if (kind == Kind::Element) {
        // The names live in the entities; the pointers stay valid while the call reads them.
        QString zoneName, floorName;
        const auto zoneNameOf = [&zoneName](const Zone* z) {
            zoneName = z->Name();
            return &zoneName;
        };
        const auto floorNameOf = [&floorName](const Floor* fl) {
            floorName = fl->ShortName();
            return &floorName;
        };
        joinNames(zones, zoneNameOf, zoneNames);
        joinNames(floors, floorNameOf, floorNames);
    }
    fillKeyFromNames(*this, ruleId);
}

} // namespace vanrik
