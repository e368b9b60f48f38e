#include "app/canvas/PlanTiles.h"

#include "data/service/ImageLoader.h"
#include "utility/NamedThreadPool.h"
#include "utility/WorkerPriority.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <numeric>

namespace vanrik {

namespace {

// The tiles of the floor shown are decoded here, not on Qt's global pool: the raster painter of the window's
// thread splits its large fills and image draws over the global pool and waits for them, behind every tile queued
// there (over 100 ms on two cores while a floor's tiles were decoded). Nor on the pool that cuts the floors'
// tiles, so that the floor shown does not wait behind the others.
QThreadPool& decodePool()
{
    static NamedThreadPool pool(QStringLiteral("PlanTileDecode"));
    return pool;
}

} // namespace

QImage PlanTiles::HalfSize(const QImage& image)
{
    // Each pixel the mean of the four it replaces: what a smooth scale to half the size gives, at a fraction of
    // its cost (the reduced copies were half of a floor's decoding). Odd sides leave that to the smooth scale.
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.width() % 2 != 0 || image.height() % 2 != 0)
        return image.scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage half(image.width() / 2, image.height() / 2, QImage::Format_ARGB32_Premultiplied);
    if (half.isNull())
        return half;
    // The four channels of a pixel spread to 16 bits each, so that four pixels add up without a carry.
    const auto spread = [](quint32 p) { return quint64(p & 0x00ff00ffu) | (quint64(p & 0xff00ff00u) << 24); };
    const int width = half.width();
    for (int y = 0; y < half.height(); ++y) {
        const auto* upper = reinterpret_cast<const quint32*>(image.constScanLine(2 * y));
        const auto* lower = reinterpret_cast<const quint32*>(image.constScanLine(2 * y + 1));
        auto* out = reinterpret_cast<quint32*>(half.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint64 sum = spread(upper[2 * x]) + spread(upper[2 * x + 1]) + spread(lower[2 * x])
                                + spread(lower[2 * x + 1]) + 0x0002000200020002ull;
            const quint64 mean = (sum >> 2) & 0x00ff00ff00ff00ffull;
            out[x] = quint32(mean & 0x00ff00ffu) | quint32((mean >> 24) & 0xff00ff00u);
        }
    }
    return half;
}

PlanTileBitmap PlanTiles::Decode(const VanrikImagePtr& tile)
{
    WorkerPriority::LowerCurrentThread();
    PlanTileBitmap result;
    QImage full = ImageLoader::DecodeTileBitmap(tile);
    if (full.isNull())
        return result;
    // Premultiplied pixels draw without a per-frame conversion; converted in place.
    full.convertTo(QImage::Format_ARGB32_Premultiplied);
    result.Levels.append(full);
    QImage level = full;
    while (level.width() / 2 >= kSmallestLevelEdge && level.height() / 2 >= kSmallestLevelEdge) {
        level = HalfSize(level);
        result.Levels.append(level);
    }
    return result;
}

QFuture<std::vector<PlanTileBitmap>> PlanTiles::StartDecodeAll(std::vector<VanrikImagePtr> tiles)
{
    // The waiter has a thread of its own, outside the pool that decodes the tiles: on two cores that pool has two
    // workers, and two overlapping repaints waiting there would take both, while their tiles queue behind them for
    // ever.
    static QThreadPool waiters;
    return QtConcurrent::run(&waiters, &PlanTiles::DecodeAll, std::move(tiles));
}

std::vector<PlanTileBitmap> PlanTiles::DecodeAll(const std::vector<VanrikImagePtr>& tiles)
{
    std::vector<PlanTileBitmap> result(tiles.size());
    std::vector<int> indexes(tiles.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    QtConcurrent::blockingMap(&decodePool(), indexes, [&](int i) { result[size_t(i)] = Decode(tiles[size_t(i)]); });
    return result;
}

QRectF PlanTiles::PlanFrame(const QVector2D& paperSizeMM, const QVector2D& planPixels)
{
    const double w = paperSizeMM.x() != 0 ? double(paperSizeMM.x() * kCanvasUnitsPerMM) : double(planPixels.x());
    const double h = paperSizeMM.y() != 0 ? double(paperSizeMM.y() * kCanvasUnitsPerMM) : double(planPixels.y());
    return QRectF(0, 0, w, h);
}

std::vector<PlanTilePlacement> PlanTiles::Place(const std::vector<QSize>& sizes, int columns,
                                                const QVector2D& paperSizeMM, const QVector2D& planPixels)
{
    std::vector<PlanTilePlacement> placed;
    if (columns <= 0 || sizes.empty())
        return placed;
    const int rows = int(sizes.size()) / columns;
    double totalW = 0;
    double totalH = 0;
    for (int j = 0; j < columns; ++j)
        totalW += sizes[size_t(j)].width();
    for (int r = 0; r < rows; ++r)
        totalH += sizes[size_t(r * columns)].height();
    const double paperW = double(paperSizeMM.x() * kCanvasUnitsPerMM);
    const double paperH = double(paperSizeMM.y() * kCanvasUnitsPerMM);
    const double sx = paperSizeMM.x() > 0 ? totalW / paperW : totalW / double(planPixels.x());
    const double sy = paperSizeMM.y() > 0 ? totalH / paperH : totalH / double(planPixels.y());
    // A plan without pixels (or a grid without any decoded tile) has no scale to place by.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
        return placed;
    double y = 0;
    for (int r = 0; r < rows; ++r) {
        double x = 0;
        double rowHeight = 0;
        for (int j = 0; j < columns; ++j) {
            const int index = r * columns + j;
            const QSize size = sizes[size_t(index)];
            if (size.isEmpty())
                continue;
            const double w = size.width() / sx;
            const double h = size.height() / sy;
            placed.push_back({index, std::trunc(x), std::trunc(y), std::round(w), std::round(h)});
            x += w;
            rowHeight = h;
        }
        y += rowHeight;
    }
    return placed;
}

int PlanTiles::LevelFor(const PlanTileBitmap& bitmap, double devicePixelsPerTilePixel)
{
    int level = 0;
    double reach = 1.0;
    // Take the smallest copy that still has at least one pixel per device pixel.
    while (level + 1 < bitmap.Levels.size() && devicePixelsPerTilePixel <= reach / 2) {
        ++level;
        reach /= 2;
    }
    return level;
}

} // namespace vanrik
