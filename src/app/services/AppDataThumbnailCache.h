#pragma once

#include "data/service/IThumbnailCache.h"
#include "utility/AsyncMutex.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

namespace vanrik {

// The thumbnail cache of one open project: pictures in memory, and as "<key>.png" in "ThumbCache2" of the
// per-user data folder, where they outlive the process and are shared by every project with the same plan.
// Keys are plan hashes; any other key is refused without touching a file.
// Thumbnails are made one at a time on a worker; reads never wait.
class AppDataThumbnailCache : public IThumbnailCache
{
public:
    // dataFolder: the per-user data folder ("$XDG_DATA_HOME/vanrik" when empty).
    explicit AppDataThumbnailCache(QString dataFolder = {});
    ~AppDataThumbnailCache() override;

    QCoro::Task<bool> AddAsync(QString key, VanrikImagePtr image) override;
    VanrikImagePtr GetThumbnailImmediately(const QString& key) const override;
    bool IsInitialized() const override { return m_initialized; }
    bool Contains(const QString& key) const override;
    QCoro::Task<void> Initialize() override;
    void Dispose() override;

    QString CacheFolder() const;

private:
    void store(const QString& key, VanrikImagePtr thumbnail);
    void initializeNow();

    QString m_dataFolder;
    AsyncMutex m_gate;
    mutable std::mutex m_mutex;
    QHash<QString, VanrikImagePtr> m_thumbnails;
    std::atomic<bool> m_initialized {false};
    std::atomic<bool> m_disposed {false};
};

} // namespace vanrik
