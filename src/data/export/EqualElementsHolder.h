#pragma once

#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class PlanElement;

// The equality key of a group of elements wired alike: which elements they relate to (by id), plus one nested
// key per child alarm state. Two keys are equal when they name the same elements and every nested key of one
// side has an equal on the other side, both ways.
class EqualElementsHolder
{
public:
    using ElementPtr = std::shared_ptr<PlanElement>;

    void AddRelatedElements(const std::vector<ElementPtr>& elements);
    const std::map<std::optional<qint64>, ElementPtr>& RelatedElements() const noexcept { return m_related; }

    // Appended to by the caller.
    std::vector<EqualElementsHolder> NestedHolders;

    friend bool operator==(const EqualElementsHolder& a, const EqualElementsHolder& b);

private:
    std::map<std::optional<qint64>, ElementPtr> m_related;
};

} // namespace vanrik
