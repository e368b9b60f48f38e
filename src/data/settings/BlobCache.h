#pragma once

#include "data/settings/CacheDatabase.h"
#include "data/settings/IAppSettingsEnvironment.h"
#include "data/settings/IBlobCache.h"
#include "utility/IClock.h"

#include <memory>
#include <mutex>

namespace vanrik {

// The cache database, opened at first use. A failed open makes the cache unavailable for the run (no retry);
// every other failure is swallowed (Get gives none, the rest do nothing).
class BlobCache final : public IBlobCache
{
public:
    explicit BlobCache(std::shared_ptr<IAppSettingsEnvironment> environment, std::shared_ptr<IClock> clock = systemClock());

    std::optional<CachedBlob> Get(const QString& ns, const QString& key) override;
    void Set(const QString& ns, const QString& key, const QByteArray& data, const NText& etag, const NText& origin,
             int keepNewest) override;
    void Remove(const QString& ns, const QString& key) override;
    void ClearNamespace(const QString& ns) override;
    void Dispose();

private:
    CacheDatabase* store();

    std::mutex m_mutex;
    QString m_path;
    std::shared_ptr<IClock> m_clock;
    std::unique_ptr<CacheDatabase> m_store;
    bool m_openAttempted = false;
    bool m_unavailable = false;
    bool m_disposed = false;
};

} // namespace vanrik
