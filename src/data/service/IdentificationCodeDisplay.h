#pragma once

#include "utility/NText.h"

namespace vanrik {

// Whether a scanned or stored identification code may be shown on screen. A scan can deliver any payload
// (contact cards, network credentials, one-time-password secrets); only plain codes are shown.
class IdentificationCodeDisplay
{
public:
    // The trimmed code; none for a blank code, a known payload prefix (any letter case), text that is not
    // well-formed Unicode, or any line or paragraph separator, control, format or private-use character.
    static NText GetDisplayable(const NText& code);
};

} // namespace vanrik
