#include "data/viewmodel/lists/ListZoneVM.h"

#include "data/model/Floor.h"
#include "data/model/Zone.h"
#include "utility/LinqExtensions.h"

#include <algorithm>

namespace vanrik {

ListZoneVM::ListZoneVM(std::shared_ptr<Zone> zone) : m_zone(std::move(zone)) {}

NText ListZoneVM::FloorDescription() const
{
    if (!m_zone || m_zone->IsOnNoFloor())
        return std::nullopt;
    auto floors = m_zone->GetFloors();
    std::stable_sort(floors.begin(), floors.end(), [](const auto& a, const auto& b) {
        return (a ? a->SortIndex() : 0) > (b ? b->SortIndex() : 0);
    });
    QStringList names;
    for (const auto& floor : floors)
        names << (floor ? floor->ShortName() : QString());
    return LinqExtensions::CommaAggregate(names);
}

} // namespace vanrik
