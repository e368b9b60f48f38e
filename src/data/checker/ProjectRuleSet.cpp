#include "data/checker/ProjectRuleSet.h"

#include "data/checker/ActuatorOutside.h"
#include "data/checker/CategorylessSystem.h"
#include "data/checker/ConnectedAutonomousActuatorRule.h"
#include "data/checker/ElementPropertiesAlarmStateRule.h"
#include "data/checker/ElementPropertiesRule.h"
#include "data/checker/ElementWithoutSystemRule.h"
#include "data/checker/ElementsInDrawerRule.h"
#include "data/checker/ModifiedDetectorTypeRule.h"
#include "data/checker/NameDuplicateRule.h"
#include "data/checker/NameDuplicateZoneRule.h"
#include "data/checker/NoBMZ.h"
#include "data/checker/OrphanElementRule.h"
#include "data/checker/ProjectInformationRule.h"
#include "data/checker/SameAlarmStateAbbreviationRule.h"
#include "data/checker/SensorOutside.h"
#include "data/checker/ZoneWithoutSensorRule.h"
#include "data/strings/Resources.h"

namespace vanrik {

std::vector<std::shared_ptr<IProjectCheckerRules>> ProjectRuleSet::Create(const Services& s)
{
    const auto text = [](const char16_t* key) { return Resources::Text(QStringView(key)); };
    return {
        std::make_shared<OrphanElementRule>(s.elements, s.projectInfo),
        std::make_shared<ElementPropertiesRule>(text(u"ElementProperties_Message"), s.elements),
        std::make_shared<ElementPropertiesAlarmStateRule>(s.elements),
        std::make_shared<ActuatorOutside>(s.projectInfo, text(u"ActuatorOutside_Message"),
                                          text(u"ActuatorOutside_QuilletMessage"), s.zones, s.elements, s.floors),
        std::make_shared<ZoneWithoutSensorRule>(s.zones, s.elements),
        std::make_shared<ElementWithoutSystemRule>(s.elements, s.project, text(u"ElementWithoutSystem_Message")),
        std::make_shared<NameDuplicateRule>(s.zones, s.elements, text(u"NameDuplicateRule_Message")),
        std::make_shared<NameDuplicateZoneRule>(s.zones, text(u"NameDuplicateZoneRule_Message")),
        std::make_shared<NoBMZ>(s.elements, s.types, s.projectInfo, s.project),
        std::make_shared<ProjectInformationRule>(s.project),
        std::make_shared<SensorOutside>(s.types, s.elements, s.zones, s.floors),
        std::make_shared<ElementsInDrawerRule>(s.floors, s.elements),
        std::make_shared<SameAlarmStateAbbreviationRule>(text(u"SameAlarmStateAbbreviation_Message"), s.elements),
        std::make_shared<CategorylessSystem>(s.tags, text(u"CategorylessSystem_Message")),
        std::make_shared<ModifiedDetectorTypeRule>(text(u"ModifiedDetectorTypeRule_Message"), s.elements),
        std::make_shared<ConnectedAutonomousActuatorRule>(s.elements),
    };
}

} // namespace vanrik
