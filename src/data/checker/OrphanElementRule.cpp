#include "data/checker/OrphanElementRule.h"

#include "data/checker/CheckerTargets.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/model/Actor.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

OrphanElementRule::OrphanElementRule(std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IProjectInfo> projectInfo)
    : m_elemRepo(std::move(elemRepo)), m_projectInfo(std::move(projectInfo))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    Prepare();
}

void OrphanElementRule::Prepare()
{
    m_sensorMessage = Resources::Text(u"OrphanElementRule_Sensor_Message");
    m_actuatorMessage = Resources::Text(u"OrphanElementRule_Actuator_Message");
    m_quilletActuatorMessage = Resources::Text(u"OrphanElementRule_QuilletActuator_Message");
    m_alarmStateMessage = Resources::Text(u"OrphanElementRule_AlarmState_Message");
}

std::vector<ProjectCheckFinding> OrphanElementRule::Execute(const ProjectCheckSnapshot& s) const
{
    const auto& el = s.elements;
    std::vector<char> triggered(el.size(), 0);
    for (const int index : s.sensorsAndChildren) {
        const auto& sensor = el[std::size_t(index)];
        if (sensor.triggers.empty())
            continue;
        triggered[std::size_t(sensor.parent >= 0 ? sensor.parent : index)] = 1;
        for (const int actuator : sensor.triggers)
            triggered[std::size_t(actuator)] = 1;
    }

    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.sensors) {
        const auto& sensor = el[std::size_t(index)];
        if (!triggered[std::size_t(index)])
            findings.push_back(ProjectCheckFinding::ForElement(sensor.ptr, sensor.zones, sensor.floors, m_sensorMessage));
    }

    std::vector<char> wholly(el.size(), 0);
    for (const int index : s.actuatorsAndChildren) {
        const auto& candidate = el[std::size_t(index)];
        if (triggered[std::size_t(index)])
            continue;
        const bool isChild = candidate.parent >= 0;
        const bool autonomous = isChild ? el[std::size_t(candidate.parent)].isAutonomous : candidate.isAutonomous;
        if (autonomous)
            continue;
        if (!isChild && !candidate.children.empty()) {
            bool anyChildTriggered = false;
            for (const int child : candidate.children)
                anyChildTriggered = anyChildTriggered || triggered[std::size_t(child)];
            if (!anyChildTriggered)
                wholly[std::size_t(index)] = 1;
        }
        if (isChild && wholly[std::size_t(candidate.parent)])
            continue; // the parent's finding stands for it

        const auto& target = isChild ? el[std::size_t(candidate.parent)] : candidate;
        QString message;
        if (s.inQuilletMode)
            message = m_quilletActuatorMessage;
        else if (isChild || (!candidate.children.empty() && !wholly[std::size_t(index)]))
            message = CheckerTargets::Fill(m_alarmStateMessage, candidate.alarmState.value_or(QString()));
        else
            message = m_actuatorMessage;
        findings.push_back(ProjectCheckFinding::ForElement(target.ptr, target.zones, target.floors, message,
                                                           isChild ? candidate.ptr : nullptr));
    }
    return findings;
}

QString OrphanElementRule::ActionName() const
{
    return Resources::Text(u"OrphanElementRule_ActionName");
}

bool OrphanElementRule::RuleIsFixable(const IProjectError& error) const
{
    return CheckerTargets::ActorOf(error) != nullptr;
}

void OrphanElementRule::FixRuleViolation(const IProjectError& error)
{
    if (const auto actor = CheckerTargets::ActorOf(error))
        actor->setIsAutonomous(true);
}

} // namespace vanrik
