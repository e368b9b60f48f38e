#include "app/services/InstalledVersion.h"

#include "uicomponents/UnpackagedUpdaterService.h"

namespace vanrik {

Version InstalledVersion::Get()
{
    return UnpackagedUpdaterService::StaticGetInstalledVersion();
}

} // namespace vanrik
