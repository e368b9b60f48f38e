#pragma once

#include "data/settings/IAppSettingsEnvironment.h"

namespace vanrik {

// The four operations on top of one folder.
class AppSettingsEnvironmentBase : public IAppSettingsEnvironment
{
public:
    QString GetSettingsDatabasePath() override;
    QString GetCacheDatabasePath() override;
    std::optional<QByteArray> ReadLegacyJson() override;
    void ArchiveImportedLegacyJson() override;

protected:
    virtual QString GetLocalFolderPath() = 0;

private:
    QString legacyPath();
};

} // namespace vanrik
