#pragma once

#include "data/model/VanrikColor.h"

#include <QString>

namespace vanrik {

// Plain-language colour names ("Dunkelblau" / "Dark blue") for the descriptions of zones. Names come from our
// own table of hues and shades, in the interface language; each colour is named once per process.
class WindowsColorDisplayNameProvider
{
public:
    static QString GetDisplayName(const VanrikColor& color);
    static QString GetDisplayNameCore(const VanrikColor& color, bool english);
};

} // namespace vanrik
