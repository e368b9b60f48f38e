#include "data/checker/NameDuplicateZoneRule.h"

#include "data/checker/ProjectCheckSnapshot.h"
#include "utility/Errors.h"

#include <QHash>

namespace vanrik {

NameDuplicateZoneRule::NameDuplicateZoneRule(std::shared_ptr<IZoneRepository> zoneRepo, QString message)
    : m_zoneRepo(std::move(zoneRepo)), m_message(std::move(message))
{
    if (!m_zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
}

std::vector<ProjectCheckFinding> NameDuplicateZoneRule::Execute(const ProjectCheckSnapshot& s) const
{
    QHash<QString, int> counts;
    for (const auto& zone : s.zones)
        ++counts[zone.name];
    std::vector<ProjectCheckFinding> findings;
    for (const auto& zone : s.zones)
        if (counts.value(zone.name) > 1)
            findings.push_back(ProjectCheckFinding::ForZone(zone.ptr, m_message));
    return findings;
}

} // namespace vanrik
