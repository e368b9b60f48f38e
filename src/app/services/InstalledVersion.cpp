#include "app/services/InstalledVersion.h"

#ifndef VANRIK_VERSION
#error "The build defines VANRIK_VERSION"
#endif

namespace vanrik {

Version InstalledVersion::Get()
{
    static const Version version = Version::parse(QStringLiteral(VANRIK_VERSION));
    return version;
}

} // namespace vanrik
