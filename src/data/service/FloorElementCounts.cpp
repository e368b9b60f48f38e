#include "data/service/FloorElementCounts.h"

#include "data/model/Floor.h"
#include "data/model/PlanElement.h"
#include "data/repositories/IElementRepository.h"

#include <algorithm>

namespace vanrik {

FloorElementCounts::FloorElementCounts(std::shared_ptr<IElementRepository> elements) : m_elements(std::move(elements))
{
    if (!m_elements)
        return;
    m_connections.emplace_back(
        m_elements->Elements().CollectionChanged.connect([this](const CollectionChange<std::shared_ptr<PlanElement>>& change) {
            Floors changed;
            switch (change.action) {
            case CollectionChangeAction::Add:
                for (const auto& element : change.newItems)
                    if (element)
                        settle(element.get(), floorsOf(*element), true, changed);
                break;
            case CollectionChangeAction::Remove:
                for (const auto& element : change.oldItems)
                    if (element)
                        settle(element.get(), {}, false, changed);
                break;
            default:
                recountAll();
                return;
            }
            announce(changed);
        }));
    m_connections.emplace_back(m_elements->OnElementChanged().connect([this](const ElementChangedEventArgs& e) {
        if (!e.Element) {
            // The notice after a load names no element: everything may have moved.
            if (e.PropertyName.isEmpty())
                recountAll();
            return;
        }
        if (e.PropertyName != QLatin1String(PlanElement::PositionsProperty))
            return;
        Floors changed;
        {
            std::lock_guard guard(m_mutex);
            // Children and elements not yet in the repository are not counted; their add counts them.
            if (!m_placed.contains(e.Element.get()))
                return;
        }
        settle(e.Element.get(), floorsOf(*e.Element), true, changed);
        announce(changed);
    }));
    recountAll();
}

FloorElementCounts::~FloorElementCounts() = default;

int FloorElementCounts::Count(const Floor* floor) const
{
    std::lock_guard guard(m_mutex);
    const auto it = m_counts.find(floor);
    return it == m_counts.end() ? 0 : it->second;
}

FloorElementCounts::Floors FloorElementCounts::floorsOf(const PlanElement& element)
{
    Floors floors;
    for (const auto& floor : element.GetFloors())
        if (floor)
            floors.push_back(floor.get());
    return floors;
}

void FloorElementCounts::settle(const PlanElement* element, Floors now, bool present, Floors& changed)
{
    std::lock_guard guard(m_mutex);
    Floors before;
    if (auto it = m_placed.find(element); it != m_placed.end()) {
        before = std::move(it->second);
        if (present)
            it->second = now;
        else
            m_placed.erase(it);
    } else if (present) {
        m_placed.emplace(element, now);
    }
    const auto holds = [](const Floors& floors, const Floor* floor) {
        return std::find(floors.begin(), floors.end(), floor) != floors.end();
    };
    for (const Floor* floor : before) {
        if (holds(now, floor))
            continue;
        if (auto it = m_counts.find(floor); it != m_counts.end() && --it->second <= 0)
            m_counts.erase(it);
        changed.push_back(floor);
    }
    for (const Floor* floor : now) {
        if (holds(before, floor))
            continue;
        ++m_counts[floor];
        changed.push_back(floor);
    }
}

void FloorElementCounts::recountAll()
{
    std::unordered_map<const Floor*, int> before;
    {
        std::lock_guard guard(m_mutex);
        before = m_counts;
        m_placed.clear();
        m_counts.clear();
    }
    Floors changed;
    for (const auto& element : m_elements->GetList())
        if (element)
            settle(element.get(), floorsOf(*element), true, changed);
    changed.clear();
    {
        std::lock_guard guard(m_mutex);
        for (const auto& [floor, count] : before)
            if (const auto it = m_counts.find(floor); it == m_counts.end() || it->second != count)
                changed.push_back(floor);
        for (const auto& [floor, count] : m_counts)
            if (!before.contains(floor))
                changed.push_back(floor);
    }
    announce(changed);
}

void FloorElementCounts::announce(const Floors& changed)
{
    for (const Floor* floor : changed)
        CountChanged.emit(floor);
}

} // namespace vanrik
