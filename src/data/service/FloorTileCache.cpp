#include "data/service/FloorTileCache.h"

#include "platform/PrivateFiles.h"
#include "utility/ImageHeaderReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <libdeflate.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace vanrik {

namespace {

constexpr char kTileFileMagic[8] = {'V', 'N', 'R', 'K', 'T', 'I', 'L', 'E'};
constexpr quint32 kTileFileVersion = 1;
constexpr qsizetype kDigestBytes = 32;
// Magic, version, digest, raster length, raster width and height, rows and columns.
constexpr qsizetype kTileFileHeader = 8 + 4 + kDigestBytes + 8 + 4 * 4;
// A grey tile that is the colour tile's blob itself.
constexpr quint32 kSameAsColour = 0xFFFFFFFFu;
const QString kTileFileSuffix = QStringLiteral(".tiles");

QByteArray sha256Of(const QByteArray& bytes)
{
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()), &length,
                   EVP_sha256(), nullptr) != 1 ||
        length != kDigestBytes)
        return {};
    return digest;
}

quint32 crcOf(const char* data, qsizetype length)
{
    return quint32(libdeflate_crc32(0, data, size_t(length)));
}

// Reads little-endian fields and blobs, never past the end.
class TileFileReader
{
public:
    TileFileReader(const QByteArray& bytes, qsizetype end) : m_bytes(bytes), m_end(end) {}
    bool ok() const noexcept { return m_ok; }
    quint32 u32() { return take(4) ? qFromLittleEndian<quint32>(m_bytes.constData() + m_at - 4) : 0; }
    quint64 u64() { return take(8) ? qFromLittleEndian<quint64>(m_bytes.constData() + m_at - 8) : 0; }
    QByteArray bytes(qsizetype count) { return take(count) ? m_bytes.mid(m_at - count, count) : QByteArray(); }
    bool atEnd() const noexcept { return m_at == m_end; }

private:
    bool take(qsizetype count)
    {
        if (!m_ok || count < 0 || count > m_end - m_at)
            return m_ok = false;
        m_at += count;
        return true;
    }
    const QByteArray& m_bytes;
    qsizetype m_end;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// A blob whose header is the cell's: the tile decoder then never reads or writes beyond the cell.
bool blobFitsCell(const QByteArray& blob, const TileCell& cell)
{
    if (blob.size() <= FloorTiles::kHeaderSize)
        return false;
    const char* data = blob.constData();
    return qFromLittleEndian<qint32>(data) == cell.Width && qFromLittleEndian<qint32>(data + 4) == cell.Height &&
        qint64(qFromLittleEndian<qint32>(data + 8)) == qint64(cell.Width) * cell.Height * 4;
}

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendU64(QByteArray& out, quint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

} // namespace

FloorTileCache::FloorTileCache(std::function<QString()> folder, qint64 budgetBytes)
    : m_folder(std::move(folder)), m_budget(budgetBytes)
{
}

QString FloorTileCache::FileOf(const QByteArray& raster) const
{
    const QByteArray digest = sha256Of(raster);
    if (digest.isEmpty() || !m_folder)
        return {};
    const QString folder = m_folder();
    return folder.isEmpty() ? QString() : folder + u'/' + QString::fromLatin1(digest.toHex()) + kTileFileSuffix;
}

std::optional<TileGrids> FloorTileCache::Find(const QByteArray& raster)
{
    const QByteArray digest = sha256Of(raster);
    const QString folder = m_folder ? m_folder() : QString();
    if (digest.isEmpty() || folder.isEmpty())
        return std::nullopt;
    const QString path = folder + u'/' + QString::fromLatin1(digest.toHex()) + kTileFileSuffix;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    const auto info = ImageHeaderReader::Identify(raster);
    const auto discard = [&file]() -> std::optional<TileGrids> {
        file.close();
        file.remove();
        return std::nullopt;
    };
    if (size < kTileFileHeader + 4 || size > m_budget || !info)
        return discard();
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return discard();
    const qsizetype body = bytes.size() - 4;
    if (crcOf(bytes.constData(), body) != qFromLittleEndian<quint32>(bytes.constData() + body))
        return discard();

    TileFileReader in(bytes, body);
    const QByteArray magic = in.bytes(8);
    const quint32 version = in.u32();
    const QByteArray kept = in.bytes(kDigestBytes);
    const quint64 length = in.u64();
    const quint32 width = in.u32();
    const quint32 height = in.u32();
    const quint32 rows = in.u32();
    const quint32 columns = in.u32();
    if (!in.ok() || std::memcmp(magic.constData(), kTileFileMagic, 8) != 0 || version != kTileFileVersion ||
        kept != digest || length != quint64(raster.size()) || width != quint32(info->Width) ||
        height != quint32(info->Height))
        return discard();
    const std::vector<TileCell> cells = FloorTiles::Layout(info->Width, info->Height);
    if (cells.empty() || rows != quint32(cells.back().Row + 1) || columns != quint32(cells.back().Column + 1))
        return discard();
    std::vector<std::pair<quint32, quint32>> lengths;
    lengths.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const quint32 colour = in.u32();
        const quint32 grey = in.u32();
        lengths.emplace_back(colour, grey);
    }
    TileGrids grids;
    QList<QByteArray> colourRow;
    QList<QByteArray> greyRow;
    for (size_t i = 0; i < cells.size() && in.ok(); ++i) {
        const TileCell& cell = cells[i];
        const QByteArray colour = in.bytes(qsizetype(lengths[i].first));
        const QByteArray grey = lengths[i].second == kSameAsColour ? colour : in.bytes(qsizetype(lengths[i].second));
        if (!in.ok() || !blobFitsCell(colour, cell) || !blobFitsCell(grey, cell))
            return discard();
        colourRow.append(colour);
        greyRow.append(grey);
        if (cell.Column + 1 == int(columns)) {
            grids.Tiles.append(std::move(colourRow));
            grids.OptimizedTiles.append(std::move(greyRow));
            colourRow = {};
            greyRow = {};
        }
    }
    if (!in.ok() || !in.atEnd())
        return discard();
    // Read now: the budget removes the files read least recently first.
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return grids;
}

