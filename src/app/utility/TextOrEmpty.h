#pragma once

#include "utility/NText.h"

namespace vanrik {

// What a label or a cell shows for a text that may be null: null shows as empty.
inline QString textOrEmpty(const NText& value)
{
    return value.value_or(QString());
}

} // namespace vanrik
