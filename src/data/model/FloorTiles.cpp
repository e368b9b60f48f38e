#include "data/model/FloorTiles.h"

#include "utility/Errors.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <array>
#include <cstring>
#include <exception>
#include <lz4.h>
#include <mutex>

namespace vanrik {

namespace {

// Large plans decode to far more than Qt's default limit of 256 MB of pixels.
constexpr int kRasterAllocationLimitMB = int(FloorTiles::kRasterAllocationLimitBytes / 1024 / 1024);

void raiseAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < kRasterAllocationLimitMB)
            QImageReader::setAllocationLimit(kRasterAllocationLimitMB);
    });
}

// Luminance weight times the channel value for every byte value, so the per-pixel sum adds the
// same single-precision products as a step-by-step computation would.
struct LuminanceTables
{
    std::array<float, 256> red {};
    std::array<float, 256> green {};
    std::array<float, 256> blue {};
    LuminanceTables()
    {
        for (int i = 0; i < 256; ++i) {
            const float v = float(i) / 255.0f;
            red[i] = 0.2126f * v;
            green[i] = 0.7152f * v;
            blue[i] = 0.0722f * v;
        }
    }
};

const LuminanceTables& luminanceTables()
{
    static const LuminanceTables tables;
    return tables;
}

// Copies a rectangle of a 32-bit BGRA image into contiguous rows.
void copyRows(const QImage& image, int x, int y, int width, int height, char* out)
{
    const qsizetype rowBytes = qsizetype(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(out + row * rowBytes, image.constScanLine(y + row) + qsizetype(x) * 4, size_t(rowBytes));
}

bool isPlainBgra(QImage::Format format)
{
    // RGB32 is 0xffRRGGBB: the same bytes as ARGB32 with an opaque alpha.
    return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32;
}

} // namespace

std::vector<TileCell> FloorTiles::Layout(int width, int height)
{
    std::vector<TileCell> cells;
    if (width <= 0 || height <= 0)
        return cells;
    int row = 0;
    for (int y = 0; y < height;) {
        const int h = std::min(height - y, kTileEdge);
        int column = 0;
        for (int x = 0; x < width;) {
            const int w = std::min(width - x, kTileEdge);
            cells.push_back(TileCell {row, column, x, y, w, h});
            x += w;
            ++column;
        }
        y += h;
        ++row;
    }
    return cells;
}

QByteArray FloorTiles::CompressPixels(int width, int height, const char* bgra)
{
    const qint64 rawLength64 = qint64(width) * height * 4;
    if (width <= 0 || height <= 0 || rawLength64 > LZ4_MAX_INPUT_SIZE)
        throw ArgumentOutOfRangeError(QStringLiteral("Tile size %1 x %2 cannot be compressed.").arg(width).arg(height));
    const int rawLength = int(rawLength64);
    const int bound = LZ4_compressBound(rawLength);
    QByteArray blob(kHeaderSize + bound, Qt::Uninitialized);
    char* out = blob.data();
    qToLittleEndian<qint32>(width, out);
    qToLittleEndian<qint32>(height, out + 4);
    qToLittleEndian<qint32>(rawLength, out + 8);
    const int compressed = LZ4_compress_default(bgra, out + kHeaderSize, rawLength, bound);
    if (compressed <= 0)
        throw InvalidOperationError(QStringLiteral("LZ4 compression of a tile failed."));
    blob.truncate(kHeaderSize + compressed);
    // The worst-case buffer is far larger than a typical plan tile; give the rest back.
    blob.squeeze();
    return blob;
}

QByteArray FloorTiles::CreateCompressedTile(const QImage& tile)
{
    const QImage bgra = isPlainBgra(tile.format()) ? tile : tile.convertToFormat(QImage::Format_ARGB32);
    QByteArray raw(qsizetype(bgra.width()) * bgra.height() * 4, Qt::Uninitialized);
    copyRows(bgra, 0, 0, bgra.width(), bgra.height(), raw.data());
    return CompressPixels(bgra.width(), bgra.height(), raw.constData());
}

void FloorTiles::ConvertToGrayscale(uchar* bgra, qsizetype pixelCount)
{
    const LuminanceTables& t = luminanceTables();
    for (qsizetype i = 0; i < pixelCount; ++i) {
        uchar* p = bgra + i * 4;
        const float luminance = t.red[p[2]] + t.green[p[1]] + t.blue[p[0]];
        const float scaled = luminance * 255.0f + 0.5f;
        const uchar v = scaled >= 255.0f ? uchar(255) : uchar(scaled);
        p[0] = v;
        p[1] = v;
        p[2] = v;
    }
}

QImage FloorTiles::DecodeRaster(const QByteArray& encoded)
{
    raiseAllocationLimit();
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        throw FormatError(QStringLiteral("The plan image cannot be decoded: %1").arg(reader.errorString()));
    return image;
}

TileGrids FloorTiles::CalculateFromImage(const QImage& raster)
{
    TileGrids grids;
    const std::vector<TileCell> cells = Layout(raster.width(), raster.height());
    if (cells.empty())
        return grids;
    const int rows = cells.back().Row + 1;
    const int columns = cells.back().Column + 1;

    // Each slot is written by exactly one iteration; the raster is only read.
    std::vector<QByteArray> colour(cells.size());
    std::vector<QByteArray> grey(cells.size());
    std::vector<std::exception_ptr> failures(cells.size());
    const bool plain = isPlainBgra(raster.format());
    QtConcurrent::blockingMap(cells, [&](const TileCell& c) {
        const size_t index = size_t(c.Row) * size_t(columns) + size_t(c.Column);
        try {
            QByteArray raw(qsizetype(c.Width) * c.Height * 4, Qt::Uninitialized);
            if (plain) {
                copyRows(raster, c.X, c.Y, c.Width, c.Height, raw.data());
            } else {
                const QImage part = raster.copy(c.X, c.Y, c.Width, c.Height).convertToFormat(QImage::Format_ARGB32);
                copyRows(part, 0, 0, c.Width, c.Height, raw.data());
            }
            colour[index] = CompressPixels(c.Width, c.Height, raw.constData());
            ConvertToGrayscale(reinterpret_cast<uchar*>(raw.data()), qsizetype(c.Width) * c.Height);
            grey[index] = CompressPixels(c.Width, c.Height, raw.constData());
        } catch (...) {
            failures[index] = std::current_exception();
        }
    });
    for (const auto& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }

    grids.Tiles.reserve(rows);
    grids.OptimizedTiles.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QList<QByteArray> colourRow;
        QList<QByteArray> greyRow;
        colourRow.reserve(columns);
        greyRow.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            colourRow.append(std::move(colour[size_t(r) * columns + c]));
            greyRow.append(std::move(grey[size_t(r) * columns + c]));
        }
        grids.Tiles.append(std::move(colourRow));
        grids.OptimizedTiles.append(std::move(greyRow));
    }
    return grids;
}

TileGrids FloorTiles::Calculate(const QByteArray& encoded)
{
    if (encoded.isEmpty())
        return {};
    return CalculateFromImage(DecodeRaster(encoded));
}

} // namespace vanrik
