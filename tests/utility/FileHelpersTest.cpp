#include "utility/EncodingPredictor.h"
#include "utility/Errors.h"
#include "utility/HardDriveHelper.h"
#include "utility/ImageHeaderReader.h"
#include "utility/ImageSharpHelpers.h"
#include "utility/PNGParser.h"
#include "utility/RetryHelper.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray chunk(const char* type, const QByteArray& data, qint64 declaredLength = -1)
{
    // The checksum is not checked by the reader, so zero stands in for it.
    return be32(quint32(declaredLength < 0 ? data.size() : declaredLength)) + QByteArray(type, 4) + data + be32(0);
}

QByteArray ihdr(quint32 w, quint32 h)
{
    return chunk("IHDR", be32(w) + be32(h) + QByteArray("\x08\x06\x00\x00\x00", 5));
}

QByteArray phys(quint32 x, quint32 y, char unit)
{
    return chunk("pHYs", be32(x) + be32(y) + QByteArray(1, unit));
}

const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);

QByteArray png(const QByteArray& middle)
{
    return kSignature + ihdr(1000, 500) + middle + chunk("IDAT", QByteArray(20, 'x')) + chunk("IEND", {});
}

QByteArray encoded(int w, int h, const char* format, int dotsPerMeter)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QVector2D pngDimension(const QByteArray& bytes)
{
    return PNGParser::GetDimensionFromPNGFile(bytes);
}

QByteArray exifJpeg(const QByteArray& byteOrder, quint16 unit, quint32 ifdOffset = 8)
{
    // TIFF: header, IFD0 with XResolution, YResolution, ResolutionUnit, then the two rationals.
    const bool big = byteOrder == "MM";
    auto u16 = [&](quint16 v) {
        QByteArray b(2, '\0');
        big ? qToBigEndian(v, b.data()) : qToLittleEndian(v, b.data());
        return b;
    };
    auto u32 = [&](quint32 v) {
        QByteArray b(4, '\0');
        big ? qToBigEndian(v, b.data()) : qToLittleEndian(v, b.data());
        return b;
    };
    const quint32 rationals = 8 + 2 + 3 * 12 + 4;
    QByteArray tiff = byteOrder + u16(42) + u32(ifdOffset) + u16(3);
    tiff += u16(0x011A) + u16(5) + u32(1) + u32(rationals);
    tiff += u16(0x011B) + u16(5) + u32(1) + u32(rationals + 8);
    tiff += u16(0x0128) + u16(3) + u32(1) + u16(unit) + u16(0);
    tiff += u32(0) + u32(150) + u32(1) + u32(150) + u32(1);
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray sof("\x08", 1);
    sof += QByteArray("\x01\x2C", 2) /* height 300 */ + QByteArray("\x02\x58", 2) /* width 600 */ + QByteArray("\x01\x01\x11\x00", 4);
    auto segment = [](char marker, const QByteArray& data) {
        QByteArray s("\xFF", 1);
        s += marker;
        QByteArray len(2, '\0');
        qToBigEndian(quint16(data.size() + 2), len.data());
        return s + len + data;
    };
    return QByteArray("\xFF\xD8", 2) + segment(char(0xE1), app1) + segment(char(0xC0), sof) + QByteArray("\xFF\xD9", 2);
}

void expectSize(QVector2D actual, float w, float h, const char* name)
{
    EXPECT_EQ(actual.x(), w) << name;
    EXPECT_EQ(actual.y(), h) << name;
}

} // namespace

TEST(PNGParser, DimensionsFromPhysChunk)
{
    struct Case { const char* name; QByteArray bytes; float w; float h; };
    const Case cases[] = {
        {"300 dpi", png(phys(11811, 11811, 1)), 320, 160},
        {"no pHYs", png({}), 1000, 500},
        {"unit unknown (aspect only)", png(phys(1, 1, 0)), 1000, 500},
        {"zero resolution", png(phys(0, 11811, 1)), 1000, 500},
        {"negative resolution", png(phys(0xFFFFFFF0u, 0xFFFFFFF0u, 1)), 1000, 500},
        {"chunk length past the end", kSignature + ihdr(1000, 500) + chunk("tEXt", "abc", 0x7FFFFFF0) + phys(11811, 11811, 1), 1000, 500},
        {"length with the top bit set", kSignature + ihdr(1000, 500) + chunk("tEXt", "abc", 0xFFFFFFFFu) + phys(11811, 11811, 1), 1000, 500},
        {"pHYs after the end chunk", kSignature + ihdr(1000, 500) + chunk("IEND", {}) + phys(11811, 11811, 1), 1000, 500},
        {"cut inside pHYs", (kSignature + ihdr(1000, 500) + phys(11811, 11811, 1)).chopped(6), 1000, 500},
        {"written by the image library", encoded(1000, 500, "PNG", 11811), 320, 160},
    };
    for (const auto& c : cases) {
        expectSize(pngDimension(c.bytes), c.w, c.h, c.name);
        expectSize(ImageSharpHelpers::GetDPICorrectedDimensions(c.bytes), c.w, c.h, c.name);
    }
    EXPECT_THROW(pngDimension(kSignature + QByteArray(10, '\0')), FormatError);
    EXPECT_THROW(PNGParser::GetDimensionFromPNGFile(static_cast<QIODevice*>(nullptr)), ArgumentNullError);
}

