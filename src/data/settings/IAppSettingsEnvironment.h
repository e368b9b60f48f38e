#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vanrik {

// Where the settings and cache databases and the legacy settings file live.
class IAppSettingsEnvironment
{
public:
    virtual ~IAppSettingsEnvironment() = default;
    virtual QString GetSettingsDatabasePath() = 0;
    virtual QString GetCacheDatabasePath() = 0;
    // The bytes of "settings-dudaza.json", or none when it does not exist; IOError when it cannot be read.
    virtual std::optional<QByteArray> ReadLegacyJson() = 0;
    // Renames the legacy file to "settings-dudaza.json.migrated" (replacing that file); failures are ignored.
    virtual void ArchiveImportedLegacyJson() = 0;
};

} // namespace vanrik
