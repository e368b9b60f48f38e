#include "data/model/FloorTiles.h"
#include "data/model/LanczosResampler.h"
#include "data/model/PlanImages.h"
#include "data/service/ImageLoader.h"
#include "utility/Errors.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray header(qint32 width, qint32 height, qint32 rawLength)
{
    QByteArray h(12, '\0');
    qToLittleEndian<qint32>(width, h.data());
    qToLittleEndian<qint32>(height, h.data() + 4);
    qToLittleEndian<qint32>(rawLength, h.data() + 8);
    return h;
}

// An LZ4 block of up to 14 literal bytes.
QByteArray literalBlock(const QByteArray& bytes)
{
    return QByteArray(1, char(bytes.size() << 4)) + bytes;
}

const QByteArray kTwoPixels = QByteArray::fromHex("0102030405060708");

struct NamedBlob
{
    const char* name;
    QByteArray blob;
};

std::vector<NamedBlob> blobsWithHeadersThatDoNotFit()
{
    const QByteArray block = literalBlock(kTwoPixels);
    return {
        {"empty", QByteArray()},
        {"header only", header(2, 1, 8)},
        {"zero width", header(0, 1, 8) + block},
        {"negative height", header(2, -1, 8) + block},
        {"negative length", header(2, 1, -8) + block},
        {"length unlike the size", header(2, 1, 64) + block},
        {"wider than a tile", header(FloorTiles::kTileEdge + 1, 1, (FloorTiles::kTileEdge + 1) * 4) + block},
        {"huge", header(0x7fffffff, 0x7fffffff, 0x7ffffffc) + block},
    };
}

// An image never holds null bytes: the empty blob becomes an empty one.
VanrikImagePtr image(const QByteArray& blob)
{
    return std::make_shared<const VanrikImage>(blob.isNull() ? QByteArray("", 0) : blob);
}

} // namespace

TEST(ImageLoader, DecodesATileBlob)
{
    const auto tile = ImageLoader::DecodeTileData(header(2, 1, 8) + literalBlock(kTwoPixels));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Width, 2);
    EXPECT_EQ(tile->Height, 1);
    EXPECT_EQ(tile->Offset, 0);
    EXPECT_EQ(tile->Pixels, kTwoPixels);

    const QImage bitmap = ImageLoader::CreateBitmapFromTile(*tile);
    EXPECT_EQ(bitmap.size(), QSize(2, 1));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bitmap.constBits()), 8), kTwoPixels);
}

TEST(ImageLoader, RejectsBlobsWhoseHeaderDoesNotFit)
{
    for (const auto& c : blobsWithHeadersThatDoNotFit()) {
        EXPECT_FALSE(ImageLoader::DecodeTileData(c.blob)) << c.name;
        EXPECT_TRUE(ImageLoader::DecodeTileBitmap(image(c.blob)).isNull()) << c.name;
    }
    EXPECT_TRUE(ImageLoader::DecodeTileBitmap(nullptr).isNull());
}

TEST(ImageLoader, DecodesABlobStraightIntoTheBitmapTheTwoStepsGive)
{
    const QByteArray blob = header(2, 1, 8) + literalBlock(kTwoPixels);
    const QImage direct = ImageLoader::DecodeTileBitmap(image(blob));
    EXPECT_EQ(direct, ImageLoader::CreateBitmapFromTile(*ImageLoader::DecodeTileData(blob)));
    EXPECT_EQ(direct.format(), QImage::Format_ARGB32);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(direct.constBits()), 8), kTwoPixels);
    // A damaged block gives no bitmap rather than one with made-up pixels.
    EXPECT_TRUE(ImageLoader::DecodeTileBitmap(image(header(2, 1, 8) + literalBlock(kTwoPixels).left(5))).isNull());
}

TEST(ImageLoader, ShortBlockLeavesZerosAtTheEnd)
{
    // The block promises 8 literals but carries 4.
    const auto tile = ImageLoader::DecodeTileData(header(2, 1, 8) + literalBlock(kTwoPixels).left(5));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Pixels.size(), 8);
    EXPECT_EQ(tile->Pixels.right(4), QByteArray(4, '\0'));
}

TEST(ImageLoader, BitmapNeedsTheWholePixelBuffer)
{
    const DecodedTile shortTile {2, 1, QByteArray(4, '\0'), 0};
    EXPECT_THROW(ImageLoader::CreateBitmapFromTile(shortTile), ArgumentOutOfRangeError);
    const DecodedTile offsetTile {1, 1, QByteArray::fromHex("aabbccdd11223344"), 4};
    EXPECT_EQ(ImageLoader::CreateBitmapFromTile(offsetTile).pixel(0, 0), 0x44332211u);
}

TEST(ImageLoader, DecodedTileComparesPixelsByIdentity)
{
    const QByteArray pixels(4, 'x');
    const DecodedTile a {1, 1, pixels, 0};
    EXPECT_EQ(a, (DecodedTile {1, 1, pixels, 0}));
    EXPECT_NE(a, (DecodedTile {1, 1, QByteArray(4, 'x'), 0}));
    EXPECT_EQ(a.ToString(), QStringLiteral("DecodedTile { Width = 1, Height = 1, Pixels = QByteArray, Offset = 0 }"));
}

// A PNG plan's thumbnail is made band by band as it is decoded, and is the very picture the whole raster, shrunk at
// once, gives (both resampling orders); other formats are read scaled and still give the thumbnail's size.
TEST(ImageLoader, ThumbnailOfAPlanIsMadeBandByBandAsFromTheWholeRaster)
{
    const auto wholeThumbnail = [](const QByteArray& png) {
        QImage resized = LanczosResampler::ResizeBicubic(FloorTiles::DecodeRaster(png), ImageLoader::kThumbnailWidth,
                                                         ImageLoader::kThumbnailHeight)
                             .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < resized.height(); ++y)
            FloorTiles::ConvertToGrayscale(resized.scanLine(y), resized.width());
        return resized;
    };
    // Wide: the horizontal pass goes first; tall: the vertical one.
    for (const QSize size : {QSize(1900, 700), QSize(500, 2600)}) {
        QImage plan(size, QImage::Format_ARGB32);
        plan.fill(Qt::white);
        for (int y = 0; y < plan.height(); y += 9)
            for (int x = (y * 7) % 31; x < plan.width(); x += 31)
                plan.setPixel(x, y, qRgba(x % 256, 40, y % 256, 128 + y % 128));
        const QByteArray png = encodeImage(plan);
        const VanrikImagePtr thumbnail = ImageLoader::GenerateThumbnailAsPngStream(png);
        ASSERT_TRUE(thumbnail);
        const QImage made = QImage::fromData(thumbnail->RawData()).convertToFormat(QImage::Format_ARGB32);
        const QImage expected = wholeThumbnail(png);
        ASSERT_EQ(made.size(), expected.size());
        for (int y = 0; y < made.height(); ++y)
            ASSERT_EQ(std::memcmp(made.constScanLine(y), expected.constScanLine(y), size_t(made.width()) * 4), 0)
                << size.width() << "x" << size.height() << " row " << y;
    }
    const VanrikImagePtr jpeg = ImageLoader::GenerateThumbnailAsPngStream(encodeImage(QImage(3000, 1000, QImage::Format_RGB32), "JPEG"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(QImage::fromData(jpeg->RawData()).size(), QSize(ImageLoader::kThumbnailWidth, ImageLoader::kThumbnailHeight));
}