void FloorTileCache::Keep(const QByteArray& raster, const TileGrids& tiles)
{
    const QByteArray digest = sha256Of(raster);
    const QString folder = m_folder ? m_folder() : QString();
    const auto info = ImageHeaderReader::Identify(raster);
    if (digest.isEmpty() || folder.isEmpty() || !info || tiles.Tiles.isEmpty())
        return;
    const std::vector<TileCell> cells = FloorTiles::Layout(info->Width, info->Height);
    const int rows = cells.empty() ? 0 : cells.back().Row + 1;
    const int columns = cells.empty() ? 0 : cells.back().Column + 1;
    if (tiles.Tiles.size() != rows || tiles.OptimizedTiles.size() != rows)
        return;
    QByteArray head;
    head.append(kTileFileMagic, 8);
    appendU32(head, kTileFileVersion);
    head.append(digest);
    appendU64(head, quint64(raster.size()));
    appendU32(head, quint32(info->Width));
    appendU32(head, quint32(info->Height));
    appendU32(head, quint32(rows));
    appendU32(head, quint32(columns));
    // The blobs that go into the file after the lengths; a grey tile that is its colour tile is written once.
    std::vector<const QByteArray*> blobs;
    qint64 total = head.size() + qint64(cells.size()) * 8 + 4;
    for (int r = 0; r < rows; ++r) {
        if (tiles.Tiles[r].size() != columns || tiles.OptimizedTiles[r].size() != columns)
            return;
        for (int c = 0; c < columns; ++c) {
            const QByteArray& colour = tiles.Tiles[r][c];
            const QByteArray& grey = tiles.OptimizedTiles[r][c];
            const bool same = grey.constData() == colour.constData() || grey == colour;
            appendU32(head, quint32(colour.size()));
            appendU32(head, same ? kSameAsColour : quint32(grey.size()));
            blobs.push_back(&colour);
            total += colour.size();
            if (!same) {
                blobs.push_back(&grey);
                total += grey.size();
            }
        }
    }
    // One raster may take at most a quarter of the budget.
    if (total > m_budget / 4)
        return;

    const std::lock_guard lock(m_writing);
    if (!PrivateFiles::CreateFolder(folder))
        return;
    const QString path = folder + u'/' + QString::fromLatin1(digest.toHex()) + kTileFileSuffix;
    // Written piece by piece, the checksum summed on the way: the tiles are not copied into one buffer.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
        return;
    quint32 crc = crcOf(head.constData(), head.size());
    for (const QByteArray* blob : blobs) {
        if (file.write(*blob) != blob->size())
            return;
        crc = quint32(libdeflate_crc32(crc, blob->constData(), size_t(blob->size())));
    }
    QByteArray tail;
    appendU32(tail, crc);
    if (file.write(tail) != tail.size() || !file.commit())
        return;
    trimFolder(folder, path);
}

void FloorTileCache::trimFolder(const QString& folder, const QString& keep)
{
    QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + kTileFileSuffix}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    qint64 total = 0;
    for (const QFileInfo& f : files)
        total += f.size();
    // Newest first: remove from the end.
    while (total > m_budget && !files.isEmpty()) {
        const QFileInfo oldest = files.takeLast();
        if (oldest.absoluteFilePath() == QFileInfo(keep).absoluteFilePath())
            continue;
        if (QFile::remove(oldest.absoluteFilePath()))
            total -= oldest.size();
    }
}

} // namespace vanrik
