#pragma once

#include "data/settings/CachedBlob.h"
#include "data/settings/SqliteStore.h"

#include <optional>

namespace vanrik {

// "cache.db": downloaded blobs by namespace and key.
class CacheDatabase final : public SqliteStore
{
public:
    static constexpr qint64 ApplicationId = 1447248195; // 'VCAC'
    static constexpr int SchemaVersion = 1;

    using SqliteStore::SqliteStore;

    QString DatabaseKind() const override { return QStringLiteral("cache"); }

    std::optional<CachedBlob> Get(const QString& ns, const QString& key);
    // Stores and, with keepNewest > 0, keeps only that many newest entries of the namespace (by update time, equal
    // times by descending key), in one transaction.
    void Set(const QString& ns, const QString& key, const QByteArray& data, const NText& etag, const NText& origin,
             const DateTime& updatedUtc, int keepNewest);
    void Remove(const QString& ns, const QString& key);
    void ClearNamespace(const QString& ns);

protected:
    void Migrate() override;
};

} // namespace vanrik
