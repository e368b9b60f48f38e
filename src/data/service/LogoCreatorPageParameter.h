#pragma once

#include "data/model/IconMetaData.h"
#include "data/model/VanrikImage.h"

#include <optional>

namespace vanrik {

// The hand-over to the logo creator: the settings it starts from and, once the planner saved there, the image it
// made with its settings. The editor keeps the holder (shared) and reads it when the creator goes back.
struct LogoCreatorPageParameter
{
    std::optional<IconMetaData> IncomingIconMetaData;
    VanrikImagePtr ResultImage;
    std::optional<IconMetaData> ResultIconMetaData;
    bool Saved = false;
};

} // namespace vanrik
