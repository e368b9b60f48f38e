#include "data/export/EqualElementsHolder.h"

#include "data/model/PlanElement.h"

#include <algorithm>

namespace vanrik {

void EqualElementsHolder::AddRelatedElements(const std::vector<ElementPtr>& elements)
{
    for (const auto& e : elements)
        if (e)
            m_related[e->PlanElementId()] = e;
}

namespace {

bool everyHasEqualIn(const std::vector<EqualElementsHolder>& from, const std::vector<EqualElementsHolder>& in)
{
    return std::all_of(from.begin(), from.end(), [&](const EqualElementsHolder& h) {
        return std::find(in.begin(), in.end(), h) != in.end();
    });
}

} // namespace

bool operator==(const EqualElementsHolder& a, const EqualElementsHolder& b)
{
    if (&a == &b)
        return true;
    if (a.m_related.size() != b.m_related.size())
        return false;
    for (auto ia = a.m_related.begin(), ib = b.m_related.begin(); ia != a.m_related.end(); ++ia, ++ib)
        if (ia->first != ib->first)
            return false;
    if (a.NestedHolders.size() != b.NestedHolders.size())
        return false;
    return everyHasEqualIn(a.NestedHolders, b.NestedHolders) && everyHasEqualIn(b.NestedHolders, a.NestedHolders);
}

} // namespace vanrik
