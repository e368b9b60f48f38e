#pragma once

#include "utility/Signal.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vanrik {

class Floor;
class IElementRepository;
class PlanElement;

// How many top-level elements lie on each floor, kept from the element repository's change events: an element
// added, removed or moved between floors costs a look at that element's floors, never a pass over all elements.
class FloorElementCounts
{
public:
    explicit FloorElementCounts(std::shared_ptr<IElementRepository> elements);
    ~FloorElementCounts();
    FloorElementCounts(const FloorElementCounts&) = delete;
    FloorElementCounts& operator=(const FloorElementCounts&) = delete;

    int Count(const Floor* floor) const;

    // After the count of a floor changed.
    Signal<const Floor*> CountChanged;

private:
    using Floors = std::vector<const Floor*>;
    static Floors floorsOf(const PlanElement& element);
    // Brings the element's entry to the floors it lies on now; an element that left the repository lies on none and
    // is forgotten.
    void settle(const PlanElement* element, Floors now, bool present, Floors& changed);
    void recountAll();
    void announce(const Floors& changed);

    std::shared_ptr<IElementRepository> m_elements;
    mutable std::mutex m_mutex;
    std::unordered_map<const PlanElement*, Floors> m_placed;
    std::unordered_map<const Floor*, int> m_counts;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
