#pragma once

#include "data/config/ElementTargetRegion.h"
#include "data/json/JsonTextEnum.h"
#include "data/model/DetectorType.h"
#include "data/model/PlanElementTypeAvailability.h"
#include "data/model/WiringType.h"

namespace vanrik {

// Member names of the enumerations a catalogue entry carries.
class ConfigEntryNames
{
public:
    static constexpr JsonTextEnum::Names<ElementTargetRegion> kTargetRegion[] = {
        {ElementTargetRegion::DeDeOrDeCH, u"DeDeOrDeCH"},
        {ElementTargetRegion::DeDe, u"DeDe"},
        {ElementTargetRegion::DeCh, u"DeCh"},
    };
    // The catalogue's own name for "every project" is "Always"; the entity's name is accepted too.
    static constexpr JsonTextEnum::Names<PlanElementTypeAvailability> kAvailability[] = {
        {PlanElementTypeAvailability::AllProjects, u"Always"},
        {PlanElementTypeAvailability::QuilletOnly, u"QuilletOnly"},
        {PlanElementTypeAvailability::NotInQuillet, u"NotInQuillet"},
        {PlanElementTypeAvailability::AllProjects, u"AllProjects"},
    };
    static constexpr JsonTextEnum::Names<WiringType> kWiring[] = {
        {WiringType::NotSpecified, u"NotSpecified"},
        {WiringType::UEW1, u"UEW1"},
        {WiringType::UEW2, u"UEW2"},
        {WiringType::UEW3, u"UEW3"},
    };
    static constexpr JsonTextEnum::Names<DetectorType> kDetector[] = {
        {DetectorType::AM, u"AM"}, {DetectorType::NAM, u"NAM"}, {DetectorType::RAS, u"RAS"},
        {DetectorType::BMA, u"BMA"}, {DetectorType::GA, u"GA"}, {DetectorType::Anlage, u"Anlage"},
    };
};

} // namespace vanrik
