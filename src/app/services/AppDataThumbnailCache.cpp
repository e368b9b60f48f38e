#include "app/services/AppDataThumbnailCache.h"

#include "data/model/PictureDecoder.h"
#include "data/service/ImageLoader.h"
#include "platform/XdgPaths.h"
#include "utility/Errors.h"
#include "utility/NamedThreadPool.h"
#include "utility/WorkerPriority.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace vanrik {

namespace {

const QString kFolderName = QStringLiteral("ThumbCache2");

// A key becomes a file name, and keys come from project files: only the form of a plan hash (32 lower-case
// hexadecimal digits) can never name a file outside the folder.
bool isPlanHash(const QString& key)
{
    if (key.size() != 32)
        return false;
    for (const QChar c : key) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

// The thumbnails' own workers, half the cores: they run at the lowest priority, beside the plans' and the previews'.
QThreadPool& thumbnailPool()
{
    static NamedThreadPool pool(QStringLiteral("Thumbnails"), std::max(1, QThread::idealThreadCount() / 2));
    return pool;
}

struct Made
{
    VanrikImagePtr thumbnail;
    std::exception_ptr failure;
};

} // namespace

AppDataThumbnailCache::AppDataThumbnailCache(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

AppDataThumbnailCache::~AppDataThumbnailCache() = default;

QString AppDataThumbnailCache::CacheFolder() const
{
    const QString root = m_dataFolder.isEmpty() ? XdgPaths::dataFolder() : m_dataFolder;
    return root + u'/' + kFolderName;
}

void AppDataThumbnailCache::initializeNow()
{
    // Usable for reads from here on, even when the folder cannot be made.
    m_initialized = true;
    const QString folder = CacheFolder();
    if (!QDir().mkpath(folder))
        throw IOError(QStringLiteral("The thumbnail folder %1 cannot be created.").arg(folder));
}

QCoro::Task<void> AppDataThumbnailCache::Initialize()
{
    initializeNow();
    co_return;
}

bool AppDataThumbnailCache::Contains(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_thumbnails.contains(key);
}

VanrikImagePtr AppDataThumbnailCache::GetThumbnailImmediately(const QString& key) const
{
    if (!m_initialized)
        throw InvalidOperationError(QStringLiteral("Must be initialize first"));
    std::lock_guard lock(m_mutex);
    return m_thumbnails.value(key);
}

void AppDataThumbnailCache::store(const QString& key, VanrikImagePtr thumbnail)
{
    std::lock_guard lock(m_mutex);
    m_thumbnails.insert(key, std::move(thumbnail));
}

QCoro::Task<bool> AppDataThumbnailCache::AddAsync(QString key, VanrikImagePtr image)
{
    if (!isPlanHash(key) || m_disposed)
        co_return false;
    auto take = m_gate.LockAsync();
    AsyncMutex::Lock lock = co_await std::move(take);
    if (!m_initialized)
        initializeNow();
    if (Contains(key))
        co_return true;
    const QString path = CacheFolder() + u'/' + key + QStringLiteral(".png");
    const QByteArray raster = image ? image->RawData() : QByteArray();
    // Reading, decoding, scaling and writing all happen on a worker: one of the thumbnails' own, since a plan's
    // thumbnail takes a while and the window's painting splits large fills over the global pool and waits for them.
    // No one waits for a thumbnail: on two cores the plans' thumbnails of a new installation took the processor
    // from the preview's sheets and the plan's tiles.
    auto work = QtConcurrent::run(&thumbnailPool(), [path, raster]() -> Made {
        WorkerPriority::LowerCurrentThread(WorkerPriority::kBackgroundNiceness);
        Made made;
        try {
            QFile existing(path);
            if (existing.exists()) {
                if (!existing.open(QIODevice::ReadOnly))
                    throw IOError(QStringLiteral("The thumbnail %1 cannot be read.").arg(path));
                const QByteArray bytes = existing.readAll();
                existing.close();
                // A file cut short, overwritten by something else or claiming more pixels than a thumbnail has is
                // made again rather than shown broken for ever.
                if (PictureDecoder::Decode(bytes, qint64(ImageLoader::kThumbnailWidth) * ImageLoader::kThumbnailHeight)
                        .status == PictureDecoder::Status::Decoded) {
                    made.thumbnail = std::make_shared<const VanrikImage>(bytes);
                    return made;
                }
            }
            made.thumbnail = ImageLoader::GenerateThumbnailAsPngStream(raster);
            if (!made.thumbnail)
                return made;
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(made.thumbnail->RawData()) < 0 || !file.commit())
                throw IOError(QStringLiteral("The thumbnail %1 cannot be written.").arg(path));
        } catch (...) {
            made.failure = std::current_exception();
        }
        return made;
    });
    const Made made = co_await std::move(work);
    // A picture made before a failed write is still good for this process.
    if (made.thumbnail)
        store(key, made.thumbnail);
    if (made.failure)
        std::rethrow_exception(made.failure);
    co_return made.thumbnail != nullptr;
}

void AppDataThumbnailCache::Dispose()
{
    m_disposed = true;
}

} // namespace vanrik
