#pragma once

#include "utility/DateTimeOffset.h"

#include <QString>

namespace vanrik {

// One recently opened project, as the settings database keeps it.
struct RecentProjectEntry
{
    QString Path;
    DateTimeOffset Opened; // offset zero
    bool WasOpen = false;
};

} // namespace vanrik
