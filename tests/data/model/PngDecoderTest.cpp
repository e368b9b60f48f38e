#include "data/model/PlanImages.h"
#include "data/model/PngDecoder.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>
#include <png.h>

#include <libdeflate.h>

#include <cstring>
#include <functional>
#include <random>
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

// How libpng itself gives a PNG as 32-bit BGRA: the transformations the plan decoder promises, row by row.
struct LibpngPixels
{
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<uchar> bgra;
};

struct ReadSource
{
    const QByteArray* bytes;
    size_t at = 0;
};

void readFromSource(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (source->bytes->size() - qsizetype(source->at) < qsizetype(length))
        png_error(png, "short");
    std::memcpy(out, source->bytes->constData() + source->at, length);
    source->at += length;
}

void ignoreWarning(png_structp, png_const_charp) {}

bool readWithLibpng(png_structp png, png_infop info, LibpngPixels& out, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out.width = int(width);
    out.height = int(height);
    out.bgra.assign(size_t(width) * height * 4, 0);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.bgra.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

LibpngPixels libpngPixels(const QByteArray& bytes)
{
    LibpngPixels pixels;
    ReadSource source {&bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &source, readFromSource);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    std::vector<png_bytep> rows;
    pixels.ok = readWithLibpng(png, info, pixels, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

// A PNG written by libpng with the given layout; `sample(x, y, channel)` gives each stored sample.
struct Layout
{
    const char* name;
    int width;
    int height;
    int colour;
    int depth;
    int filter; // PNG_FILTER_* mask
    int paletteSize = 0;
    int transparentEntries = 0; // palette alpha entries, or 1 for a transparent colour
};

int channelsOf(int colour)
{
    switch (colour) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// Without a sample function: runs of one value with noise between them, as a drawing has, so every filter gets
// work of both kinds.
QByteArray encodeLayout(const Layout& layout, const std::function<int(int x, int y, int c)>& sampleOf = {})
{
    const int channels = channelsOf(layout.colour);
    const int maxSample = (1 << layout.depth) - 1;
    std::mt19937 random(unsigned(layout.width * 131 + layout.colour * 17 + layout.depth));
    const auto sample = [&](int x, int y, int c) -> int {
        if (sampleOf)
            return sampleOf(x, y, c);
        if ((x / 7 + y / 5) % 3 == 0)
            return int(random() % unsigned(maxSample + 1));
        return ((x / 9) * 37 + (y / 4) * 11 + c * 53) % (maxSample + 1);
    };
    const int bitsPerPixel = channels * layout.depth;
    const size_t rowBytes = (size_t(layout.width) * size_t(bitsPerPixel) + 7) / 8;
    std::vector<std::vector<png_byte>> rows(size_t(layout.height), std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < layout.height; ++y) {
        png_byte* row = rows[size_t(y)].data();
        for (int x = 0; x < layout.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                int value = sample(x, y, c);
                if (layout.colour == PNG_COLOR_TYPE_PALETTE)
                    value %= std::max(1, layout.paletteSize + (layout.paletteSize < maxSample ? 2 : 0));
                const size_t bit = (size_t(x) * channels + size_t(c)) * size_t(layout.depth);
                if (layout.depth == 16) {
                    row[bit / 8] = png_byte(value >> 8);
                    row[bit / 8 + 1] = png_byte(value);
                } else {
                    row[bit / 8] |= png_byte(value << (8 - layout.depth - int(bit % 8)));
                }
            }
        }
    }
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendBytes, nullptr);
    // Indexes past a short palette are written on purpose.
    png_set_benign_errors(png, 1);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.depth, layout.colour,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.filter);
    std::vector<png_color> palette;
    for (int i = 0; i < layout.paletteSize; ++i)
        palette.push_back(png_color {png_byte(i * 53), png_byte(255 - i * 7), png_byte(i * 29 + 3)});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    std::vector<png_byte> alpha;
    png_color_16 transparent {};
    if (layout.transparentEntries > 0) {
        if (layout.colour == PNG_COLOR_TYPE_PALETTE) {
            for (int i = 0; i < layout.transparentEntries; ++i)
                alpha.push_back(png_byte(i * 41));
            png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
        } else {
            // A value the picture really has, so some pixels turn transparent.
            transparent.gray = png_uint_16(((0 / 9) * 37 + (0 / 4) * 11) % (maxSample + 1));
            transparent.red = transparent.gray;
            transparent.green = png_uint_16((53) % (maxSample + 1));
            transparent.blue = png_uint_16((106) % (maxSample + 1));
            png_set_tRNS(png, info, nullptr, 0, &transparent);
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

// The PNG with its image data replaced by one chunk of this zlib stream, its CRC made to match.
QByteArray withImageStream(const QByteArray& png, const QByteArray& stream)
{
    QByteArray out = png.left(8);
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 |
            quint32(uchar(png[at + 2])) << 8 | uchar(png[at + 3]);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IDAT") {
            if (!out.contains("IDAT")) {
                const QByteArray body = QByteArray("IDAT") + stream;
                out += bigEndian(quint32(stream.size())) + body +
                    bigEndian(quint32(libdeflate_crc32(0, body.constData(), size_t(body.size()))));
            }
        } else {
            out += png.mid(at, qsizetype(length) + 12);
        }
        at += qsizetype(length) + 12;
    }
    return out;
}

// The image stream of a PNG inflated, and a zlib stream of these filtered rows.
QByteArray inflatedRows(const QByteArray& png, qsizetype size)
{
    QByteArray stream;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 |
            quint32(uchar(png[at + 2])) << 8 | uchar(png[at + 3]);
        if (png.mid(at + 4, 4) == "IDAT")
            stream += png.mid(at + 8, qsizetype(length));
        at += qsizetype(length) + 12;
    }
    QByteArray rows(size, Qt::Uninitialized);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t written = 0;
    libdeflate_zlib_decompress(d, stream.constData(), size_t(stream.size()), rows.data(), size_t(size), &written);
    libdeflate_free_decompressor(d);
    return rows.left(qsizetype(written));
}

QByteArray zlibOf(const QByteArray& rows)
{
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    QByteArray stream(qsizetype(libdeflate_zlib_compress_bound(c, size_t(rows.size()))), Qt::Uninitialized);
    stream.resize(qsizetype(libdeflate_zlib_compress(c, rows.constData(), size_t(rows.size()), stream.data(),
                                                     size_t(stream.size()))));
    libdeflate_free_compressor(c);
    return stream;
}

void expectSamePixelsAsLibpng(const QByteArray& png, const std::string& label)
{
    const LibpngPixels expected = libpngPixels(png);
    ASSERT_TRUE(expected.ok) << label;
    const QImage decoded = PngDecoder::Decode(png, kLimit);
    ASSERT_EQ(decoded.width(), expected.width) << label;
    ASSERT_EQ(decoded.height(), expected.height) << label;
    for (int y = 0; y < expected.height; ++y)
        ASSERT_EQ(std::memcmp(decoded.constScanLine(y), expected.bgra.data() + size_t(y) * expected.width * 4,
                              size_t(expected.width) * 4),
                  0)
            << label << " row " << y;
}

} // namespace

