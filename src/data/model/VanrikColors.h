#pragma once

#include "data/model/VanrikColor.h"

namespace vanrik {

// Named colours.
struct VanrikColors
{
    static constexpr VanrikColor White{255, 255, 255, 255};
    static constexpr VanrikColor Gray{193, 193, 193, 255};
};

} // namespace vanrik