TEST(PNGParser, FindChunkStopsAtTheEndChunkAndAtTheEndOfTheFile)
{
    auto find = [](QByteArray bytes, quint32 type) {
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        return PNGParser::FindChunk(type, b);
    };
    const QByteArray complete = png(phys(1, 1, 1));
    EXPECT_EQ(find(complete, 0), 8);
    EXPECT_EQ(find(complete, PNGParser::PHYS), 8 + 25 + 8);
    EXPECT_EQ(find(complete, pngChunkType("tIME")), -1);
    EXPECT_EQ(find(complete, PNGParser::IEND), complete.size() - 4);
    EXPECT_EQ(find(complete.chopped(12), PNGParser::IEND), -1); // no end chunk
    EXPECT_EQ(find(kSignature, PNGParser::IEND), -1);

    // Every truncation is answered without reading past the end (the sanitizer build checks this).
    for (qsizetype cut = 0; cut < complete.size(); ++cut) {
        QByteArray part = complete.left(cut);
        ImageHeaderReader::Identify(part);
        PNGParser::RepairIfNeeded(part);
        EXPECT_EQ(PNGParser::FindIENDEnd(complete.left(cut)), -1);
    }
}

TEST(PNGParser, RepairIfNeeded)
{
    const QByteArray complete = encoded(4, 4, "PNG", 3780);
    ASSERT_EQ(quint8(complete.back()), 0x82);

    struct Case { const char* name; QByteArray input; bool changed; QByteArray expected; };
    const Case cases[] = {
        {"missing last byte", complete.chopped(1), true, complete},
        {"stray bytes after the end", complete + QByteArray(10, '\x11'), true, complete},
        {"stray bytes ending like a checksum", complete + QByteArray("\x01\x82", 2), true, complete},
        {"complete", complete, false, complete},
        {"jpeg", encoded(4, 4, "JPG", 3780), false, encoded(4, 4, "JPG", 3780)},
        {"empty", QByteArray(), false, QByteArray()},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.input;
        EXPECT_EQ(PNGParser::RepairIfNeeded(bytes), c.changed) << c.name;
        EXPECT_EQ(bytes, c.expected) << c.name;
    }
}

TEST(ImageHeaderReader, JpegResolution)
{
    struct Case { const char* name; QByteArray bytes; float w; float h; };
    const Case cases[] = {
        {"JFIF 300 dpi", encoded(600, 300, "JPG", 11811), 192, 96},
        {"JFIF 96 dpi", encoded(600, 300, "JPG", 3780), 600, 300},
        {"EXIF 150 dpi, big-endian", exifJpeg("MM", 2), 384, 192},
        {"EXIF 150 dpcm, little-endian", exifJpeg("II", 3), float(600 / (150 * 100 / 39.37) * 96), float(300 / (150 * 100 / 39.37) * 96)},
        {"EXIF without unit", exifJpeg("II", 1), 600, 300},
        {"EXIF directory outside the block", exifJpeg("MM", 2, 4000), 600, 300},
    };
    for (const auto& c : cases)
        expectSize(ImageSharpHelpers::GetDPICorrectedDimensions(c.bytes), c.w, c.h, c.name);

    // A JPEG whose segment runs past the end has no frame header to read.
    QByteArray broken = exifJpeg("MM", 2);
    broken[5] = char(0x7F);
    EXPECT_FALSE(ImageHeaderReader::Identify(broken).has_value());
    EXPECT_THROW(ImageSharpHelpers::GetDPICorrectedDimensions(broken), FormatError);
    EXPECT_THROW(ImageSharpHelpers::GetDPICorrectedDimensions(QByteArray("not an image")), FormatError);
    for (int cut = 0; cut < broken.size(); ++cut)
        ImageHeaderReader::Identify(exifJpeg("II", 2).left(cut)); // must not read past the end
}

TEST(ImageSharpHelpers, DpiAndRenderPixels)
{
    EXPECT_EQ(ImageSharpHelpers::GetDPI({300, 300, PixelResolutionUnit::PixelsPerInch}), std::make_pair(true, 300.0));
    EXPECT_EQ(ImageSharpHelpers::GetDPI({100, 100, PixelResolutionUnit::PixelsPerCentimeter}), std::make_pair(true, 254.0));
    EXPECT_EQ(ImageSharpHelpers::GetDPI({1, 1, PixelResolutionUnit::AspectRatio}), std::make_pair(false, 0.0));
    EXPECT_EQ(ImageSharpHelpers::ConvertToRenderPixels(300, 300, PixelResolutionUnit::PixelsPerInch), 96.0f);
    EXPECT_EQ(ImageSharpHelpers::ConvertToRenderPixels(300, 0, PixelResolutionUnit::PixelsPerInch), 300.0f);
    // A BMP has no header resolution we read: its size stays.
    expectSize(ImageSharpHelpers::GetDPICorrectedDimensions(encoded(30, 20, "BMP", 11811)), 30, 20, "bmp");
}

