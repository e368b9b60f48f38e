#include "data/settings/CacheDatabase.h"

namespace vanrik {

void CacheDatabase::Migrate()
{
    if (ExecuteScalarLong(QStringLiteral("PRAGMA user_version;")) > 0)
        return;
    RunMigrationStep({QStringLiteral("CREATE TABLE IF NOT EXISTS Cache (Namespace TEXT NOT NULL, Key TEXT NOT NULL, Data BLOB "
                                     "NOT NULL, ETag TEXT, Origin TEXT, UpdatedUtc INTEGER NOT NULL, PRIMARY KEY (Namespace, Key));"),
                      QStringLiteral("CREATE INDEX IF NOT EXISTS IX_Cache_Namespace_Updated ON Cache (Namespace, UpdatedUtc);"),
                      QStringLiteral("PRAGMA application_id=%1;").arg(ApplicationId),
                      QStringLiteral("PRAGMA user_version=1;")});
}

std::optional<CachedBlob> CacheDatabase::Get(const QString& ns, const QString& key)
{
    return Guard([&]() -> std::optional<CachedBlob> {
        SQLiteReader reader =
            ExecuteReader(QStringLiteral("SELECT Data, ETag, Origin, UpdatedUtc FROM Cache WHERE Namespace=@n AND Key=@k;"),
                          {SQLiteParameter(QStringLiteral("@n"), ns), SQLiteParameter(QStringLiteral("@k"), key)});
        if (!reader.Read())
            return std::nullopt;
        CachedBlob blob;
        blob.Data = reader.GetBlob(0);
        if (blob.Data.isNull())
            blob.Data = QByteArray("");
        blob.ETag = reader.GetString(1);
        blob.Origin = reader.GetString(2);
        const qint64 ticks = reader.GetInt64(3);
        blob.UpdatedUtc = DateTimeOffset(ticks >= 0 && ticks <= DateTime::MaxTicks ? ticks : 0, 0);
        return blob;
    });
}

void CacheDatabase::Set(const QString& ns, const QString& key, const QByteArray& data, const NText& etag,
                        const NText& origin, const DateTime& updatedUtc, int keepNewest)
{
    SQLiteParameter blob(QStringLiteral("@d"), SQLiteValueKind::Blob, int(data.size()));
    // A non-null array, so an empty blob is stored as empty and not as NULL.
    blob.Value = data.isNull() ? QByteArray("") : data;
    InTransaction([&] {
        ExecuteNonQuery(QStringLiteral("INSERT OR REPLACE INTO Cache (Namespace, Key, Data, ETag, Origin, UpdatedUtc) "
                                       "VALUES (@n, @k, @d, @e, @o, @u);"),
                        {SQLiteParameter(QStringLiteral("@n"), ns), SQLiteParameter(QStringLiteral("@k"), key), blob,
                         SQLiteParameter(QStringLiteral("@e"), etag), SQLiteParameter(QStringLiteral("@o"), origin),
                         SQLiteParameter(QStringLiteral("@u"), updatedUtc.ticks())});
        if (keepNewest > 0)
            ExecuteNonQuery(QStringLiteral("DELETE FROM Cache WHERE Namespace=@n AND Key NOT IN (SELECT Key FROM Cache WHERE "
                                           "Namespace=@n ORDER BY UpdatedUtc DESC, Key DESC LIMIT %1);")
                                .arg(keepNewest),
                            {SQLiteParameter(QStringLiteral("@n"), ns)});
    });
}

void CacheDatabase::Remove(const QString& ns, const QString& key)
{
    ExecuteNonQuery(QStringLiteral("DELETE FROM Cache WHERE Namespace=@n AND Key=@k;"),
                    {SQLiteParameter(QStringLiteral("@n"), ns), SQLiteParameter(QStringLiteral("@k"), key)});
}

void CacheDatabase::ClearNamespace(const QString& ns)
{
    ExecuteNonQuery(QStringLiteral("DELETE FROM Cache WHERE Namespace=@n;"), {SQLiteParameter(QStringLiteral("@n"), ns)});
}

} // namespace vanrik
