#pragma once

#include "utility/Guid.h"
#include "utility/NText.h"

#include <QtGlobal>
#include <optional>
#include <vector>

namespace vanrik {

class PlanElement;

// A sensor or an actuator in the JSON export: identifiers and the columns of the control matrix as texts. The
// comments name the JSON keys that differ from the member names.
struct PlanElementDTO
{
    NText Name;
    Guid TypeIdentifier;
    // Left out when null.
    std::optional<Guid> ExportId;
    // Left out when null.
    std::optional<qint64> VanrikSystemId;
    // "Geschoss"
    NText Floors;
    // "Anlage"
    NText VanrikSystem;
    // "Auslösebereich"
    NText Zones;
    // "Typbezeichnung"
    NText TypeName;
    // "Alarmzustand"
    NText AlarmState;
    // "Übertragungsweg"
    NText ConnectedByWiringTyp;
    NText Location;
    NText SpecialVerificationProperties;
    // "Aufschaltung"
    NText ConnectedBy;
    // "Aufschaltungsdetails"
    NText ConnectionDetails;
    std::optional<std::vector<Guid>> Children = std::vector<Guid>();
    // "Melderart", left out when null (actuators).
    NText DetectorType;
    // Left out when null (actuators).
    std::optional<std::vector<Guid>> RelatedElements;

    PlanElementDTO() = default;
    // Reads the element once; with `children` the children's export identifiers are listed.
    explicit PlanElementDTO(const PlanElement& e, bool children = false);
};

} // namespace vanrik
