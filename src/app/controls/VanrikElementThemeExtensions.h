#pragma once

#include "app/converters/ElementTheme.h"

namespace vanrik {

// The colour scheme an embedded web view asks its pages for: 0 automatic, 1 light, 2 dark.
class VanrikElementThemeExtensions
{
public:
    static int ToWebView2ColorScheme(ElementTheme theme)
    {
        switch (theme) {
        case ElementTheme::Light: return 1;
        case ElementTheme::Dark: return 2;
        default: return 0;
        }
    }
};

} // namespace vanrik
