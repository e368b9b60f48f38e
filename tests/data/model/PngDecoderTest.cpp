#include "data/model/PlanImages.h"
#include "data/model/PngDecoder.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr qint64 kLimit = qint64(64) * 1024 * 1024;

// A picture with every kind of pixel a plan has: colour, grey steps and partly transparent parts.
QImage sample(QImage::Format format)
{
    QImage image(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 11 % 256, (x * y) % 256, (x + y) % 3 == 0 ? 255 : 40 * y % 256));
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, Qt::ThresholdDither | Qt::AvoidDither);
    return image.convertToFormat(format);
}

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// The image as an interlaced RGBA PNG (our writer never interlaces; other programs do).
QByteArray encodeInterlaced(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows;
    for (int y = 0; y < rgba.height(); ++y)
        rows.push_back(const_cast<png_bytep>(rgba.constScanLine(y)));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace

// An interlaced PNG is decoded whole; read row by row it is refused, not misread.
TEST(PngDecoder, InterlacedImagesAreDecodedWhole)
{
    const QImage expected = sample(QImage::Format_ARGB32);
    const QByteArray png = encodeInterlaced(expected);
    const QImage decoded = PngDecoder::Decode(png, kLimit);
    ASSERT_EQ(decoded.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        ASSERT_EQ(std::memcmp(decoded.constScanLine(y), expected.constScanLine(y), size_t(expected.width()) * 4), 0)
            << "row " << y;
    PngDecoder::RowReader reader(png, kLimit);
    EXPECT_TRUE(reader.Interlaced());
    QImage band(expected.width(), 4, QImage::Format_ARGB32);
    EXPECT_THROW(reader.Read(band.bits(), band.bytesPerLine(), 4), InvalidOperationError);
}

// Every PNG layout our writer and others produce decodes to the same pixels as the generic reader gives.
TEST(PngDecoder, GivesTheSamePixelsAsTheGenericReader)
{
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888,
                                      QImage::Format_Grayscale8, QImage::Format_Grayscale16, QImage::Format_Mono,
                                      QImage::Format_Indexed8, QImage::Format_RGBA64, QImage::Format_RGBX64};
    for (const QImage::Format format : formats) {
        const QByteArray png = encodeImage(sample(format));
        ASSERT_TRUE(PngDecoder::IsPng(png)) << format;
        const QImage expected = QImage::fromData(png).convertToFormat(QImage::Format_ARGB32);
        const QImage decoded = PngDecoder::Decode(png, kLimit);
        ASSERT_EQ(decoded.format(), QImage::Format_ARGB32) << format;
        ASSERT_EQ(decoded.size(), expected.size()) << format;
        for (int y = 0; y < expected.height(); ++y)
            ASSERT_EQ(std::memcmp(decoded.constScanLine(y), expected.constScanLine(y), size_t(expected.width()) * 4), 0)
                << "format " << format << " row " << y;
    }
}

TEST(PngDecoder, RejectsDamagedShortForeignAndOversizedImages)
{
    const QByteArray png = encodeImage(sample(QImage::Format_ARGB32));
    QByteArray damaged = png;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
    const QByteArray cases[] = {png.left(png.size() / 2), damaged, QByteArray("GIF89a not a png"), png.left(8)};
    for (const QByteArray& bytes : cases)
        EXPECT_THROW(PngDecoder::Decode(bytes, kLimit), FormatError) << bytes.size();
    // 37 x 23 pixels need 3404 bytes.
    EXPECT_THROW(PngDecoder::Decode(png, 3403), FormatError);
    EXPECT_NO_THROW(PngDecoder::Decode(png, 3404));
}
