#pragma once

#include <QByteArray>
#include <QVector2D>
#include <QtGlobal>

class QIODevice;

namespace vanrik {

// A chunk type's four letters as the big-endian number stored in the file.
constexpr quint32 pngChunkType(const char (&code)[5])
{
    return quint32(quint8(code[0])) << 24 | quint32(quint8(code[1])) << 16 | quint32(quint8(code[2])) << 8 |
           quint32(quint8(code[3]));
}

// Reads and mends PNG files by their chunk layout (big-endian lengths and type codes). The chunk
// walk checks every length against the file size and never reads past the end of a malformed file.
class PNGParser
{
public:
    static constexpr quint32 IHDR = pngChunkType("IHDR");
    static constexpr quint32 PHYS = pngChunkType("pHYs");
    static constexpr quint32 IEND = pngChunkType("IEND");

    // More than 15 bytes and "PNG" at bytes 1 to 3; leaves the stream after the fourth byte.
    static bool IsPNGFile(QIODevice& stream);
    // More than 3 bytes and "PNG" at bytes 1 to 3.
    static bool IsPNGFile(const QByteArray& bytes);

    // The next four bytes as a big-endian signed integer; FormatError at the end of the stream.
    static qint32 ReadInt(QIODevice& stream);

    // Positions the stream at the data of the first complete chunk of the given type and returns
    // that position; 8 for type 0. Returns -1 when the type is not found before the end chunk, when
    // the file ends first, or when a chunk's length runs past the end of the file.
    static qint64 FindChunk(quint32 chunkType, QIODevice& stream);

    // Width and height in device-independent pixels: the header's size, scaled by a "pHYs"
    // resolution given in pixels per metre. Resolutions of 0 or less count as 96 DPI.
    // Fails with ArgumentNullError for no stream and FormatError for a file too short for a header.
    static QVector2D GetDimensionFromPNGFile(QIODevice* backgroundStream);
    static QVector2D GetDimensionFromPNGFile(const QByteArray& bytes);

    // Not empty and the last byte is not 0x82, the last byte of every complete PNG.
    static bool PNGNeedsRepairing(const QByteArray& bytes);
    static void RepairPNGFile(QByteArray& image);
    // The offset just after the end chunk's checksum, or -1.
    static qint64 FindIENDEnd(const QByteArray& bytes);

    // Mends a PNG held in memory: restores a missing last byte and cuts bytes after the end chunk.
    // Returns whether it changed the bytes; anything that is not a PNG stays as it is.
    static bool RepairIfNeeded(QByteArray& bytes);
};

} // namespace vanrik
