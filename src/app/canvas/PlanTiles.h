#pragma once

#include "data/model/VanrikImage.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QVector2D>
#include <optional>
#include <vector>

namespace vanrik {

// One decoded plan tile with its smaller copies (each half the size of the one before), made on a worker
// so that a zoomed-out floor never scales full tiles for every frame.
struct PlanTileBitmap
{
    QList<QImage> Levels; // Levels[0] is the full tile

    bool IsNull() const { return Levels.isEmpty(); }
    int Width() const { return Levels.isEmpty() ? 0 : Levels.front().width(); }
    int Height() const { return Levels.isEmpty() ? 0 : Levels.front().height(); }
};

// Where a tile lands on the canvas.
struct PlanTilePlacement
{
    int Index = 0; // row x columns + column
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    friend bool operator==(const PlanTilePlacement&, const PlanTilePlacement&) = default;
};

// Decoding and layout of a floor's tile grid.
class PlanTiles
{
public:
    // Smallest reduced copy kept; below that a copy saves nothing worth its memory.
    static constexpr int kSmallestLevelEdge = 64;
    static constexpr float kCanvasUnitsPerMM = 0.3937f * 9.6f;

    // Decodes one tile blob; null when it does not decode. Safe on any thread.
    static PlanTileBitmap Decode(const VanrikImagePtr& tile);
    // The copy of half the width and height, smoothly reduced.
    static QImage HalfSize(const QImage& image);
    // Decodes every tile of the grid (row by row) on the global thread pool.
    static std::vector<PlanTileBitmap> DecodeAll(const std::vector<VanrikImagePtr>& tiles);
    // DecodeAll in the background, for a caller that awaits the tiles.
    static QFuture<std::vector<PlanTileBitmap>> StartDecodeAll(std::vector<VanrikImagePtr> tiles);

    // The extent of the plan in canvas units: the paper when its side is not 0, else the plan's pixels.
    static QRectF PlanFrame(const QVector2D& paperSizeMM, const QVector2D& planPixels);

    // Placement of the decoded tiles (row by row, `columns` a row). Tiles that did not decode are skipped and
    // take no room; the sums of the first row and column give the scale of tile pixels to canvas units.
    // Positions accumulate unrounded, each placed tile's left and top are truncated and its size rounded.
    static std::vector<PlanTilePlacement> Place(const std::vector<QSize>& sizes, int columns,
                                                const QVector2D& paperSizeMM, const QVector2D& planPixels);

    // The copy to draw for `devicePixelsPerTilePixel` (a zoom below 1 picks a smaller copy).
    static int LevelFor(const PlanTileBitmap& bitmap, double devicePixelsPerTilePixel);
};

} // namespace vanrik
