#pragma once

#include "data/model/VanrikColor.h"
#include "data/service/IColorDisplayNameProvider.h"

#include <QString>

namespace vanrik {

// Plain-language colour names ("Dunkelblau" / "Dark blue") for the descriptions of zones. Names come from our
// own table of hues and shades, in the interface language; each colour is named once per process and language.
class WindowsColorDisplayNameProvider final : public IColorDisplayNameProvider
{
public:
    // The one instance (the names are cached process-wide).
    static WindowsColorDisplayNameProvider& Instance();
    QString GetDisplayName(const VanrikColor& color) const override;
    static QString GetDisplayNameCore(const VanrikColor& color, bool english);
};

} // namespace vanrik
