#pragma once

#include "data/model/DetectorType.h"
#include "data/model/WiringType.h"
#include "utility/NText.h"

#include <QString>

namespace vanrik {

// The stored text forms of detector and wiring types (the catalogue's JSON).
class EnumExtensions
{
public:
    // "AM", "NAM", "RAS", "BMA", "GA", "Anlage"; "" for a number that names no member.
    static QString GetStringValue(DetectorType value);
    // Exact, case-sensitive; anything else (null included) gives AM.
    static DetectorType DetectorTypeFromString(const NText& text);
    // "NotSpecified", "UEW1", "UEW2", "UEW3"; "" for a number that names no member.
    static QString GetStringValue(WiringType value);
    // Exact, case-sensitive; anything else gives NotSpecified.
    static WiringType WiringTypeFromString(const NText& text);
};

} // namespace vanrik
