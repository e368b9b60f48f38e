#pragma once

#include "data/service/IFloorTileCache.h"

#include <QString>
#include <functional>
#include <mutex>

namespace vanrik {

// Tiles kept as one file per raster in a folder of the user's cache, named by the SHA-256 of the raster's bytes:
// a header that names the raster (its digest, length and pixel size) and the tile layout, the tile blobs, and a
// CRC-32 of all of it. A file that does not match the raster, is cut short or damaged is deleted and read as none.
// Each file is written under a temporary name and renamed when complete. The folder is kept below a byte budget by
// removing the files read least recently.
class FloorTileCache final : public IFloorTileCache
{
public:
    static constexpr qint64 kDefaultBudgetBytes = qint64(512) * 1024 * 1024;

    // The folder is asked for at each use (it may follow the environment); created when first written.
    FloorTileCache(std::function<QString()> folder, qint64 budgetBytes = kDefaultBudgetBytes);

    std::optional<TileGrids> Find(const QByteArray& raster) override;
    void Keep(const QByteArray& raster, const TileGrids& tiles) override;

    // The file that holds, or would hold, this raster's tiles.
    QString FileOf(const QByteArray& raster) const;

private:
    void trimFolder(const QString& folder, const QString& keep);

    std::function<QString()> m_folder;
    qint64 m_budget;
    // One writer at a time, so the budget is counted over complete files.
    std::mutex m_writing;
};

} // namespace vanrik
