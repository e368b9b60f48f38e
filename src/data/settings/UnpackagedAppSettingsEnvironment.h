#pragma once

#include "data/settings/AppSettingsEnvironmentBase.h"

namespace vanrik {

// The per-user data folder, $XDG_DATA_HOME/vanrik (made when missing).
class UnpackagedAppSettingsEnvironment final : public AppSettingsEnvironmentBase
{
protected:
    QString GetLocalFolderPath() override;
};

} // namespace vanrik
