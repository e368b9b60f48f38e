#include "data/checker/ConnectedAutonomousActuatorRule.h"

#include "data/checker/CheckerTargets.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/model/Actor.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

ConnectedAutonomousActuatorRule::ConnectedAutonomousActuatorRule(std::shared_ptr<IElementRepository> elemRepo)
    : m_elemRepo(std::move(elemRepo))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    Prepare();
}

void ConnectedAutonomousActuatorRule::Prepare()
{
    m_message = Resources::Text(u"ConnectedAutonomousActuatorRule_Message");
}

std::vector<ProjectCheckFinding> ConnectedAutonomousActuatorRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<char> triggered(s.elements.size(), 0);
    for (const int index : s.sensorsAndChildren)
        for (const int actuator : s.elements[std::size_t(index)].triggers)
            triggered[std::size_t(actuator)] = 1;
    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.actuators) {
        const auto& e = s.elements[std::size_t(index)];
        if (!e.isAutonomous)
            continue;
        bool connected = triggered[std::size_t(index)];
        for (const int child : e.children)
            connected = connected || triggered[std::size_t(child)];
        if (connected)
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, e.zones, e.floors, m_message));
    }
    return findings;
}

QString ConnectedAutonomousActuatorRule::ActionName() const
{
    return Resources::Text(u"ConnectedAutonomousActuatorRule_ActionName");
}

void ConnectedAutonomousActuatorRule::FixRuleViolation(const IProjectError& error)
{
    if (const auto actor = CheckerTargets::ActorOf(error))
        actor->setIsAutonomous(false);
}

} // namespace vanrik
