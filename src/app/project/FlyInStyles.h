#pragma once

#include <QString>

namespace vanrik {

// The looks of the fly-ins over the plan, as a style sheet that takes its colours from the palette.
class FlyInStyles
{
public:
    static QString StyleSheet();
};

} // namespace vanrik