TEST(EncodingPredictor, ByteOrderMarks)
{
    using E = QStringConverter::Encoding;
    struct Case { QByteArray bytes; std::optional<E> expected; };
    const Case cases[] = {
        {QByteArray("\xFF", 1), std::nullopt},
        {QByteArray("\xFF\xFE", 2), E::Utf16LE},
        {QByteArray("\xFF\xFE\x41\x00", 4), E::Utf16LE},
        {QByteArray("\xFF\xFE\x00\x00\x41", 5), E::Utf32LE},
        {QByteArray("\xFE\xFF\x00\x41", 4), E::Utf16BE},
        {QByteArray("\xEF\xBB\xBF", 3), E::Utf8},
        {QByteArray("\xEF\xBB", 2), std::nullopt},
        {QByteArray("\x2B\x2F\x76\x38", 4), std::nullopt},
        {QByteArray("\x00\x00\xFE\xFF", 4), E::Utf32BE},
        {QByteArray("abc", 3), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodingPredictor::DetectBOMBytes(c.bytes), c.expected) << c.bytes.toHex().toStdString();
}

TEST(EncodingPredictor, GuessEncodingAndLegalText)
{
    using E = QStringConverter::Encoding;
    struct Case { QByteArray bytes; E expected; };
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBF\xE4", 4), E::Utf8}, // the mark decides without reading on
        {"Name;Typ\nMelder 1;RM\n", E::Utf8},
        {"Name;Typ\nM\xC3\xA4rz;RM\n", E::Utf8},
        {"Name;Typ\nM\xE4rz;RM\n", E::Latin1},
        {"", E::Utf8},
    };
    for (const auto& c : cases) {
        QByteArray data = c.bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(3);
        EXPECT_EQ(EncodingPredictor::GuessEncoding(buffer), c.expected) << c.bytes.toStdString();
        EXPECT_EQ(buffer.pos(), 0);
    }

    EXPECT_TRUE(EncodingPredictor::IsLegalUnicode(QStringLiteral("Brandfall \U0001F525")));
    EXPECT_FALSE(EncodingPredictor::IsLegalUnicode(QString(QChar(0xD800))));
    EXPECT_FALSE(EncodingPredictor::IsLegalUnicode(QStringLiteral("a") + QChar(0xDC00)));
    EXPECT_FALSE(EncodingPredictor::IsLegalUnicode(QString(QChar(0xFFFD))));
    EXPECT_FALSE(EncodingPredictor::IsLegalUnicode(QString(QChar(0x0378)))); // unassigned
}

TEST(HardDriveHelper, DriveKinds)
{
    EXPECT_EQ(HardDriveHelper::driveKind("nfs4", false), QStringLiteral("network"));
    EXPECT_EQ(HardDriveHelper::driveKind("cifs", false), QStringLiteral("network"));
    EXPECT_EQ(HardDriveHelper::driveKind("ext4", false), QStringLiteral("internal"));
    EXPECT_EQ(HardDriveHelper::driveKind("vfat", true), QStringLiteral("removable"));
    EXPECT_EQ(HardDriveHelper::driveKind("tmpfs", false), QStringLiteral("unknown"));
    EXPECT_EQ(HardDriveHelper::IsOnNetworkDrive(QString()), QStringLiteral("error"));
    // A relative path and a path that does not exist yet are judged by the folder that holds them.
    EXPECT_EQ(HardDriveHelper::IsOnNetworkDrive(QStringLiteral("not-there/project.vanrik")),
              HardDriveHelper::IsOnNetworkDrive(QDir::currentPath()));
}

TEST(RetryHelper, RetriesTheChosenFailureWithGrowingWaits)
{
    std::vector<long> waits;
    auto sleep = [&](std::chrono::milliseconds d) { waits.push_back(long(d.count())); };
    int runs = 0;
    EXPECT_THROW(RetryHelper::Retry<IOError>([&]() -> int { ++runs; throw IOError(QStringLiteral("busy")); }, 3, 50, sleep),
                 IOError);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(waits, (std::vector<long>{50, 100, 150}));

    runs = 0;
    waits.clear();
    const int result = RetryHelper::Retry<IOError>([&] {
        if (++runs < 3)
            throw IOError(QStringLiteral("busy"));
        return 7;
    }, 10, 50, sleep);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(waits, (std::vector<long>{50, 100}));

    runs = 0;
    EXPECT_THROW(RetryHelper::Retry<IOError>([&] { ++runs; throw FormatError(QStringLiteral("other")); }, 3, 50, sleep),
                 FormatError);
    EXPECT_EQ(runs, 1);
}
