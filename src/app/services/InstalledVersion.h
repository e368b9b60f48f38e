#pragma once

#include "utility/Version.h"

namespace vanrik {

// The four-part version the build writes into the program.
class InstalledVersion
{
public:
    static Version Get();
};

} // namespace vanrik
