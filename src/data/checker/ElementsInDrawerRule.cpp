#include "data/checker/ElementsInDrawerRule.h"

#include "data/checker/CheckerTargets.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <QLocale>

namespace vanrik {

ElementsInDrawerRule::ElementsInDrawerRule(std::shared_ptr<IFloorRepository> floorRepo,
                                           std::shared_ptr<IElementRepository> elemRepo)
    : m_floorRepo(std::move(floorRepo)), m_elemRepo(std::move(elemRepo))
{
    if (!m_floorRepo)
        throw ArgumentNullError(QStringLiteral("floorRepo"));
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    Prepare();
}

void ElementsInDrawerRule::Prepare()
{
    m_message = Resources::Text(u"ElementsInDrawerRule_Message");
    m_messageOne = Resources::Text(u"ElementsInDrawerRule_MessageOne");
    // Taken here: the rule runs on a worker, the interface culture is the user-interface thread's.
    m_culture = QLocale();
}

std::vector<ProjectCheckFinding> ElementsInDrawerRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    if (!s.drawer || s.elementsInDrawer <= 0)
        return findings;
    const QString& message = s.elementsInDrawer == 1 ? m_messageOne : m_message;
    auto finding = ProjectCheckFinding::ForFloor(s.drawer, CheckerTargets::Fill(message, m_culture.toString(s.elementsInDrawer)));
    finding.level = IssueLevel::Information;
    findings.push_back(std::move(finding));
    return findings;
}

} // namespace vanrik
