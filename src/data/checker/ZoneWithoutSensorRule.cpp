#include "data/checker/ZoneWithoutSensorRule.h"

#include "data/checker/CheckerTargets.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/model/Zone.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <unordered_set>

namespace vanrik {

ZoneWithoutSensorRule::ZoneWithoutSensorRule(std::shared_ptr<IZoneRepository> zoneRepo,
                                             std::shared_ptr<IElementRepository> elemRepo)
    : m_zoneRepo(std::move(zoneRepo)), m_elemRepo(std::move(elemRepo))
{
    if (!m_zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    Prepare();
}

void ZoneWithoutSensorRule::Prepare()
{
    m_message = Resources::Text(u"ZoneWithoutSensor_Message");
}

std::vector<ProjectCheckFinding> ZoneWithoutSensorRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::unordered_set<const Zone*> withSensor;
    for (const int index : s.sensors)
        for (const auto& zone : s.elements[std::size_t(index)].zones)
            withSensor.insert(zone.get());
    std::vector<ProjectCheckFinding> findings;
    for (const auto& zone : s.zones)
        if (!withSensor.contains(zone.ptr.get()) && !zone.isSensorless)
            findings.push_back(ProjectCheckFinding::ForZone(zone.ptr, m_message));
    return findings;
}

QString ZoneWithoutSensorRule::ActionName() const
{
    return Resources::Text(u"ZoneWithoutSensorRule_ActionName");
}

void ZoneWithoutSensorRule::FixRuleViolation(const IProjectError& error)
{
    if (const auto zone = CheckerTargets::ZoneOf(error))
        zone->SetIsSensorless(true);
}

} // namespace vanrik
