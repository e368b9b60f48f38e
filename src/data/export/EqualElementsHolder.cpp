#include "data/export/EqualElementsHolder.h"

#include "data/model/PlanElement.h"
#include "utility/NText.h"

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
    return ElementType ? std::hash<PlanElementType*>()(ElementType.get()) : 1;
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
