#include "common/PictureBombs.h"
#include "data/model/FloorTiles.h"
#include "data/model/JpegDecoder.h"
#include "data/model/PictureDecoder.h"
#include "utility/Errors.h"
#include "utility/ImageHeaderReader.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr qint64 kRasterLimit = qint64(64) * 1024 * 1024;

QByteArray encoded(const QImage& image, bool progressive = false, int dotsPerMeter = 0)
{
    QImage written = image;
    if (dotsPerMeter > 0) {
        written.setDotsPerMeterX(dotsPerMeter);
        written.setDotsPerMeterY(dotsPerMeter);
    }
    return picturebombs::jpegOf(written, progressive, 90);
}

QImage white(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage readByTheImageReader(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A plan decoded by the plan decoder looks exactly as the image reader shows it: colour, grey and progressive files,
// and the resolution the file states.
TEST(JpegDecoderTest, GivesTheImageReadersPixels)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"colour", encoded(noiseImage(301, 77, QImage::Format_RGB32))},
        {"grey", encoded(noiseImage(64, 129, QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8))},
        {"progressive", encoded(noiseImage(130, 90, QImage::Format_RGB32), true)},
        {"300 dpi", encoded(noiseImage(40, 30, QImage::Format_RGB32), false, 11811)},
    };
    for (const auto& c : cases) {
        const QImage expected = readByTheImageReader(c.bytes);
        ASSERT_FALSE(expected.isNull()) << c.name;
        const QImage decoded = JpegDecoder::Decode(c.bytes, kRasterLimit, true);
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(decoded, expected) << c.name;
        EXPECT_EQ(decoded.dotsPerMeterX(), expected.dotsPerMeterX()) << c.name;
        EXPECT_EQ(decoded.dotsPerMeterY(), expected.dotsPerMeterY()) << c.name;
    }
}

// Data that ends before its frame is full, with an end marker after it, is what the decoder calls cut short: an
// imported plan is refused for it, a stored one is shown as far as it goes, as before.
TEST(JpegDecoderTest, DataCutShortIsRefusedWhereAskedFor)
{
    const QByteArray whole = encoded(noiseImage(100, 100, QImage::Format_RGB32));
    const QByteArray claiming = picturebombs::jpegClaiming(whole, 400, 300);
    ASSERT_TRUE(ImageHeaderReader::JpegDataCanFillFrame(claiming));
    EXPECT_THROW(JpegDecoder::Decode(claiming, kRasterLimit, true), FormatError);
    EXPECT_THROW(FloorTiles::DecodeRaster(claiming, true), FormatError);
    const QImage shown = JpegDecoder::Decode(claiming, kRasterLimit, false);
    EXPECT_EQ(shown.size(), QSize(400, 300));
    EXPECT_EQ(FloorTiles::DecodeRaster(claiming).size(), QSize(400, 300));
    EXPECT_NO_THROW(JpegDecoder::Decode(whole, kRasterLimit, true));
}

// A frame far larger than its data can fill is refused by its header before anything is decoded, on every road: the
// 9999 x 9999 pixels of a few kilobytes of progressive data would cost a gigabyte.
TEST(JpegDecoderTest, AFrameItsDataCannotFillIsRefusedBeforeDecoding)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool fills;
    } cases[] = {
        {"progressive, 9999 x 9999", picturebombs::jpegClaiming(picturebombs::noiseJpeg(48, 48, true), 9999, 9999), false},
        {"baseline, 9999 x 9999", picturebombs::jpegClaiming(picturebombs::noiseJpeg(48, 48), 9999, 9999), false},
        // Within what a shown picture (an attachment, an icon) may claim.
        {"progressive, 4000 x 4000", picturebombs::jpegClaiming(picturebombs::noiseJpeg(48, 48, true), 4000, 4000), false},
        {"its own size", picturebombs::noiseJpeg(48, 48, true), true},
        // A plain white page of a plan is next to nothing in bytes, and still fills its frame.
        {"white, 4000 x 3000", encoded(white(4000, 3000)), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageHeaderReader::JpegDataCanFillFrame(c.bytes), c.fills) << c.name;
        EXPECT_EQ(ImageHeaderReader::IsTruncatedJpeg(c.bytes), !c.fills) << c.name;
        if (!c.fills) {
            EXPECT_THROW(JpegDecoder::Decode(c.bytes, FloorTiles::kRasterAllocationLimitBytes, false), FormatError) << c.name;
            EXPECT_THROW(FloorTiles::DecodeRaster(c.bytes), FormatError) << c.name;
            const qint64 decodesBefore = PictureDecoder::DecodeCount();
            EXPECT_NE(PictureDecoder::Decode(c.bytes, PictureDecoder::kShownPixels, QSize(120, 120)).status,
                      PictureDecoder::Status::Decoded) << c.name;
            EXPECT_EQ(PictureDecoder::DecodeCount(), decodesBefore) << c.name;
        }
    }
}
