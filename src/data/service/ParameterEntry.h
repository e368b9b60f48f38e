#pragma once

#include "utility/NText.h"

#include <QString>

namespace vanrik {

// One query parameter of a statistics request; Encode: the value is form-encoded when written.
struct ParameterEntry
{
    QString Name;
    NText Value;
    bool Encode = false;

    friend bool operator==(const ParameterEntry&, const ParameterEntry&) = default;
};

} // namespace vanrik
