#include "data/service/ImageLoader.h"

#include "data/model/LanczosResampler.h"

#include "data/model/FloorTiles.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cstring>
#include <lz4.h>

namespace vanrik {

std::optional<DecodedTile> ImageLoader::DecodeTileData(const QByteArray& tile)
{
    if (tile.size() <= FloorTiles::kHeaderSize)
        return std::nullopt;
    const char* data = tile.constData();
    const qint32 width = qFromLittleEndian<qint32>(data);
    const qint32 height = qFromLittleEndian<qint32>(data + 4);
    const qint32 rawLength = qFromLittleEndian<qint32>(data + 8);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    // Outside input: never allocate more than a tile can hold, nor a size the header contradicts.
    if (width > FloorTiles::kTileEdge || height > FloorTiles::kTileEdge)
        return std::nullopt;
    if (qint64(rawLength) != qint64(width) * height * 4)
        return std::nullopt;

    QByteArray pixels(rawLength, '\0');
    LZ4_decompress_safe(data + FloorTiles::kHeaderSize, pixels.data(), int(tile.size()) - FloorTiles::kHeaderSize,
                        rawLength);
    return DecodedTile {width, height, std::move(pixels), 0};
}

std::optional<DecodedTile> ImageLoader::DecodeTileData(const VanrikImagePtr& tile)
{
    if (!tile)
        return std::nullopt;
    return DecodeTileData(tile->RawData());
}

QImage ImageLoader::DecodeTileBitmap(const VanrikImagePtr& tile)
{
    if (!tile)
        return {};
    const QByteArray& blob = tile->RawData();
    if (blob.size() <= FloorTiles::kHeaderSize)
        return {};
    const char* data = blob.constData();
    const qint32 width = qFromLittleEndian<qint32>(data);
    const qint32 height = qFromLittleEndian<qint32>(data + 4);
    const qint32 rawLength = qFromLittleEndian<qint32>(data + 8);
    if (width <= 0 || height <= 0 || width > FloorTiles::kTileEdge || height > FloorTiles::kTileEdge)
        return {};
    if (qint64(rawLength) != qint64(width) * height * 4)
        return {};
    // The blob holds straight (not premultiplied) alpha, so the bitmap is of that format; its rows are exactly
    // width x 4 bytes, as in the blob.
    QImage bitmap(width, height, QImage::Format_ARGB32);
    if (bitmap.isNull() || bitmap.sizeInBytes() != rawLength)
        return {};
    const int written = LZ4_decompress_safe(data + FloorTiles::kHeaderSize, reinterpret_cast<char*>(bitmap.bits()),
                                            int(blob.size()) - FloorTiles::kHeaderSize, rawLength);
    if (written != rawLength)
        return {};
    return bitmap;
}

QImage ImageLoader::CreateBitmapFromTile(const DecodedTile& tile)
{
    if (tile.Width <= 0 || tile.Height <= 0)
        throw ArgumentOutOfRangeError(QStringLiteral("The tile has no pixels."));
    const qint64 count = qint64(tile.Width) * tile.Height * 4;
    if (tile.Offset < 0 || qint64(tile.Pixels.size()) < qint64(tile.Offset) + count)
        throw ArgumentOutOfRangeError(QStringLiteral("The tile's pixel buffer is shorter than its size."));
    // The blob holds straight (not premultiplied) alpha, so the bitmap is of that format.
    QImage bitmap(tile.Width, tile.Height, QImage::Format_ARGB32);
    const char* src = tile.Pixels.constData() + tile.Offset;
    const qsizetype rowBytes = qsizetype(tile.Width) * 4;
    if (bitmap.bytesPerLine() == rowBytes) {
        std::memcpy(bitmap.bits(), src, size_t(count));
    } else {
        for (int y = 0; y < tile.Height; ++y)
            std::memcpy(bitmap.scanLine(y), src + y * rowBytes, size_t(rowBytes));
    }
    return bitmap;
}

VanrikImagePtr ImageLoader::GenerateThumbnailAsPngStream(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    QBuffer probe;
    probe.setData(data);
    probe.open(QIODevice::ReadOnly);
    if (QImageReader::imageFormat(&probe).isEmpty())
        return nullptr;
    const QImage plan = FloorTiles::DecodeRaster(data);
    QImage thumbnail =
        LanczosResampler::ResizeBicubic(plan, kThumbnailWidth, kThumbnailHeight).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < thumbnail.height(); ++y)
        FloorTiles::ConvertToGrayscale(thumbnail.scanLine(y), thumbnail.width());
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!thumbnail.save(&out, "PNG"))
        throw FormatError(QStringLiteral("The thumbnail cannot be encoded."));
    return std::make_shared<const VanrikImage>(png);
}

} // namespace vanrik
