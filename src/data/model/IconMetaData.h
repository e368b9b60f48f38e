#pragma once

#include "data/model/VanrikColor.h"
#include "data/model/VanrikImage.h"
#include "utility/NText.h"

#include <optional>

namespace vanrik {

// The settings with which the logo creator made an element type's icon, kept so the icon can be edited again.
struct IconMetaData
{
    NText LogoText;
    bool ReColorImage = false;
    bool InvertColor = false;
    int Threshold = 0;
    bool RemoveBackground = false;
    std::optional<bool> ShowText;
    bool ShowPictogram = false;
    bool IsBorderLessImageEnabled = false;
    std::optional<VanrikColor> BorderColor;
    std::optional<VanrikColor> BackgroundColor;
    std::optional<VanrikColor> ForegroundColor;
    // The pictogram as it was picked, before the creator's filters.
    VanrikImagePtr OriginalPictogram;

    // The image compares by identity, like every VanrikImage.
    friend bool operator==(const IconMetaData&, const IconMetaData&) = default;
};

} // namespace vanrik
