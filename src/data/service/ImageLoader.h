#pragma once

#include "data/model/VanrikImage.h"
#include "data/service/DecodedTile.h"

#include <QByteArray>
#include <QImage>
#include <optional>

namespace vanrik {

// Turns the compressed floor tiles back into pixels and bitmaps for the plan canvas.
class ImageLoader
{
public:
    // Reads a tile blob (see FloorTiles). Null for a blob of 12 bytes or fewer, a width or height
    // that is not positive or larger than a tile can be, or a raw length other than
    // width x height x 4. A damaged LZ4 block is not reported: the pixels keep what was decoded
    // and zeros elsewhere. Free of side effects; callable on any thread.
    static std::optional<DecodedTile> DecodeTileData(const QByteArray& tile);
    // The same for a tile image; null for no image.
    static std::optional<DecodedTile> DecodeTileData(const VanrikImagePtr& tile);

    // A bitmap of the tile's pixels, copied unchanged. Throws ArgumentOutOfRangeError when the
    // pixel buffer is shorter than Offset + Width x Height x 4.
    static QImage CreateBitmapFromTile(const DecodedTile& tile);
    // CreateBitmapFromTile of DecodeTileData in one step, the block decoded straight into the bitmap (a floor
    // change decodes some 300 MB of tiles: no zeroed buffer, copy or second allocation). Null where DecodeTileData
    // gives none, and for a damaged LZ4 block. Callable on any thread.
    static QImage DecodeTileBitmap(const VanrikImagePtr& tile);
    // The floor list's picture of a plan: exactly kThumbnailWidth x kThumbnailHeight (the plan's proportions are
    // not kept), grey by the BT.709 weights, as PNG. None for no bytes or a format no reader knows; FormatError
    // for a damaged image of a known format.
    static VanrikImagePtr GenerateThumbnailAsPngStream(const QByteArray& data);
    static constexpr int kThumbnailWidth = 300;
    static constexpr int kThumbnailHeight = 200;
};

} // namespace vanrik
