#include "data/settings/SettingsDatabase.h"

namespace vanrik {

void SettingsDatabase::Migrate()
{
    const qint64 version = ExecuteScalarLong(QStringLiteral("PRAGMA user_version;"));
    if (version >= 2)
        return;
    if (version <= 0)
        RunMigrationStep({QStringLiteral("CREATE TABLE IF NOT EXISTS Settings (Key TEXT PRIMARY KEY NOT NULL, Value TEXT NOT NULL);"),
                          QStringLiteral("PRAGMA application_id=%1;").arg(ApplicationId),
                          QStringLiteral("PRAGMA user_version=1;")});
    RunMigrationStep({QStringLiteral("CREATE TABLE IF NOT EXISTS RecentProjects (NormalizedPath TEXT PRIMARY KEY NOT NULL, "
                                     "Path TEXT NOT NULL, Opened INTEGER NOT NULL, WasOpen INTEGER NOT NULL);"),
                      QStringLiteral("PRAGMA user_version=2;")});
}

QMap<QString, QString> SettingsDatabase::ReadAll()
{
    QMap<QString, QString> rows;
    Guard([&] {
        SQLiteReader reader = ExecuteReader(QStringLiteral("SELECT Key, Value FROM Settings;"));
        while (reader.Read())
            rows.insert(reader.GetString(0).value_or(QString()), reader.GetString(1).value_or(QString()));
    });
    return rows;
}

qint64 SettingsDatabase::CountSettings()
{
    return ExecuteScalarLong(QStringLiteral("SELECT COUNT(*) FROM Settings;"));
}

void SettingsDatabase::WriteChanges(const std::vector<std::pair<QString, NText>>& changes)
{
    if (changes.empty())
        return;
    InTransaction([&] {
        for (const auto& [key, text] : changes) {
            if (text)
                ExecuteNonQuery(QStringLiteral("INSERT OR REPLACE INTO Settings (Key, Value) VALUES (@k, @v);"),
                                {SQLiteParameter(QStringLiteral("@k"), key), SQLiteParameter(QStringLiteral("@v"), *text)});
            else
                ExecuteNonQuery(QStringLiteral("DELETE FROM Settings WHERE Key=@k;"),
                                {SQLiteParameter(QStringLiteral("@k"), key)});
        }
    });
}

std::vector<RecentProjectEntry> SettingsDatabase::GetRecentProjects()
{
    std::vector<RecentProjectEntry> entries;
    Guard([&] {
        SQLiteReader reader =
            ExecuteReader(QStringLiteral("SELECT Path, Opened, WasOpen FROM RecentProjects ORDER BY Opened DESC;"));
        while (reader.Read()) {
            RecentProjectEntry e;
            e.Path = reader.GetString(0).value_or(QString());
            const qint64 ticks = reader.GetInt64(1);
            // A hand-edited tick count outside the calendar reads as the earliest time.
            e.Opened = ticks >= 0 && ticks <= DateTime::MaxTicks ? DateTimeOffset(ticks, 0) : DateTimeOffset(0, 0);
            e.WasOpen = reader.GetInt64(2) != 0;
            entries.push_back(e);
        }
    });
    return entries;
}

void SettingsDatabase::upsertRecentProject(const QString& normalizedPath, const QString& path, qint64 openedTicks,
                                           bool wasOpen)
{
    ExecuteNonQuery(QStringLiteral("INSERT OR REPLACE INTO RecentProjects (NormalizedPath, Path, Opened, WasOpen) "
                                   "VALUES (@n, @p, @o, @w);"),
                    {SQLiteParameter(QStringLiteral("@n"), normalizedPath), SQLiteParameter(QStringLiteral("@p"), path),
                     SQLiteParameter(QStringLiteral("@o"), openedTicks),
                     SQLiteParameter(QStringLiteral("@w"), qint32(wasOpen ? 1 : 0))});
}

void SettingsDatabase::pruneRecentProjects()
{
    ExecuteNonQuery(QStringLiteral("DELETE FROM RecentProjects WHERE NormalizedPath NOT IN (SELECT NormalizedPath FROM "
                                   "RecentProjects ORDER BY Opened DESC LIMIT %1);")
                        .arg(KeptRecentProjects));
}

void SettingsDatabase::AddRecentProject(const QString& normalizedPath, const QString& path, const DateTime& openedUtc)
{
    InTransaction([&] {
        upsertRecentProject(normalizedPath, path, openedUtc.ticks(), true);
        pruneRecentProjects();
    });
}

void SettingsDatabase::SeedRecentProjects(const std::vector<SeedEntry>& entries)
{
    if (entries.empty())
        return;
    InTransaction([&] {
        for (const SeedEntry& e : entries)
            upsertRecentProject(e.NormalizedPath, e.Path, e.OpenedTicks, e.WasOpen);
        pruneRecentProjects();
    });
}

void SettingsDatabase::RemoveRecentProject(const QString& normalizedPath)
{
    ExecuteNonQuery(QStringLiteral("DELETE FROM RecentProjects WHERE NormalizedPath=@n;"),
                    {SQLiteParameter(QStringLiteral("@n"), normalizedPath)});
}

void SettingsDatabase::SetMostRecentProjectClosed()
{
    Exec(QStringLiteral("UPDATE RecentProjects SET WasOpen=0 WHERE NormalizedPath IN (SELECT NormalizedPath FROM "
                        "RecentProjects ORDER BY Opened DESC LIMIT 1);"));
}

} // namespace vanrik