// Every colour type and bit depth, with and without transparency, each filter alone and all of them: the own path
// (never libpng here) gives libpng's pixels byte for byte.
TEST(PngDecoder, OwnPathGivesLibpngsPixelsForEveryLayout)
{
    const int all = PNG_ALL_FILTERS;
    const Layout layouts[] = {
        {"grey 1", 613, 211, PNG_COLOR_TYPE_GRAY, 1, all},
        {"grey 2", 409, 157, PNG_COLOR_TYPE_GRAY, 2, all},
        {"grey 4", 331, 113, PNG_COLOR_TYPE_GRAY, 4, all},
        {"grey 8", 257, 97, PNG_COLOR_TYPE_GRAY, 8, all},
        {"grey 16", 181, 67, PNG_COLOR_TYPE_GRAY, 16, all},
        {"grey 1 transparent", 613, 211, PNG_COLOR_TYPE_GRAY, 1, all, 0, 1},
        {"grey 4 transparent", 331, 113, PNG_COLOR_TYPE_GRAY, 4, all, 0, 1},
        {"grey 8 transparent", 257, 97, PNG_COLOR_TYPE_GRAY, 8, all, 0, 1},
        {"grey 16 transparent", 181, 67, PNG_COLOR_TYPE_GRAY, 16, all, 0, 1},
        {"grey alpha 8", 181, 67, PNG_COLOR_TYPE_GRAY_ALPHA, 8, all},
        {"grey alpha 16", 131, 71, PNG_COLOR_TYPE_GRAY_ALPHA, 16, all},
        {"rgb 8", 131, 71, PNG_COLOR_TYPE_RGB, 8, all},
        {"rgb 8 none", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_NONE},
        {"rgb 8 sub", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_SUB},
        {"rgb 8 up", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_UP},
        {"rgb 8 average", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_AVG},
        {"rgb 8 paeth", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_PAETH},
        {"rgb 8 transparent", 131, 71, PNG_COLOR_TYPE_RGB, 8, all, 0, 1},
        {"rgb 16", 97, 53, PNG_COLOR_TYPE_RGB, 16, all},
        {"rgb 16 transparent", 97, 53, PNG_COLOR_TYPE_RGB, 16, all, 0, 1},
        {"rgba 8 sub", 101, 59, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_FILTER_SUB},
        {"rgba 8 average", 101, 59, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_FILTER_AVG},
        {"rgba 8 paeth", 101, 59, PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_FILTER_PAETH},
        {"rgba 8", 101, 59, PNG_COLOR_TYPE_RGB_ALPHA, 8, all},
        {"rgba 16", 79, 43, PNG_COLOR_TYPE_RGB_ALPHA, 16, all},
        {"palette 1", 613, 211, PNG_COLOR_TYPE_PALETTE, 1, all, 2},
        {"palette 2", 409, 157, PNG_COLOR_TYPE_PALETTE, 2, all, 3, 2},
        {"palette 4", 331, 113, PNG_COLOR_TYPE_PALETTE, 4, all, 16, 16},
        {"palette 8", 257, 97, PNG_COLOR_TYPE_PALETTE, 8, all, 200, 77},
        // Indexes past the palette's end.
        {"palette 4 short", 331, 113, PNG_COLOR_TYPE_PALETTE, 4, all, 9},
    };
    for (const Layout& layout : layouts) {
        const QByteArray png = encodeLayout(layout);
        PngDecoder::RowReader reader(png, kLimit);
        EXPECT_FALSE(reader.ReadsWithLibpng()) << layout.name;
        expectSamePixelsAsLibpng(png, layout.name);
    }
    // Plans as the program writes them: paper with thin lines, whose rows above are mostly flat.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage plan(1201, 301, format);
        plan.fill(Qt::white);
        for (int y = 0; y < plan.height(); ++y)
            for (int x = (y * 13) % 97; x < plan.width(); x += 97 + y % 5)
                plan.setPixel(x, y, qRgba(x % 256, 30, y % 256, 255 - y % 3));
        const QByteArray png = encodeImage(plan);
        PngDecoder::RowReader reader(png, kLimit);
        EXPECT_FALSE(reader.ReadsWithLibpng()) << format;
        expectSamePixelsAsLibpng(png, format == QImage::Format_RGB32 ? "plan rgb" : "plan rgba");
    }
}

