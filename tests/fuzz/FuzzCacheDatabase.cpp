// The cache database of downloads as the program finds it: damaged, foreign (another program's SQLite file) or half
// written. The cache swallows its failures (a file that does not open leaves the cache unavailable for the run);
// the store under it fails with its own errors only. Neither may crash.

#include "FuzzSettingsFolder.h"
#include "FuzzSupport.h"
#include "data/settings/BlobCache.h"
#include "data/settings/CacheDatabase.h"
#include "utility/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vanrik;
using namespace vanrik::fuzz;

namespace {

// A cache file as the program writes it: two namespaces, entries with and without entity tag and origin, one
// namespace pruned to its newest entries.
void writeSeeds(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("cache.db"));
    QFile::remove(path);
    CacheDatabase store(path);
    store.Open();
    for (int i = 0; i < 4; ++i)
        store.Set(QStringLiteral("feed"), QStringLiteral("item-%1").arg(i), QByteArray(40 + i, char('a' + i)),
                  QStringLiteral("\"etag-%1\"").arg(i), QStringLiteral("https://example.invalid/feed/%1").arg(i),
                  DateTime(2024, 5, 6, 7, 8, i, 0, DateTimeKind::Utc), 3);
    store.Set(QStringLiteral("icons"), QStringLiteral("logo"), QByteArray::fromHex("89504e470d0a1a0a"), std::nullopt,
              std::nullopt, DateTime(2024, 5, 6, 7, 9, 0, 0, DateTimeKind::Utc), 0);
    store.Dispose();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // VANRIK_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus and ends.
    if (const QByteArray seeds = qgetenv("VANRIK_FUZZ_WRITE_SEEDS"); !seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    QTemporaryDir folder(root.filePath(QStringLiteral("run-XXXXXX")));
    auto environment = std::make_shared<FuzzSettingsFolder>(folder.path());
    const QString path = environment->GetCacheDatabasePath();
    writeFile(path, bytesOf(data, size));
    {
        BlobCache cache(environment, std::make_shared<ManualClock>());
        expectOwnErrorsOnly([&] {
            cache.Get(QStringLiteral("feed"), QStringLiteral("item-1"));
            cache.Set(QStringLiteral("feed"), QStringLiteral("item-9"), QByteArray("new"), QStringLiteral("\"e\""),
                      std::nullopt, 2);
            cache.Get(QStringLiteral("feed"), QStringLiteral("item-9"));
            cache.Remove(QStringLiteral("feed"), QStringLiteral("item-2"));
            cache.ClearNamespace(QStringLiteral("icons"));
        });
        cache.Dispose();
    }
    CacheDatabase store(path);
    expectOwnErrorsOnly([&] {
        store.Open();
        store.Get(QStringLiteral("feed"), QStringLiteral("item-3"));
        store.Set(QStringLiteral("icons"), QStringLiteral("logo"), QByteArray("x"), std::nullopt, std::nullopt,
                  DateTime(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 1);
    });
    store.Dispose();
    return 0;
}
