#include "data/service/ImageLoader.h"

#include "data/model/LanczosResampler.h"

#include "data/model/FloorTiles.h"
#include "data/model/PictureDecoder.h"
#include "data/model/PngDecoder.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cstring>
#include <lz4.h>

namespace vanrik {

namespace {

struct TileHeader
{
    qint32 width;
    qint32 height;
    qint32 rawLength;
};

// The blob's header, when it fits a tile: outside input never makes us allocate more than a tile can hold, nor a
// size the header contradicts.
std::optional<TileHeader> readTileHeader(const QByteArray& tile)
{
    if (tile.size() <= FloorTiles::kHeaderSize)
        return std::nullopt;
    const char* data = tile.constData();
    const TileHeader header {qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4),
                             qFromLittleEndian<qint32>(data + 8)};
    if (header.width <= 0 || header.height <= 0)
        return std::nullopt;
    if (header.width > FloorTiles::kTileEdge || header.height > FloorTiles::kTileEdge)
        return std::nullopt;
    if (qint64(header.rawLength) != qint64(header.width) * header.height * 4)
        return std::nullopt;
    return header;
}

} // namespace

std::optional<DecodedTile> ImageLoader::DecodeTileData(const QByteArray& tile)
{
    const std::optional<TileHeader> header = readTileHeader(tile);
    if (!header)
        return std::nullopt;
    QByteArray pixels(header->rawLength, '\0');
    LZ4_decompress_safe(tile.constData() + FloorTiles::kHeaderSize, pixels.data(),
                        int(tile.size()) - FloorTiles::kHeaderSize, header->rawLength);
    return DecodedTile {header->width, header->height, std::move(pixels), 0};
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
    const std::optional<TileHeader> header = readTileHeader(blob);
    if (!header)
        return {};
    // The blob holds straight (not premultiplied) alpha, so the bitmap is of that format; its rows are exactly
    // width x 4 bytes, as in the blob.
    QImage bitmap(header->width, header->height, QImage::Format_ARGB32);
    if (bitmap.isNull() || bitmap.sizeInBytes() != header->rawLength)
        return {};
    const int written =
        LZ4_decompress_safe(blob.constData() + FloorTiles::kHeaderSize, reinterpret_cast<char*>(bitmap.bits()),
                            int(blob.size()) - FloorTiles::kHeaderSize, header->rawLength);
    if (written != header->rawLength)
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

namespace {

constexpr int kThumbnailBandRows = 256;

// A PNG plan shrunk band by band as it is decoded: the whole raster is never in memory.
QImage thumbnailOfPngRows(PngDecoder::RowReader& reader)
{
    const int width = reader.Width();
    const int height = reader.Height();
    LanczosResampler::Rows resampler(width, height, ImageLoader::kThumbnailWidth, ImageLoader::kThumbnailHeight,
                                     LanczosResampler::Kernel::Bicubic);
    const int bandRows = std::min(height, kThumbnailBandRows);
    const qsizetype stride = qsizetype(width) * 4;
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        const uchar* pixels = reader.ReadBand(rows);
        // Premultiplied as the whole picture would be before resampling.
        const QImage straight(pixels, width, rows, stride, QImage::Format_ARGB32);
        const QImage premultiplied = straight.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        resampler.Add(premultiplied.constBits(), premultiplied.bytesPerLine(), rows);
    }
    return resampler.Result();
}

// Other formats are decoded scaled (a JPEG in its own reduced steps) to a few times the thumbnail's size.
QImage thumbnailOfPicture(const QByteArray& data)
{
    const QSize fit(ImageLoader::kThumbnailWidth * 4, ImageLoader::kThumbnailHeight * 4);
    const PictureDecoder::Result decoded =
        PictureDecoder::Decode(data, FloorTiles::kRasterAllocationLimitBytes / 4, fit);
    if (decoded.status == PictureDecoder::Status::TooLarge)
        throw FormatError(PictureDecoder::TooLargeMessage(decoded.claimed, FloorTiles::kRasterAllocationLimitBytes / 4));
    if (decoded.image.isNull())
        throw FormatError(QStringLiteral("The plan image cannot be decoded."));
    return LanczosResampler::ResizeBicubic(decoded.image, ImageLoader::kThumbnailWidth, ImageLoader::kThumbnailHeight);
}

} // namespace

VanrikImagePtr ImageLoader::GenerateThumbnailAsPngStream(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    QBuffer probe;
    probe.setData(data);
    probe.open(QIODevice::ReadOnly);
    if (QImageReader::imageFormat(&probe).isEmpty())
        return nullptr;
    QImage resized;
    if (PngDecoder::IsPng(data)) {
        PngDecoder::RowReader reader(data, FloorTiles::kRasterAllocationLimitBytes, kThumbnailBandRows);
        resized = reader.Interlaced()
            ? LanczosResampler::ResizeBicubic(FloorTiles::DecodeRaster(data), kThumbnailWidth, kThumbnailHeight)
            : thumbnailOfPngRows(reader);
    } else {
        resized = thumbnailOfPicture(data);
    }
    QImage thumbnail = resized.convertToFormat(QImage::Format_ARGB32);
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
