#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vanrik {

// The chunks of a PNG held in memory, read the way libpng reads them, for the plan decoder's own fast path. Parse
// accepts only files whose every chunk libpng would take without a warning that changes the pixels: a file it
// refuses is read by libpng itself, so a damaged or unusual file is decoded (or refused) exactly as libpng does.
class PngStructure
{
public:
    // libpng's default limits: a wider or taller image is refused, a longer non-image chunk is an error.
    static constexpr quint32 kMaxSide = 1000000;
    static constexpr quint32 kMaxChunkLength = 8000000;

    enum ColourType : int { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

    quint32 Width = 0;
    quint32 Height = 0;
    int BitDepth = 0;
    int Colour = Grey;
    // Palette entries as 32-bit BGRA values (A in the high byte), alpha from the transparency chunk; entries past
    // the palette's end are opaque black, as libpng keeps them.
    std::array<quint32, 256> PaletteBgra {};
    int PaletteSize = 0;
    // The grey level or the red, green and blue of the colour that is transparent, at the image's bit depth.
    bool HasTransparentColour = false;
    std::array<quint16, 3> TransparentColour {};
    // Offset and length of each image data chunk's data, in file order.
    std::vector<std::pair<qsizetype, qsizetype>> ImageData;
    qsizetype ImageDataLength = 0;

    // Bits per pixel of a stored row.
    int BitsPerPixel() const noexcept;
    // Bytes of one stored row without its filter byte.
    qsizetype RowBytes() const noexcept { return qsizetype((quint64(Width) * quint64(BitsPerPixel()) + 7) / 8); }
    // The bytes the image data inflates to: every row with its filter byte.
    qint64 InflatedLength() const noexcept { return qint64(Height) * (qint64(RowBytes()) + 1); }

    // Nothing when the file is not a PNG libpng would read plainly: interlaced, damaged, an unknown critical or
    // animation chunk, a chunk CRC that does not match, a transparency or palette chunk out of place or out of
    // range, image data chunks that are not consecutive, no end chunk.
    static std::optional<PngStructure> Parse(const QByteArray& encoded);
};

} // namespace vanrik
