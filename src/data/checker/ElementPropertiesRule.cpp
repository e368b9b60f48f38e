#include "data/checker/ElementPropertiesRule.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "utility/Errors.h"

namespace vanrik {

ElementPropertiesRule::ElementPropertiesRule(QString message, std::shared_ptr<IElementRepository> elemRepo)
    : m_message(std::move(message)), m_elemRepo(std::move(elemRepo))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
}

std::vector<ProjectCheckFinding> ElementPropertiesRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.topLevel) {
        const auto& e = s.elements[std::size_t(index)];
        if (!e.isSensor && e.locationInRoomEmpty)
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, {}, e.floors, m_message));
    }
    return findings;
}

} // namespace vanrik
