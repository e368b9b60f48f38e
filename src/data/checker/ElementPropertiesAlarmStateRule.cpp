#include "data/checker/ElementPropertiesAlarmStateRule.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

ElementPropertiesAlarmStateRule::ElementPropertiesAlarmStateRule(std::shared_ptr<IElementRepository> elemRepo)
    : m_elemRepo(std::move(elemRepo))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    Prepare();
}

void ElementPropertiesAlarmStateRule::Prepare()
{
    m_message = Resources::Text(u"ElementPropertiesAlarmStateRule_Message");
}

std::vector<ProjectCheckFinding> ElementPropertiesAlarmStateRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.actuators) {
        const auto& e = s.elements[std::size_t(index)];
        if (e.alarmStateEmpty)
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, {}, e.floors, m_message));
    }
    return findings;
}

} // namespace vanrik
