#include "data/model/PngStructure.h"

#include <libdeflate.h>

#include <cstring>

namespace vanrik {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

quint32 bigEndian32(const uchar* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint16 bigEndian16(const uchar* p)
{
    return quint16(quint16(p[0]) << 8 | p[1]);
}

bool isLetter(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool bitDepthFits(int colour, int depth)
{
    switch (colour) {
    case PngStructure::Grey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case PngStructure::Palette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case PngStructure::Rgb:
    case PngStructure::GreyAlpha:
    case PngStructure::Rgba:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

int channelsOf(int colour)
{
    switch (colour) {
    case PngStructure::Rgb:
        return 3;
    case PngStructure::GreyAlpha:
        return 2;
    case PngStructure::Rgba:
        return 4;
    default:
        return 1;
    }
}

// The longest image data chunk libpng takes for this image: the inflated size with zlib's worst-case overhead.
qint64 imageDataChunkLimit(const PngStructure& png)
{
    const qint64 rowFactor = qint64(png.Width) * channelsOf(png.Colour) * (png.BitDepth > 8 ? 2 : 1) + 1;
    qint64 limit = qint64(png.Height) * rowFactor;
    const qint64 factor = std::min<qint64>(rowFactor, 32566);
    limit += 6 + 5 * (limit / factor + 1);
    return std::max<qint64>(std::min<qint64>(limit, 0x7FFFFFFF), PngStructure::kMaxChunkLength);
}

constexpr quint32 chunkName(const char (&name)[5])
{
    return quint32(uchar(name[0])) << 24 | quint32(uchar(name[1])) << 16 | quint32(uchar(name[2])) << 8 |
        quint32(uchar(name[3]));
}

} // namespace

int PngStructure::BitsPerPixel() const noexcept
{
    return channelsOf(Colour) * BitDepth;
}

std::optional<PngStructure> PngStructure::Parse(const QByteArray& encoded)
{
    const auto* data = reinterpret_cast<const uchar*>(encoded.constData());
    const qsizetype size = encoded.size();
    if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0)
        return std::nullopt;

    PngStructure png;
    bool header = false;
    bool palette = false;
    bool transparency = false;
    // 0 before the image data, 1 inside it, 2 after it.
    int imageData = 0;
    for (qsizetype at = 8;;) {
        if (size - at < 12)
            return std::nullopt; // no end chunk
        const quint32 length = bigEndian32(data + at);
        const uchar* type = data + at + 4;
        if (length > 0x7FFFFFFFu || qint64(length) > qint64(size - at - 12))
            return std::nullopt;
        for (int i = 0; i < 4; ++i)
            if (!isLetter(type[i]))
                return std::nullopt;
        const uchar* body = type + 4;
        const quint32 crc = bigEndian32(body + length);
        if (libdeflate_crc32(0, type, size_t(length) + 4) != crc)
            return std::nullopt;
        const quint32 name = bigEndian32(type);
        const bool critical = (type[0] & 0x20) == 0;
        if (!header && name != chunkName("IHDR"))
            return std::nullopt;
        if (name == chunkName("IDAT") ? (header && qint64(length) > imageDataChunkLimit(png))
                                      : length > kMaxChunkLength)
            return std::nullopt;
        if (imageData == 1 && name != chunkName("IDAT"))
            imageData = 2;

        if (name == chunkName("IHDR")) {
            if (header || length != 13)
                return std::nullopt;
            png.Width = bigEndian32(body);
            png.Height = bigEndian32(body + 4);
            png.BitDepth = body[8];
            png.Colour = body[9];
            // Compression and filter method 0; an interlaced image is read by libpng, in passes.
            if (body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            if (png.Width == 0 || png.Height == 0 || png.Width > kMaxSide || png.Height > kMaxSide ||
                !bitDepthFits(png.Colour, png.BitDepth))
                return std::nullopt;
            header = true;
        } else if (name == chunkName("PLTE")) {
            // A palette is read before the image data, once; grey images take none, colour images ignore theirs.
            if (palette || transparency || imageData != 0 || length == 0 || length % 3 != 0 || length / 3 > 256 ||
                png.Colour == Grey || png.Colour == GreyAlpha)
                return std::nullopt;
            palette = true;
            if (png.Colour == Palette) {
                png.PaletteSize = int(length / 3);
                if (png.PaletteSize > 1 << png.BitDepth)
                    return std::nullopt;
                for (int i = 0; i < png.PaletteSize; ++i) {
                    const uchar* rgb = body + i * 3;
                    png.PaletteBgra[size_t(i)] =
                        0xFF000000u | quint32(rgb[0]) << 16 | quint32(rgb[1]) << 8 | quint32(rgb[2]);
                }
            }
        } else if (name == chunkName("tRNS")) {
            if (transparency || imageData != 0)
                return std::nullopt;
            transparency = true;
            const int maxSample = png.BitDepth == 16 ? 0xFFFF : (1 << png.BitDepth) - 1;
            if (png.Colour == Palette) {
                if (!palette || length == 0 || qint64(length) > png.PaletteSize)
                    return std::nullopt;
                for (quint32 i = 0; i < length; ++i)
                    png.PaletteBgra[i] = (png.PaletteBgra[i] & 0x00FFFFFFu) | quint32(body[i]) << 24;
            } else if (png.Colour == Grey || png.Colour == Rgb) {
                const quint32 samples = png.Colour == Grey ? 1 : 3;
                if (length != samples * 2)
                    return std::nullopt;
                for (quint32 i = 0; i < samples; ++i) {
                    const quint16 sample = bigEndian16(body + i * 2);
                    // libpng masks an out-of-range sample, which would make another colour transparent.
                    if (sample > maxSample)
                        return std::nullopt;
                    png.TransparentColour[i] = sample;
                }
                png.HasTransparentColour = true;
            } else {
                return std::nullopt; // images with an alpha channel take no transparency chunk
            }
        } else if (name == chunkName("IDAT")) {
            if (imageData == 2 || (png.Colour == Palette && !palette))
                return std::nullopt;
            imageData = 1;
            png.ImageData.emplace_back(qsizetype(body - data), qsizetype(length));
            png.ImageDataLength += qsizetype(length);
        } else if (name == chunkName("IEND")) {
            if (imageData == 0 || length != 0)
                return std::nullopt;
            return png;
        } else if (critical || name == chunkName("acTL") || name == chunkName("fcTL") || name == chunkName("fdAT")) {
            // Unknown critical chunks are errors; animation chunks change what libpng reads as the image.
            return std::nullopt;
        }
        at += qsizetype(length) + 12;
    }
}

} // namespace vanrik
