#include "utility/ImageHeaderReader.h"

#include "utility/PNGParser.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vanrik {

namespace {
// Bounds-checked big- or little-endian reads over one byte range.
class Bytes
{
public:
    Bytes(const uchar* data, qint64 size) : m_data(data), m_size(size) {}
    qint64 size() const { return m_size; }
    bool has(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && offset <= m_size - count; }
    uchar u8(qint64 offset) const { return m_data[offset]; }
    quint32 u16(qint64 offset, bool bigEndian) const
    {
        return bigEndian ? quint32(m_data[offset]) << 8 | m_data[offset + 1]
                         : quint32(m_data[offset + 1]) << 8 | m_data[offset];
    }
    quint32 u32(qint64 offset, bool bigEndian) const
    {
        return bigEndian ? u16(offset, true) << 16 | u16(offset + 2, true)
                         : u16(offset + 2, false) << 16 | u16(offset, false);
    }
    bool startsWith(qint64 offset, const char* text, qint64 count) const
    {
        return has(offset, count) && std::memcmp(m_data + offset, text, std::size_t(count)) == 0;
    }
    Bytes sub(qint64 offset, qint64 count) const { return Bytes(m_data + offset, count); }

private:
    const uchar* m_data;
    qint64 m_size;
};

std::optional<ImageMetadata> absoluteResolution(double x, double y, PixelResolutionUnit unit)
{
    if (!(x > 0.0) || !(y > 0.0) || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return ImageMetadata{x, y, unit};
}

// Resolution from an EXIF block ("Exif\0\0" already skipped): IFD0's XResolution, YResolution and
// ResolutionUnit (inch unless stated).
std::optional<ImageMetadata> exifResolution(const Bytes& tiff)
{
    if (!tiff.has(0, 8))
        return std::nullopt;
    bool big;
    if (tiff.startsWith(0, "MM", 2))
        big = true;
    else if (tiff.startsWith(0, "II", 2))
        big = false;
    else
        return std::nullopt;
    if (tiff.u16(2, big) != 42)
        return std::nullopt;
    const qint64 ifd = tiff.u32(4, big);
    if (!tiff.has(ifd, 2))
        return std::nullopt;
    const qint64 count = tiff.u16(ifd, big);
    double x = 0;
    double y = 0;
    quint32 unit = 2;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = ifd + 2 + i * 12;
        if (!tiff.has(entry, 12))
            break;
        const quint32 tag = tiff.u16(entry, big);
        const quint32 type = tiff.u16(entry + 2, big);
        if ((tag == 0x011A || tag == 0x011B) && type == 5) { // RATIONAL
            const qint64 at = tiff.u32(entry + 8, big);
            if (!tiff.has(at, 8))
                continue;
            const quint32 numerator = tiff.u32(at, big);
            const quint32 denominator = tiff.u32(at + 4, big);
            if (denominator == 0)
                continue;
            (tag == 0x011A ? x : y) = double(numerator) / double(denominator);
        } else if (tag == 0x0128 && type == 3) { // SHORT, held in the value field
            unit = tiff.u16(entry + 8, big);
        }
    }
    if (unit == 2)
        return absoluteResolution(x, y, PixelResolutionUnit::PixelsPerInch);
    if (unit == 3)
        return absoluteResolution(x, y, PixelResolutionUnit::PixelsPerCentimeter);
    return std::nullopt;
}

bool isFrameHeader(uchar marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
} // namespace

std::optional<ImageInfo> ImageHeaderReader::IdentifyPng(const QByteArray& bytes)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    const Bytes b(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    if (!b.startsWith(0, signature, 8) || !b.has(8, 25) || !b.startsWith(12, "IHDR", 4))
        return std::nullopt;
    const quint32 width = b.u32(16, true);
    const quint32 height = b.u32(20, true);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return std::nullopt;
    ImageInfo info{int(width), int(height), {}};

    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const qint64 phys = PNGParser::FindChunk(PNGParser::PHYS, buffer);
    if (phys >= 0 && b.has(phys - 8, 8) && b.u32(phys - 8, true) >= 9 && b.has(phys, 9) && b.u8(phys + 8) == 1) {
        const qint32 x = qint32(b.u32(phys, true));
        const qint32 y = qint32(b.u32(phys + 4, true));
        if (auto m = absoluteResolution(x, y, PixelResolutionUnit::PixelsPerMeter))
            info.Metadata = *m;
    }
    return info;
}

namespace {

// Walks the segments of a JPEG up to the start of its compressed data, handing each segment (marker, payload) to
// visit. The position right after the start-of-scan marker; -1 when the walk ends before it (end of image, a byte
// that is no marker, a segment cut short).
template <typename Visit>
qint64 walkJpegHeader(const Bytes& b, Visit visit)
{
    qint64 pos = 2;
    while (b.has(pos, 2)) {
        if (b.u8(pos) != 0xFF)
            return -1; // not a marker where one must be: stop with what was read
        while (b.has(pos, 2) && b.u8(pos + 1) == 0xFF)
            ++pos; // fill bytes
        if (!b.has(pos, 2))
            return -1;
        const uchar marker = b.u8(pos + 1);
        pos += 2;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (marker == 0xDA)
            return pos;
        if (marker == 0xD9 || !b.has(pos, 2))
            return -1;
        const qint64 length = b.u16(pos, true);
        if (length < 2 || !b.has(pos, length))
            return -1;
        visit(marker, b.sub(pos + 2, length - 2));
        pos += length;
    }
    return -1;
}

} // namespace

std::optional<ImageInfo> ImageHeaderReader::IdentifyJpeg(const QByteArray& bytes)
{
    const Bytes b(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    if (!b.has(0, 3) || b.u8(0) != 0xFF || b.u8(1) != 0xD8)
        return std::nullopt;

    std::optional<ImageInfo> info;
    std::optional<ImageMetadata> jfif;
    std::optional<ImageMetadata> exif;
    walkJpegHeader(b, [&](uchar marker, const Bytes& segment) {
        if (isFrameHeader(marker) && segment.has(0, 5)) {
            info = ImageInfo{int(segment.u16(3, true)), int(segment.u16(1, true)), {}};
        } else if (marker == 0xE0 && !jfif && segment.startsWith(0, "JFIF\0", 5) && segment.has(0, 12)) {
            const uchar units = segment.u8(7);
            const double x = segment.u16(8, true);
            const double y = segment.u16(10, true);
            if (units == 1)
                jfif = absoluteResolution(x, y, PixelResolutionUnit::PixelsPerInch);
            else if (units == 2)
                jfif = absoluteResolution(x, y, PixelResolutionUnit::PixelsPerCentimeter);
        } else if (marker == 0xE1 && !exif && segment.startsWith(0, "Exif\0\0", 6)) {
            exif = exifResolution(segment.sub(6, segment.size() - 6));
        }
    });
    if (!info)
        return std::nullopt;
    if (jfif)
        info->Metadata = *jfif;
    else if (exif)
        info->Metadata = *exif;
    return info;
}

bool ImageHeaderReader::IsTruncatedJpeg(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return false;
    const Bytes b(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    const qint64 scan = walkJpegHeader(b, [](uchar, const Bytes&) {});
    // Inside the compressed data a 0xFF byte is followed by 0x00 or a restart marker, so the end-of-image marker
    // found there is the real one (an embedded thumbnail's lies in a header segment, before the scan).
    return scan < 0 || bytes.indexOf("\xFF\xD9", scan) < 0 || !JpegDataCanFillFrame(bytes);
}

bool ImageHeaderReader::JpegDataCanFillFrame(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return true;
    const Bytes b(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    std::optional<Bytes> frame;
    bool arithmetic = false;
    const qint64 scan = walkJpegHeader(b, [&](uchar marker, const Bytes& segment) {
        if (isFrameHeader(marker) && !frame) {
            frame = segment;
            arithmetic = marker >= 0xC9;
        }
    });
    if (scan < 0 || !frame || !frame->has(0, 6))
        return true;
    const qint64 height = frame->u16(1, true);
    const qint64 width = frame->u16(3, true);
    const int components = frame->u8(5);
    if (height == 0 || width == 0 || components == 0 || !frame->has(6, qint64(components) * 3))
        return true;
    int hMax = 0;
    int vMax = 0;
    for (int i = 0; i < components; ++i) {
        const uchar factors = frame->u8(6 + i * 3 + 1);
        hMax = std::max(hMax, factors >> 4);
        vMax = std::max(vMax, factors & 0x0F);
    }
    if (hMax == 0 || vMax == 0)
        return true;
    const auto blocksAlong = [](qint64 length, int factor, int maxFactor) {
        const qint64 samples = (length * factor + maxFactor - 1) / maxFactor;
        return (samples + 7) / 8;
    };
    qint64 fewest = -1;
    for (int i = 0; i < components; ++i) {
        const uchar factors = frame->u8(6 + i * 3 + 1);
        const qint64 blocks =
            blocksAlong(width, factors >> 4, hMax) * blocksAlong(height, factors & 0x0F, vMax);
        if (fewest < 0 || blocks < fewest)
            fewest = blocks;
    }
    const qint64 dataBits = (b.size() - scan) * 8;
    return (arithmetic ? dataBits * 32 : dataBits) >= fewest;
}

std::optional<ImageInfo> ImageHeaderReader::Identify(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return IdentifyPng(bytes);
    if (bytes.startsWith("\xFF\xD8"))
        return IdentifyJpeg(bytes);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return ImageInfo{size.width(), size.height(), {}};
}

} // namespace vanrik
