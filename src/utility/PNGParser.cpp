#include "utility/PNGParser.h"

#include "utility/Errors.h"

#include <QBuffer>
#include <QIODevice>
#include <cmath>

namespace vanrik {

namespace {
struct Chunk
{
    qint64 dataPosition = -1;
    qint64 length = 0;
};

bool readUInt32(QIODevice& stream, quint32& value)
{
    uchar b[4];
    if (stream.read(reinterpret_cast<char*>(b), 4) != 4)
        return false;
    value = quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
    return true;
}

// Walks the chunks after the signature. Every chunk must fit whole (length, type, data, checksum)
// inside the file; the walk ends at the end chunk, at the first chunk that does not fit, or at
// the end of the file, and each step moves forward by at least 12 bytes.
Chunk findChunk(quint32 wanted, QIODevice& stream)
{
    const qint64 size = stream.size();
    qint64 position = 8;
    while (position + 12 <= size) {
        if (!stream.seek(position))
            return {};
        quint32 length = 0;
        quint32 type = 0;
        if (!readUInt32(stream, length) || !readUInt32(stream, type))
            return {};
        if (length > 0x7FFFFFFFu || position + 12 + qint64(length) > size)
            return {};
        if (type == wanted)
            return {position + 8, qint64(length)};
        if (type == PNGParser::IEND)
            return {};
        position += 12 + qint64(length);
    }
    return {};
}

bool startsWithPng(const char* data, qint64 size)
{
    return size > 3 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
}
} // namespace

bool PNGParser::IsPNGFile(QIODevice& stream)
{
    if (stream.size() <= 15 || !stream.seek(0))
        return false;
    char head[4];
    if (stream.read(head, 4) != 4)
        return false;
    return startsWithPng(head, 4);
}

bool PNGParser::IsPNGFile(const QByteArray& bytes)
{
    return startsWithPng(bytes.constData(), bytes.size());
}

qint32 PNGParser::ReadInt(QIODevice& stream)
{
    quint32 value = 0;
    if (!readUInt32(stream, value))
        throw FormatError(QStringLiteral("Unexpected end of the PNG stream."));
    return qint32(value);
}

qint64 PNGParser::FindChunk(quint32 chunkType, QIODevice& stream)
{
    if (chunkType == 0)
        return stream.seek(8) ? 8 : -1;
    const Chunk chunk = findChunk(chunkType, stream);
    if (chunk.dataPosition < 0 || !stream.seek(chunk.dataPosition))
        return -1;
    return chunk.dataPosition;
}

QVector2D PNGParser::GetDimensionFromPNGFile(QIODevice* backgroundStream)
{
    if (!backgroundStream)
        throw ArgumentNullError(QStringLiteral("backgroundStream"));
    QIODevice& stream = *backgroundStream;
    if (stream.size() < 24 || !stream.seek(16))
        throw FormatError(QStringLiteral("The PNG file is too short for its header."));
    const qint32 width = ReadInt(stream);
    const qint32 height = ReadInt(stream);
    double w = width;
    double h = height;

    const Chunk phys = findChunk(PHYS, stream);
    if (phys.dataPosition >= 0 && phys.length >= 9 && stream.seek(phys.dataPosition)) {
        const qint32 x = ReadInt(stream);
        const qint32 y = ReadInt(stream);
        char unit = 0;
        stream.getChar(&unit);
        if (unit == 1 && x > 0 && y > 0) {
            w = std::trunc(width / (x / 39.37 / 96.0));
            h = std::trunc(height / (y / 39.37 / 96.0));
        }
    }
    return QVector2D(float(w), float(h));
}

QVector2D PNGParser::GetDimensionFromPNGFile(const QByteArray& bytes)
{
    QByteArray copy = bytes; // shares the data; QBuffer needs a non-const array
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return GetDimensionFromPNGFile(&buffer);
}

bool PNGParser::PNGNeedsRepairing(const QByteArray& bytes)
{
    return !bytes.isEmpty() && quint8(bytes.back()) != 0x82;
}

void PNGParser::RepairPNGFile(QByteArray& image)
{
    image.append(char(0x82));
}

qint64 PNGParser::FindIENDEnd(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const Chunk end = findChunk(IEND, buffer);
    return end.dataPosition < 0 ? -1 : end.dataPosition + end.length + 4;
}

bool PNGParser::RepairIfNeeded(QByteArray& bytes)
{
    if (bytes.isNull() || !IsPNGFile(bytes))
        return false;
    bool changed = false;
    if (PNGNeedsRepairing(bytes)) {
        RepairPNGFile(bytes);
        changed = true;
    }
    const qint64 end = FindIENDEnd(bytes);
    if (end != -1 && end < bytes.size()) {
        bytes.truncate(end);
        changed = true;
    }
    return changed;
}

} // namespace vanrik
