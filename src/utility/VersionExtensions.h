#pragma once

#include "utility/Version.h"

namespace vanrik {

class VersionExtensions
{
public:
    // Four parts when the revision is set, else three when the build is set, else two:
    // 5.2.0.0 reads 5.2, 5.2.1.0 reads 5.2.1, 5.2.1.7 stays whole.
    static QString ToBeautifulString(const Version& version)
    {
        if (version.revision() > 0)
            return version.toString(4);
        if (version.build() > 0)
            return version.toString(3);
        return version.toString(2);
    }
};

} // namespace vanrik
