#include "common/TestSupport.h"
#include "data/model/FloorTiles.h"
#include "data/model/PlanImages.h"
#include "data/service/FloorTileCache.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A plan of two tiles across and one down, different for every seed.
QByteArray planOf(int seed)
{
    QImage image(FloorTiles::kTileEdge + 300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = seed * 7; x < image.width(); x += 41)
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, qRgb(seed * 40 % 256, 80, 200));
    return encodeImage(image);
}

struct TileFolder
{
    TempXdg xdg;
    QString folder = xdg.file(QStringLiteral("tiles"));
    FloorTileCache cache {[f = folder] { return f; }};
    int files() const { return int(QDir(folder).entryList({QStringLiteral("*.tiles")}, QDir::Files).size()); }
};

void expectSameGrids(const TileGrids& a, const TileGrids& b)
{
    EXPECT_EQ(a.Tiles, b.Tiles);
    EXPECT_EQ(a.OptimizedTiles, b.OptimizedTiles);
}

} // namespace

// Kept tiles come back as they were, for that raster only.
TEST(FloorTileCacheTest, KeptTilesComeBackForTheSameRasterOnly)
{
    TileFolder t;
    const QByteArray plan = planOf(1);
    const TileGrids tiles = FloorTiles::Calculate(plan);
    ASSERT_EQ(tiles.Tiles.size(), 1);
    ASSERT_EQ(tiles.Tiles[0].size(), 2);
    EXPECT_FALSE(t.cache.Find(plan));
    t.cache.Keep(plan, tiles);
    EXPECT_EQ(t.files(), 1);
    const auto found = t.cache.Find(plan);
    ASSERT_TRUE(found);
    expectSameGrids(*found, tiles);
    EXPECT_FALSE(t.cache.Find(planOf(2)));
    // A grid that is not the raster's is not kept.
    t.cache.Keep(planOf(2), TileGrids {{{tiles.Tiles[0][0]}}, {{tiles.Tiles[0][0]}}});
    EXPECT_EQ(t.files(), 1);
}

// A file cut short, with a changed byte, or standing under another raster's name is none, and is removed.
TEST(FloorTileCacheTest, DamagedOrStaleFilesAreThrownAway)
{
    TileFolder t;
    const QByteArray plan = planOf(3);
    const QByteArray other = planOf(4);
    t.cache.Keep(plan, FloorTiles::Calculate(plan));
    QFile kept(t.cache.FileOf(plan));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    kept.close();
    QByteArray flipped = bytes;
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x10);
    struct Case
    {
        const char* name;
        QByteArray content;
        QByteArray raster;
    };
    const Case cases[] = {
        {"cut short", bytes.left(bytes.size() - 100), plan},
        {"changed byte", flipped, plan},
        {"empty", QByteArray(), plan},
        {"another raster's tiles", bytes, other},
    };
    for (const Case& c : cases) {
        const QString path = t.cache.FileOf(c.raster);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        EXPECT_FALSE(t.cache.Find(c.raster)) << c.name;
        EXPECT_FALSE(QFile::exists(path)) << c.name;
    }
}

// Beyond its budget the folder loses the files read least recently.
TEST(FloorTileCacheTest, TheFolderStaysWithinItsBudget)
{
    TempXdg xdg;
    const QString folder = xdg.file(QStringLiteral("tiles"));
    std::vector<QByteArray> plans;
    std::vector<TileGrids> tiles;
    qint64 largest = 0;
    qint64 smallest = std::numeric_limits<qint64>::max();
    FloorTileCache measuring([folder] { return folder; });
    for (int i = 0; i < 5; ++i) {
        plans.push_back(planOf(10 + i));
        tiles.push_back(FloorTiles::Calculate(plans.back()));
        measuring.Keep(plans.back(), tiles.back());
        const qint64 size = QFileInfo(measuring.FileOf(plans.back())).size();
        QFile::remove(measuring.FileOf(plans.back()));
        largest = std::max(largest, size);
        smallest = std::min(smallest, size);
    }
    ASSERT_GT(smallest * 10, largest * 9);

    // Room for four and a half of them; five do not fit.
    FloorTileCache cache([folder] { return folder; }, largest * 9 / 2);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 4; ++i) {
        cache.Keep(plans[size_t(i)], tiles[size_t(i)]);
        QFile file(cache.FileOf(plans[size_t(i)]));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(now.addSecs(-100 + i * 10), QFileDevice::FileModificationTime);
    }
    // The oldest is read again; the second oldest is then the one read least recently.
    ASSERT_TRUE(cache.Find(plans[0]));
    cache.Keep(plans[4], tiles[4]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QFile::exists(cache.FileOf(plans[size_t(i)])), i != 1) << i;
}
