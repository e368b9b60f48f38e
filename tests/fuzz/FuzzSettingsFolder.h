#pragma once

// A settings folder of its own for one fuzz input: the settings and cache databases live in it, and no legacy file.

#include "data/settings/IAppSettingsEnvironment.h"

#include <QString>
#include <optional>

namespace vanrik::fuzz {

class FuzzSettingsFolder final : public IAppSettingsEnvironment
{
public:
    explicit FuzzSettingsFolder(QString path) : m_path(std::move(path)) {}
    QString GetSettingsDatabasePath() override { return m_path + QStringLiteral("/settings-dudaza.db"); }
    QString GetCacheDatabasePath() override { return m_path + QStringLiteral("/cache.db"); }
    std::optional<QByteArray> ReadLegacyJson() override { return std::nullopt; }
    void ArchiveImportedLegacyJson() override {}

private:
    QString m_path;
};

} // namespace vanrik::fuzz
