#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "utility/NText.h"

namespace vanrik {

class Floor;
class PlanElement;
class PlanElementType;
class Zone;

// The equality key of elements that are alike: the elements they relate to (by id), their type, floors, zones,
// alarm state and one nested key per child. The canvas uses it with the related elements and children only, to
// find elements wired alike; the matrix exports group equal sensors and actuators by it.
class EqualElementsHolder
{
public:
    using ElementPtr = std::shared_ptr<PlanElement>;

    std::shared_ptr<PlanElementType> ElementType;
    std::vector<std::shared_ptr<Floor>> Floors;
    std::vector<std::shared_ptr<Zone>> Zones;
    NText AlarmState;
    NText AlarmStateAbbreviation;
    // One key per child element.
    std::vector<EqualElementsHolder> Children;
    // A unique key equals only itself.
    bool IsUnique = false;

    // Adds each element under its id; a later element of the same id takes the entry (the canvas builds keys of
    // elements that may not be stored yet).
    void AddRelatedElements(const std::vector<ElementPtr>& elements);
    const std::map<std::optional<qint64>, ElementPtr>& RelatedElements() const noexcept { return m_related; }

    // The hash of the type (1 without one), mixed with the alarm state and the related elements' ids where the
    // key has them, so equal keys hash alike.
    std::size_t GetHashCode() const noexcept;

    // Set equality of two sequences: repeats are not counted, but sequences of different lengths differ.
    template <typename T>
    static bool CompareEnumerable(const std::vector<T>& a, const std::vector<T>& b)
    {
        if (a.empty() && b.empty())
            return true;
        if (a.size() != b.size())
            return false;
        const auto containedIn = [](const std::vector<T>& from, const std::vector<T>& in) {
            return std::all_of(from.begin(), from.end(),
                               [&](const T& x) { return std::find(in.begin(), in.end(), x) != in.end(); });
        };
        return containedIn(a, b) && containedIn(b, a);
    }

    friend bool operator==(const EqualElementsHolder& a, const EqualElementsHolder& b);

private:
    std::map<std::optional<qint64>, ElementPtr> m_related;
};

} // namespace vanrik

template <>
struct std::hash<vanrik::EqualElementsHolder>
{
    std::size_t operator()(const vanrik::EqualElementsHolder& h) const noexcept { return h.GetHashCode(); }
};
