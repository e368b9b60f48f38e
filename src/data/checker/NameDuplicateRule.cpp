#include "data/checker/NameDuplicateRule.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "utility/Errors.h"

#include <QHash>
#include <unordered_map>

namespace vanrik {

namespace {

struct Key
{
    NText number;
    const PlanElementType* type;
    bool operator==(const Key&) const = default;
};

struct KeyHash
{
    std::size_t operator()(const Key& k) const
    {
        const std::size_t n = k.number ? qHash(*k.number) : 0x51ed27u;
        return n ^ (std::hash<const void*>()(k.type) * 31);
    }
};

} // namespace

NameDuplicateRule::NameDuplicateRule(std::shared_ptr<IZoneRepository> zoneRepo, std::shared_ptr<IElementRepository> elemRepo,
                                     QString message)
    : m_zoneRepo(std::move(zoneRepo)), m_elemRepo(std::move(elemRepo)), m_message(std::move(message))
{
    if (!m_zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
}

std::vector<ProjectCheckFinding> NameDuplicateRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::unordered_map<Key, int, KeyHash> counts;
    counts.reserve(s.topLevel.size());
    for (const int index : s.topLevel) {
        const auto& e = s.elements[std::size_t(index)];
        ++counts[Key{e.number, e.type}];
    }
    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.topLevel) {
        const auto& e = s.elements[std::size_t(index)];
        if (counts[Key{e.number, e.type}] > 1)
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, e.zones, e.floors, m_message));
    }
    return findings;
}

} // namespace vanrik