// Bands read into the reader's own memory (over the inflated rows already read) are the rows a whole decode gives,
// for rows longer and shorter than their inflated form, with bands of uneven length.
TEST(PngDecoder, BandsInTheReadersMemoryAreTheDecodedRows)
{
    const Layout layouts[] = {
        {"grey 1", 613, 211, PNG_COLOR_TYPE_GRAY, 1, PNG_ALL_FILTERS},
        {"rgb 8", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS},
        {"rgba 16", 79, 43, PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_ALL_FILTERS},
    };
    for (const Layout& layout : layouts) {
        const QByteArray png = encodeLayout(layout);
        const QImage whole = PngDecoder::Decode(png, kLimit);
        for (const int bandRows : {1, 7, 64}) {
            PngDecoder::RowReader reader(png, kLimit, bandRows);
            EXPECT_FALSE(reader.ReadsWithLibpng());
            for (int top = 0; top < layout.height; top += bandRows) {
                const int rows = std::min(bandRows, layout.height - top);
                const uchar* band = reader.ReadBand(rows);
                for (int y = 0; y < rows; ++y)
                    ASSERT_EQ(std::memcmp(band + qsizetype(y) * layout.width * 4, whole.constScanLine(top + y),
                                          size_t(layout.width) * 4),
                              0)
                        << layout.name << " bands of " << bandRows << " row " << top + y;
            }
        }
    }
}

