#include "data/settings/BlobCache.h"

namespace vanrik {

BlobCache::BlobCache(std::shared_ptr<IAppSettingsEnvironment> environment, std::shared_ptr<IClock> clock)
    : m_path(environment ? environment->GetCacheDatabasePath() : QString()),
      m_clock(clock ? std::move(clock) : systemClock())
{
}

CacheDatabase* BlobCache::store()
{
    if (m_disposed || m_unavailable || m_path.isEmpty())
        return nullptr;
    if (!m_openAttempted) {
        m_openAttempted = true;
        try {
            auto db = std::make_unique<CacheDatabase>(m_path);
            db->Open();
            m_store = std::move(db);
        } catch (...) {
            m_unavailable = true;
        }
    }
    return m_store.get();
}

std::optional<CachedBlob> BlobCache::Get(const QString& ns, const QString& key)
{
    std::lock_guard lock(m_mutex);
    try {
        if (auto* db = store())
            return db->Get(ns, key);
    } catch (...) {
    }
    return std::nullopt;
}

void BlobCache::Set(const QString& ns, const QString& key, const QByteArray& data, const NText& etag,
                    const NText& origin, int keepNewest)
{
    std::lock_guard lock(m_mutex);
    try {
        if (auto* db = store())
            db->Set(ns, key, data, etag, origin, m_clock->utcNow(), keepNewest);
    } catch (...) {
    }
}

void BlobCache::Remove(const QString& ns, const QString& key)
{
    std::lock_guard lock(m_mutex);
    try {
        if (auto* db = store())
            db->Remove(ns, key);
    } catch (...) {
    }
}

void BlobCache::ClearNamespace(const QString& ns)
{
    std::lock_guard lock(m_mutex);
    try {
        if (auto* db = store())
            db->ClearNamespace(ns);
    } catch (...) {
    }
}

void BlobCache::Dispose()
{
    std::lock_guard lock(m_mutex);
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_store) {
        m_store->Dispose();
        m_store.reset();
    }
}

} // namespace vanrik
