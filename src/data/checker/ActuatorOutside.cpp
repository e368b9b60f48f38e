#include "data/checker/ActuatorOutside.h"

#include "data/checker/CheckerTargets.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

ActuatorOutside::ActuatorOutside(std::shared_ptr<IProjectInfo> projectInfo, QString message, QString quilletMessage,
                                 std::shared_ptr<IZoneRepository> zoneRepo, std::shared_ptr<IElementRepository> elemRepo,
                                 std::shared_ptr<IFloorRepository> floorRepo)
    : m_projectInfo(std::move(projectInfo)), m_message(std::move(message)), m_quilletMessage(std::move(quilletMessage)),
      m_zoneRepo(std::move(zoneRepo)), m_elemRepo(std::move(elemRepo)), m_floorRepo(std::move(floorRepo))
{
    if (!m_zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    if (!m_floorRepo)
        throw ArgumentNullError(QStringLiteral("floorRepo"));
}

std::vector<ProjectCheckFinding> ActuatorOutside::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    const QString& message = s.inQuilletMode ? m_quilletMessage : m_message;
    for (const int index : s.actuators) {
        const auto& e = s.elements[std::size_t(index)];
        if (!e.inDrawer && !e.isOutside && e.zones.empty())
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, {}, e.floors, message));
    }
    return findings;
}

QString ActuatorOutside::ActionName() const
{
    return Resources::Text(u"ActuatorOutside_ActionName");
}

void ActuatorOutside::FixRuleViolation(const IProjectError& error)
{
    MarkOutside(error);
}

void ActuatorOutside::MarkOutside(const IProjectError& error)
{
    const auto element = CheckerTargets::PlanElementOf(error);
    if (!element || !(std::dynamic_pointer_cast<Actor>(element) || std::dynamic_pointer_cast<Sensor>(element)))
        return;
    if (!element->IsOutside())
        element->setIsOutside(true);
}

} // namespace vanrik
