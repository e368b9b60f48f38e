#include "data/settings/AppSettingsEnvironmentBase.h"

#include "utility/Errors.h"

#include <QFile>

#include <cstdio>

namespace vanrik {

QString AppSettingsEnvironmentBase::GetSettingsDatabasePath()
{
    return GetLocalFolderPath() + QStringLiteral("/settings-dudaza.db");
}

QString AppSettingsEnvironmentBase::GetCacheDatabasePath()
{
    return GetLocalFolderPath() + QStringLiteral("/cache.db");
}

QString AppSettingsEnvironmentBase::legacyPath()
{
    return GetLocalFolderPath() + QStringLiteral("/settings-dudaza.json");
}

std::optional<QByteArray> AppSettingsEnvironmentBase::ReadLegacyJson()
{
    QFile file(legacyPath());
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Could not read %1: %2").arg(file.fileName(), file.errorString()));
    return file.readAll();
}

void AppSettingsEnvironmentBase::ArchiveImportedLegacyJson()
{
    const QString path = legacyPath();
    if (!QFile::exists(path))
        return;
    // rename() replaces an earlier ".migrated" file in one step.
    std::rename(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".migrated")).constData());
}

} // namespace vanrik
