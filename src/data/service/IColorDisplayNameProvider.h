#pragma once

#include "data/model/VanrikColor.h"

#include <QString>

namespace vanrik {

// Plain-language names of colours in the interface language, for the descriptions of zones.
class IColorDisplayNameProvider
{
public:
    virtual ~IColorDisplayNameProvider() = default;
    // The name, trimmed; may be empty when the colour has none.
    virtual QString GetDisplayName(const VanrikColor& color) const = 0;
};

} // namespace vanrik
