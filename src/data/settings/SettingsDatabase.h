#pragma once

#include "data/settings/RecentProjectEntry.h"
#include "data/settings/SqliteStore.h"
#include "utility/NText.h"

#include <QMap>
#include <utility>
#include <vector>

namespace vanrik {

// "settings-dudaza.db": the Settings rows (key, text) and the five newest RecentProjects.
class SettingsDatabase final : public SqliteStore
{
public:
    static constexpr qint64 ApplicationId = 1448305762; // 'VSdb'
    static constexpr int SchemaVersion = 2;
    static constexpr int KeptRecentProjects = 5;

    struct SeedEntry
    {
        QString NormalizedPath;
        QString Path;
        qint64 OpenedTicks;
        bool WasOpen;
    };

    using SqliteStore::SqliteStore;

    QString DatabaseKind() const override { return QStringLiteral("settings"); }

    QMap<QString, QString> ReadAll();
    // In list order: a text is written, none deletes the key's row. One transaction; nothing for an empty list.
    void WriteChanges(const std::vector<std::pair<QString, NText>>& changes);
    qint64 CountSettings();

    std::vector<RecentProjectEntry> GetRecentProjects();
    void AddRecentProject(const QString& normalizedPath, const QString& path, const DateTime& openedUtc);
    void SeedRecentProjects(const std::vector<SeedEntry>& entries);
    void RemoveRecentProject(const QString& normalizedPath);
    void SetMostRecentProjectClosed();

protected:
    void Migrate() override;

private:
    void upsertRecentProject(const QString& normalizedPath, const QString& path, qint64 openedTicks, bool wasOpen);
    void pruneRecentProjects();
};

} // namespace vanrik