// While one image is inflated whole, a second decode reads with libpng, so two inflated images never take memory at
// once; it gives the same pixels.
TEST(PngDecoder, ASecondDecodeMeanwhileReadsWithLibpng)
{
    const QByteArray png = encodeLayout({"rgb 8", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS});
    const QImage alone = PngDecoder::Decode(png, kLimit);
    {
        PngDecoder::RowReader first(png, kLimit);
        ASSERT_FALSE(first.ReadsWithLibpng());
        PngDecoder::RowReader second(png, kLimit);
        EXPECT_TRUE(second.ReadsWithLibpng());
        const QImage meanwhile = PngDecoder::Decode(png, kLimit);
        ASSERT_EQ(meanwhile.size(), alone.size());
        for (int y = 0; y < alone.height(); ++y)
            ASSERT_EQ(std::memcmp(meanwhile.constScanLine(y), alone.constScanLine(y), size_t(alone.width()) * 4), 0);
    }
    PngDecoder::RowReader after(png, kLimit);
    EXPECT_FALSE(after.ReadsWithLibpng());
}

// libpng's rounding of every 16-bit value, on the own path.
TEST(PngDecoder, ScalesEverySixteenBitValueAsLibpngDoes)
{
    const Layout layout {"every 16-bit value", 256, 256, PNG_COLOR_TYPE_GRAY, 16, PNG_ALL_FILTERS};
    const QByteArray png = encodeLayout(layout, [](int x, int y, int) { return y * 256 + x; });
    PngDecoder::RowReader reader(png, kLimit);
    EXPECT_FALSE(reader.ReadsWithLibpng());
    expectSamePixelsAsLibpng(png, "every 16-bit value");
}

// Streams the own path does not take plainly (a checksum that does not match, data missing or left over, a filter
// type that does not exist, a stream made for a smaller window) are decoded or refused as libpng does.
TEST(PngDecoder, DamagedOrUnusualStreamsEndAsLibpngEnds)
{
    const Layout layout {"rgb", 131, 71, PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS};
    const QByteArray png = encodeLayout(layout);
    const qsizetype inflated = qsizetype(131 * 3 + 1) * 71;
    const QByteArray rows = inflatedRows(png, inflated);
    ASSERT_EQ(rows.size(), inflated);
    QByteArray wrongChecksum = zlibOf(rows);
    wrongChecksum[wrongChecksum.size() - 1] = char(wrongChecksum[wrongChecksum.size() - 1] ^ 1);
    QByteArray badFilter = rows;
    badFilter[qsizetype(131 * 3 + 1) * 40] = char(7);
    QByteArray smallWindow = zlibOf(rows);
    smallWindow[0] = char(0x18); // a 256-byte window for a stream that reaches further back
    smallWindow[1] = char(31 - (0x18 * 256) % 31);
    const std::pair<const char*, QByteArray> cases[] = {
        {"checksum", withImageStream(png, wrongChecksum)},
        {"rows missing", withImageStream(png, zlibOf(rows.left(inflated - 500)))},
        {"rows left over", withImageStream(png, zlibOf(rows + QByteArray(400, '\0')))},
        {"bytes after the stream", withImageStream(png, zlibOf(rows) + QByteArray("tail"))},
        {"unknown filter", withImageStream(png, zlibOf(badFilter))},
        {"small window", withImageStream(png, smallWindow)},
        {"cut in the stream", withImageStream(png, zlibOf(rows).left(1000))},
    };
    for (const auto& [name, bytes] : cases) {
        const LibpngPixels expected = libpngPixels(bytes);
        if (!expected.ok) {
            EXPECT_THROW(PngDecoder::Decode(bytes, kLimit), FormatError) << name;
            continue;
        }
        expectSamePixelsAsLibpng(bytes, name);
    }
}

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
