#pragma once

#include <QString>

namespace vanrik {

// Navigation parameter. Opens floor editing on "floor" or "schema" (anything but "schema" is the floor page).
struct FloorEditingPageParameter
{
    QString InitialSubPage;
};

} // namespace vanrik
