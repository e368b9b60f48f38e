#include "data/checker/ElementWithoutSystemRule.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "utility/Errors.h"

namespace vanrik {

ElementWithoutSystemRule::ElementWithoutSystemRule(std::shared_ptr<IElementRepository> elemRepo,
                                                   std::shared_ptr<IProjectRepository> projectRepo, QString message)
    : m_elemRepo(std::move(elemRepo)), m_projectRepo(std::move(projectRepo)), m_message(std::move(message))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
}

std::vector<ProjectCheckFinding> ElementWithoutSystemRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    if (!s.hasProject || !s.systemsRuleEnabled)
        return findings;
    for (const int index : s.topLevel) {
        const auto& e = s.elements[std::size_t(index)];
        if (!e.hasMainSystem)
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, e.zones, e.floors, m_message));
    }
    return findings;
}

} // namespace vanrik
