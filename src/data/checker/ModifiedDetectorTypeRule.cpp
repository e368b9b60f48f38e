#include "data/checker/ModifiedDetectorTypeRule.h"

#include "data/checker/CheckerTargets.h"
#include "data/checker/ProjectCheckSnapshot.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

namespace vanrik {

ModifiedDetectorTypeRule::ModifiedDetectorTypeRule(QString message, std::shared_ptr<IElementRepository> elemRepo)
    : m_message(std::move(message)), m_elemRepo(std::move(elemRepo))
{
    if (!m_elemRepo)
        throw ArgumentNullError(QStringLiteral("elemRepo"));
}

std::vector<ProjectCheckFinding> ModifiedDetectorTypeRule::Execute(const ProjectCheckSnapshot& s) const
{
    std::vector<ProjectCheckFinding> findings;
    for (const int index : s.sensors) {
        const auto& e = s.elements[std::size_t(index)];
        if (e.detectorType != e.typeDetectorType)
            findings.push_back(ProjectCheckFinding::ForElement(e.ptr, {}, e.floors, m_message));
    }
    return findings;
}

QString ModifiedDetectorTypeRule::ActionName() const
{
    return Resources::Text(u"ModifiedDetectorTypeRule_ActionName");
}

void ModifiedDetectorTypeRule::FixRuleViolation(const IProjectError& error)
{
    const auto sensor = CheckerTargets::SensorOf(error);
    if (!sensor)
        return;
    if (const auto type = sensor->SensorType())
        sensor->setDetectorType(type->DetectorTyp());
}

} // namespace vanrik
