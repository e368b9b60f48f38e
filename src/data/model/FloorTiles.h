#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <vector>

class QThreadPool;

namespace vanrik {

// One cell of a floor's tile grid, in raster pixels.
struct TileCell
{
    int Row = 0;
    int Column = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TileCell&, const TileCell&) = default;
};

// Both compressed grids of one raster: rows from top to bottom, tiles of a row from left to right.
struct TileGrids
{
    QList<QList<QByteArray>> Tiles;          // colour
    QList<QList<QByteArray>> OptimizedTiles; // grayscale
};

// Whom a floor's tiles are cut for: the floor shown, which the planner waits for, or a floor cut ahead of time (the
// preload of the other floors), which gives way to every other worker, a preview's sheet among them.
enum class TileUrgency
{
    Shown,
    Ahead,
};

// Cuts a plan raster into tiles of at most kTileEdge square pixels and keeps each one as an
// in-memory blob: int32 width, int32 height, int32 raw length (all little-endian), then one LZ4
// block of the BGRA pixels, alpha not premultiplied.
class FloorTiles
{
public:
    // The threads that cut and keep tiles. Not Qt's global pool: the raster paint engine splits large fills over
    // that pool and waits for them on the interface thread, so tile work there, which runs for a band at a time,
    // would hold up painting. Each urgency has threads of its own: a thread lowered for work cut ahead of time
    // cannot be raised again.
    static QThreadPool& Pool(TileUrgency urgency = TileUrgency::Shown);
    // The niceness the threads of that urgency's work run at.
    static int Niceness(TileUrgency urgency);

    static constexpr int kTileEdge = 2048;
    static constexpr int kHeaderSize = 12;
    // Decoding a plan raster may allocate at most this much (32-bit pixels).
    static constexpr qint64 kRasterAllocationLimitBytes = qint64(2048) * 1024 * 1024;

    // Whether a raster of this size can be decoded or rendered within the allocation limit.
    static bool FitsAllocationLimit(qint64 width, qint64 height) noexcept
    {
        return width > 0 && height > 0 && width <= kRasterAllocationLimitBytes / 4 / height;
    }

    // The cells row by row; the last row and column hold the remainders.
    static std::vector<TileCell> Layout(int width, int height);

    // Blob of an image of any format; it is read as 32-bit BGRA, alpha not premultiplied.
    static QByteArray CreateCompressedTile(const QImage& tile);
    // Blob of width x height pixels of contiguous BGRA bytes.
    static QByteArray CompressPixels(int width, int height, const char* bgra);

    // ITU-R BT.709 luminance at full strength into red, green and blue; alpha kept.
    static void ConvertToGrayscale(uchar* bgra, qsizetype pixelCount);

    // Decodes an encoded raster (PNG, JPEG, ...) without applying orientation tags. Throws FormatError when the
    // bytes are no image the library can read or claim more than the allocation limit, a JPEG whose data cannot fill
    // its frame, and, when refuseDamaged (a plan being imported), a JPEG the decoder finds cut short or corrupt. A
    // raster beyond what the image reader allocates at once is read in bands of rows; the reader's process-wide limit
    // is never changed.
    static QImage DecodeRaster(const QByteArray& encoded, bool refuseDamaged = false);

    // Both grids of a decoded raster, tiles computed in parallel on the urgency's pool, this thread included.
    static TileGrids CalculateFromImage(const QImage& raster, TileUrgency urgency = TileUrgency::Shown);
    // Decodes, then calculates; the decoded raster is freed before returning.
    static TileGrids Calculate(const QByteArray& encoded, TileUrgency urgency = TileUrgency::Shown);
};

} // namespace vanrik
