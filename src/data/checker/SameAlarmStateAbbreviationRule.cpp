#include "data/checker/SameAlarmStateAbbreviationRule.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "utility/Errors.h"

#include <QSet>

namespace vanrik {

SameAlarmStateAbbreviationRule::SameAlarmStateAbbreviationRule(QString message, std::shared_ptr<IElementRepository> elemRepo)
    : m_message(std::move(message)), m_elemRepo(std::move(elemRepo))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
}

std::vector<ProjectCheckFinding> SameAlarmStateAbbreviationRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.actuators) {
        const auto& e = s.elements[std::size_t(index)];
        if (e.children.empty())
            continue;
        // A missing abbreviation counts as the empty one.
        QSet<QString> seen{e.alarmStateAbbreviation};
        bool twice = false;
        for (const int child : e.children) {
            const QString& abbreviation = s.elements[std::size_t(child)].alarmStateAbbreviation;
            if (seen.contains(abbreviation)) {
                twice = true;
                break;
            }
            seen.insert(abbreviation);
        }
        if (twice)
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, e.zones, e.floors, m_message));
    }
    return findings;
}

} // namespace vanrik
