#pragma once

#include "data/model/VanrikColor.h"

#include <optional>

namespace vanrik {

// Colours of a question's primary button; an absent colour keeps the style's own.
struct MessageBoxStyleOptions
{
    std::optional<VanrikColor> PrimaryButtonBackgroundColor;
    std::optional<VanrikColor> PrimaryButtonForegroundColor;

    bool operator==(const MessageBoxStyleOptions&) const = default;
};

} // namespace vanrik
