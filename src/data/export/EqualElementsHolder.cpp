#include "data/export/EqualElementsHolder.h"

#include "data/model/PlanElement.h"
#include "utility/NText.h"

#include <QHashFunctions>
#include <functional>

namespace vanrik {

void EqualElementsHolder::AddRelatedElements(const std::vector<ElementPtr>& elements)
{
    for (const auto& e : elements)
        if (e)
            m_related[e->PlanElementId()] = e;
}

std::size_t EqualElementsHolder::GetHashCode() const noexcept
{
    // Equal keys share their type, their alarm state and the ids of their related elements (the map holds them in
    // order); a building's thousands of keys of a few types would otherwise share a few buckets.
    std::size_t seed = ElementType ? std::hash<PlanElementType*>()(ElementType.get()) : 1;
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    if (AlarmState)
        mix(qHash(*AlarmState));
    for (const auto& entry : m_related)
        mix(entry.first ? std::hash<qint64>()(*entry.first) : 0x51ed27);
    return seed;
}

bool operator==(const EqualElementsHolder& a, const EqualElementsHolder& b)
{
    if (&a == &b)
        return true;
    if (a.IsUnique || b.IsUnique || a.ElementType != b.ElementType || !ordinalEquals(a.AlarmState, b.AlarmState)
        || !ordinalEquals(a.AlarmStateAbbreviation, b.AlarmStateAbbreviation))
        return false;
    if (a.m_related.size() != b.m_related.size())
        return false;
    for (const auto& entry : a.m_related)
        if (!b.m_related.contains(entry.first))
            return false;
    return EqualElementsHolder::CompareEnumerable(a.Floors, b.Floors)
        && EqualElementsHolder::CompareEnumerable(a.Zones, b.Zones)
        && EqualElementsHolder::CompareEnumerable(a.Children, b.Children);
}

} // namespace vanrik
