#include "common/NoiseImage.h"
#include "data/model/TileEncoder.h"

#include "utility/Errors.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <lz4.h>

using namespace vanrik;

namespace {

// The pixels of an image's rows, without the padding between them.
QByteArray pixelsOf(const QImage& image)
{
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return bytes;
}

QByteArray decode(const char* block, int length, qsizetype rawLength)
{
    QByteArray out(rawLength, Qt::Uninitialized);
    const int n = LZ4_decompress_safe(block, out.data(), length, int(rawLength));
    return n == rawLength ? out : QByteArray("undecodable");
}

// Inverts red: a conversion that changes every pixel that is not grey-blue, so the grey block's literals differ.
bool swapRed(const uchar* in, uchar* out, qsizetype n)
{
    bool changed = false;
    for (qsizetype i = 0; i < n * 4; i += 4) {
        out[i] = in[i];
        out[i + 1] = in[i + 1];
        out[i + 2] = uchar(255 - in[i + 2]);
        out[i + 3] = in[i + 3];
        changed = changed || out[i + 2] != in[i + 2];
    }
    return changed;
}

QImage converted(QImage image)
{
    for (int y = 0; y < image.height(); ++y)
        swapRed(image.constScanLine(y), image.scanLine(y), image.width());
    return image;
}

QImage plan(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QRandomGenerator rng(seed);
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 11)
            image.setPixel(x, y, qRgb(0, 0, 0));
    for (int i = 0; i < width * height / 50 + 1; ++i)
        image.setPixel(rng.bounded(width), rng.bounded(height), qRgba(200, 30, int(rng.bounded(256)), 255));
    return image;
}

QImage noise(int width, int height)
{
    return test::noiseImage(width, height);
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Both blocks decode, with any LZ4 decoder, to the cell's pixels and to their conversion, read straight out of a
// larger raster (rows apart by its stride), for cells from one pixel up to rows wider than a match can reach back.
TEST(TileEncoder, BlocksDecodeToTheCellAndItsConversion)
{
    struct Case
    {
        const char* name;
        QImage image;
    };
    const Case cases[] = {
        {"one pixel", filled(1, 1, qRgb(255, 255, 255))},
        {"three pixels", filled(3, 1, qRgb(10, 20, 30))},
        {"four pixels in a column", filled(1, 4, qRgb(10, 20, 30))},
        {"white page", filled(700, 300, qRgb(255, 255, 255))},
        {"plan", plan(513, 257, 1)},
        {"narrow plan", plan(2, 900, 2)},
        {"noise", noise(97, 31)},
        {"noise then repeated rows", [] {
             QImage image = noise(64, 40);
             for (int y = 20; y < 40; ++y)
                 std::memcpy(image.scanLine(y), image.constScanLine(y - 20 + (y % 2)), 64 * 4);
             return image;
         }()},
        {"rows too wide to reach back", plan(16400, 3, 4)},
    };
    for (const Case& c : cases) {
        // The cell is the image's right part inside a wider raster with other pixels around it.
        QImage raster(c.image.width() + 5, c.image.height() + 2, QImage::Format_ARGB32);
        raster.fill(qRgb(1, 2, 3));
        for (int y = 0; y < c.image.height(); ++y)
            std::memcpy(raster.scanLine(y + 1) + 5 * 4, c.image.constScanLine(y), size_t(c.image.width()) * 4);
        const qsizetype rawLength = qsizetype(c.image.width()) * c.image.height() * 4;
        std::vector<char> colour(size_t(TileEncoder::Bound(rawLength)));
        std::vector<char> grey(colour.size());
        const auto lengths = TileEncoder::Encode(raster.constScanLine(1) + 5 * 4, raster.bytesPerLine(),
                                                 c.image.width(), c.image.height(), colour.data(), grey.data(),
                                                 swapRed);
        EXPECT_EQ(decode(colour.data(), lengths.Colour, rawLength), pixelsOf(c.image)) << c.name;
        EXPECT_EQ(decode(grey.data(), lengths.Grey, rawLength), pixelsOf(converted(c.image))) << c.name;
        EXPECT_TRUE(lengths.GreyDiffers) << c.name;
        // Without the conversion, the colour block alone is the same.
        std::vector<char> alone(colour.size());
        const auto single = TileEncoder::Encode(raster.constScanLine(1) + 5 * 4, raster.bytesPerLine(),
                                                c.image.width(), c.image.height(), alone.data());
        EXPECT_EQ(QByteArray(alone.data(), single.Colour), QByteArray(colour.data(), lengths.Colour)) << c.name;
    }
}

// Runs, repeated rows and repeated dots keep a plan about as small as LZ4 itself makes it.
TEST(TileEncoder, PlansCompressAboutAsWellAsLz4AndUnchangedGreyIsReported)
{
    const QImage image = plan(2048, 512, 9);
    const QByteArray raw = pixelsOf(image);
    std::vector<char> ours(size_t(TileEncoder::Bound(raw.size())));
    std::vector<char> grey(ours.size());
    const auto keep = [](const uchar* in, uchar* out, qsizetype n) {
        std::memcpy(out, in, size_t(n) * 4);
        return false;
    };
    const auto lengths = TileEncoder::Encode(image.constBits(), image.bytesPerLine(), image.width(), image.height(),
                                             ours.data(), grey.data(), keep);
    std::vector<char> lz4(ours.size());
    const int reference = LZ4_compress_default(raw.constData(), lz4.data(), int(raw.size()), int(lz4.size()));
    EXPECT_LE(lengths.Colour, reference * 5 / 4);
    EXPECT_FALSE(lengths.GreyDiffers);
    EXPECT_EQ(lengths.Grey, lengths.Colour);
}

TEST(TileEncoder, RejectsEmptyAndOversizedCells)
{
    char out[64];
    const uchar pixel[4] = {};
    EXPECT_THROW(TileEncoder::Encode(pixel, 4, 0, 1, out), ArgumentOutOfRangeError);
    EXPECT_THROW(TileEncoder::Encode(pixel, 4, 1 << 16, 1 << 15, out), ArgumentOutOfRangeError);
}
