#include "data/settings/UnpackagedAppSettingsEnvironment.h"

#include "platform/XdgPaths.h"

namespace vanrik {

QString UnpackagedAppSettingsEnvironment::GetLocalFolderPath()
{
    return XdgPaths::dataFolder();
}

} // namespace vanrik
