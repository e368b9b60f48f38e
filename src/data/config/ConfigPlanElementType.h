#pragma once

#include "data/config/ElementTargetRegion.h"
#include "data/model/PlanElementTypeAvailability.h"
#include "data/model/WiringType.h"
#include "utility/Guid.h"
#include "utility/NText.h"

#include <QString>

namespace vanrik {

class PlanElementType;

// The members both kinds of catalogue entry share; a value record.
class ConfigPlanElementType
{
public:
    NText IconPath;
    NText DefaultAlarmState;
    Guid Identifier;
    NText InfoText;
    NText Abbreviation;
    NText Name;
    WiringType DefaultConnectedByWiringType = WiringType::NotSpecified;
    int ConfigurationVersion = 0;
    bool AddedToProject = false;
    bool Hidden = false;
    bool Global = false;
    ElementTargetRegion TargetRegion = ElementTargetRegion::DeDeOrDeCH;
    PlanElementTypeAvailability Availability = PlanElementTypeAvailability::AllProjects;

    bool operator==(const ConfigPlanElementType& other) const;

protected:
    // The shared members in record form ("IconPath = x, ..."), for the kinds' text forms.
    QString memberText() const;
    // Copies the shared members into a new entity in the order the entity expects them.
    void fillBase(PlanElementType& type) const;
    void fillAvailability(PlanElementType& type) const;
};

} // namespace vanrik
