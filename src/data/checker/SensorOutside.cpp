#include "data/checker/SensorOutside.h"

#include "data/checker/ActuatorOutside.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

const Guid SensorOutside::kExemptType1 = Guid::parse(QStringLiteral("96ef30f4-6be7-4dcf-bb7a-8815154d85c6"));
const Guid SensorOutside::kExemptType2 = Guid::parse(QStringLiteral("cf951310-14e0-41bf-9c58-0357617034c5"));

SensorOutside::SensorOutside(std::shared_ptr<IElementTypeRepository> elementTypeRepository,
                             std::shared_ptr<IElementRepository> elemRepo, std::shared_ptr<IZoneRepository> zoneRepo,
                             std::shared_ptr<IFloorRepository> floorRepo)
    : m_elementTypeRepository(std::move(elementTypeRepository)), m_elemRepo(std::move(elemRepo)),
      m_zoneRepo(std::move(zoneRepo)), m_floorRepo(std::move(floorRepo))
{
    if (!m_elementTypeRepository)
        throw ArgumentNullError(QStringLiteral("elementTypeRepository"));
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
    if (!m_zoneRepo)
        throw ArgumentNullError(QStringLiteral("zoneRepo"));
    if (!m_floorRepo)
        throw ArgumentNullError(QStringLiteral("floorRepo"));
    Prepare();
}

void SensorOutside::Prepare()
{
    m_message = Resources::Text(u"SensorOutside_Message");
}

std::vector<ProjectCheckFinding> SensorOutside::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.sensors) {
        const auto& e = s.elements[std::size_t(index)];
        // The exempt types are compared by identifier here, so a type restored after the rule was made counts.
        const bool exempt = e.typeIdentifier == kExemptType1 || e.typeIdentifier == kExemptType2;
        if (!e.isOutside && !exempt && !e.inDrawer && e.zones.empty())
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, {}, e.floors, m_message));
    }
    return findings;
}

QString SensorOutside::ActionName() const
{
    return Resources::Text(u"SensorOutside_ActionName");
}

void SensorOutside::FixRuleViolation(const IProjectError& error)
{
    ActuatorOutside::MarkOutside(error);
}

} // namespace vanrik
