#pragma once

#include "data/model/FloorTiles.h"

#include <QByteArray>
#include <optional>

namespace vanrik {

// The compressed tiles of plan rasters kept between opens, so a later open of the same plan reads its tiles instead
// of decoding the raster again. It holds nothing but what the raster's bytes give; whatever it cannot vouch for
// costs only the decode. Callable on any thread.
class IFloorTileCache
{
public:
    virtual ~IFloorTileCache() = default;

    // Both grids of this raster as they were kept; none when there are none, or they are damaged or stale.
    virtual std::optional<TileGrids> Find(const QByteArray& raster) = 0;
    // Keeps both grids of this raster; a failure is not reported (the tiles can always be made again).
    virtual void Keep(const QByteArray& raster, const TileGrids& tiles) = 0;
};

} // namespace vanrik
