#include "data/checker/CategorylessSystem.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "utility/Errors.h"

namespace vanrik {

CategorylessSystem::CategorylessSystem(std::shared_ptr<ITagRepository> tagRepo, QString message)
    : m_tagRepo(std::move(tagRepo)), m_message(std::move(message))
{
    if (!m_tagRepo)
        throw ArgumentNullError(QStringLiteral("tagRepo"));
}

std::vector<ProjectCheckFinding> CategorylessSystem::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    for (const auto& system : s.systems)
        if (!system.name.contains(u'\\') && !system.hasCategory)
            findings.push_back(ProjectCheckFinding::ForSystem(system.ptr, m_message));
    return findings;
}

} // namespace vanrik
