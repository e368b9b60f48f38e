#include "data/checker/ProjectInformationRule.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

ProjectInformationRule::ProjectInformationRule(std::shared_ptr<IProjectRepository> p) : m_projectRepo(std::move(p))
{
    if (!m_projectRepo)
        throw ArgumentNullError(QStringLiteral("p"));
    Prepare();
}

void ProjectInformationRule::Prepare()
{
    m_message = Resources::Text(u"ProjectInformation_Message");
}

std::vector<ProjectCheckFinding> ProjectInformationRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    // Blanks count: a name of three blanks is long enough.
    if (s.hasProject && (!s.objectName || s.objectName->size() <= 2))
        findings.push_back(ProjectCheckFinding::ForElement(nullptr, {}, {}, m_message));
    return findings;
}

} // namespace vanrik
