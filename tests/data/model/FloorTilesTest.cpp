#include "data/model/FloorTiles.h"
#include "data/model/PlanImages.h"
#include "data/service/ImageLoader.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray pixelsOf(const QByteArray& blob)
{
    const auto tile = ImageLoader::DecodeTileData(blob);
    return tile ? tile->Pixels : QByteArray();
}

} // namespace

TEST(FloorTiles, LayoutKeepsTilesWithinTheEdgeAndPutsRemaindersLast)
{
    struct Case
    {
        int width, height;
        std::vector<int> widths;  // of the first row
        std::vector<int> heights; // of the first column
    };
    const Case cases[] = {
        {2048, 2048, {2048}, {2048}},
        {2049, 2048, {2048, 1}, {2048}},
        {5000, 3000, {2048, 2048, 904}, {2048, 952}},
        {1, 1, {1}, {1}},
    };
    for (const Case& c : cases) {
        const auto cells = FloorTiles::Layout(c.width, c.height);
        ASSERT_EQ(cells.size(), c.widths.size() * c.heights.size()) << c.width << "x" << c.height;
        for (const TileCell& cell : cells) {
            EXPECT_EQ(cell.Width, c.widths[size_t(cell.Column)]);
            EXPECT_EQ(cell.Height, c.heights[size_t(cell.Row)]);
            EXPECT_EQ(cell.X, cell.Column * FloorTiles::kTileEdge);
            EXPECT_EQ(cell.Y, cell.Row * FloorTiles::kTileEdge);
        }
    }
    EXPECT_TRUE(FloorTiles::Layout(0, 100).empty());
}

TEST(FloorTiles, BlobOfOneWhitePixelIsHeaderAndOneLz4Block)
{
    QImage white(1, 1, QImage::Format_ARGB32);
    white.fill(qRgba(255, 255, 255, 255));
    const QByteArray blob = FloorTiles::CreateCompressedTile(white);
    EXPECT_EQ(blob.toHex(' '), QByteArray("01 00 00 00 01 00 00 00 04 00 00 00 40 ff ff ff ff"));
    EXPECT_EQ(pixelsOf(blob), QByteArray(4, char(0xff)));
}

TEST(FloorTiles, GridsHoldColourAndGreyTilesThatDecodeBack)
{
    // Two tiles in one row; a non-32-bit source format is read as BGRA.
    QImage source(2049, 2, QImage::Format_RGB888);
    source.fill(QColor(255, 0, 0));
    source.setPixelColor(2048, 1, QColor(0, 0, 255));
    const TileGrids grids = FloorTiles::Calculate(encodeImage(source));
    ASSERT_EQ(grids.Tiles.size(), 1);
    ASSERT_EQ(grids.Tiles[0].size(), 2);
    ASSERT_EQ(grids.OptimizedTiles.size(), 1);
    ASSERT_EQ(grids.OptimizedTiles[0].size(), 2);

    const auto second = ImageLoader::DecodeTileData(grids.Tiles[0][1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Width, 1);
    EXPECT_EQ(second->Height, 2);
    // Red in BGRA, then blue.
    EXPECT_EQ(second->Pixels.toHex(), QByteArray("0000ffffff0000ff"));

    // BT.709: red 0.2126 x 255 = 54.2, blue 0.0722 x 255 = 18.4; alpha kept.
    EXPECT_EQ(pixelsOf(grids.OptimizedTiles[0][1]).toHex(), QByteArray("363636ff121212ff"));
    EXPECT_EQ(pixelsOf(grids.OptimizedTiles[0][0]).left(4).toHex(), QByteArray("363636ff"));
}

TEST(FloorTiles, GreyKeepsAlphaAndWhite)
{
    QByteArray px = QByteArray::fromHex("ffffff80" "00000000" "00ff0010");
    FloorTiles::ConvertToGrayscale(reinterpret_cast<uchar*>(px.data()), 3);
    // Green: 0.7152 x 255 = 182.4.
    EXPECT_EQ(px.toHex(), QByteArray("ffffff80" "00000000" "b6b6b610"));
}

// A PNG is decoded a row of tiles at a time: the grids are those of the whole decoded raster, and a file that
// ends within a later row of tiles fails as a whole.
TEST(FloorTiles, PlanReadRowOfTilesByRowGivesTheTilesOfTheWholeRaster)
{
    QImage source(2100, 2 * FloorTiles::kTileEdge + 104, QImage::Format_RGB32);
    source.fill(Qt::white);
    for (int y = 0; y < source.height(); y += 37)
        for (int x = (y * 7) % 50; x < source.width(); x += 50)
            source.setPixel(x, y, qRgb(200, 30, (x + y) % 256));
    const QByteArray png = encodeImage(source);
    const TileGrids banded = FloorTiles::Calculate(png);
    const TileGrids whole = FloorTiles::CalculateFromImage(FloorTiles::DecodeRaster(png));
    ASSERT_EQ(banded.Tiles.size(), 3);
    ASSERT_EQ(banded.Tiles[2].size(), 2);
    EXPECT_EQ(banded.Tiles, whole.Tiles);
    EXPECT_EQ(banded.OptimizedTiles, whole.OptimizedTiles);
    EXPECT_EQ(pixelsOf(banded.Tiles[2][1]).size(), qsizetype(2100 - FloorTiles::kTileEdge) * 104 * 4);

    EXPECT_THROW(FloorTiles::Calculate(png.left(png.size() * 3 / 4)), FormatError);
}

// A plan of another format than PNG is read without touching the image reader's limit, which guards every other
// picture of the process; a plan beyond that limit is read in bands of rows and gives the same pixels.
TEST(FloorTiles, OtherFormatsLeaveTheReadersLimitAndLargerPlansAreReadInBands)
{
    QImage plan(1500, 1100, QImage::Format_RGB32);
    plan.fill(Qt::white);
    for (int y = 0; y < plan.height(); y += 23)
        for (int x = 0; x < plan.width(); ++x)
            plan.setPixel(x, y, qRgb(x % 256, 40, y % 256));
    const QByteArray jpeg = encodeImage(plan, "JPEG");
    const int limit = QImageReader::allocationLimit();
    const QImage whole = FloorTiles::DecodeRaster(jpeg);
    EXPECT_EQ(QImageReader::allocationLimit(), limit);
    ASSERT_EQ(whole.size(), plan.size());

    // 1500 x 1100 x 4 bytes are 6.3 MB, more than a limit of 4 MB lets the reader allocate at once.
    QImageReader::setAllocationLimit(4);
    QImage banded;
    try {
        banded = FloorTiles::DecodeRaster(jpeg);
    } catch (...) {
        QImageReader::setAllocationLimit(limit);
        throw;
    }
    EXPECT_EQ(QImageReader::allocationLimit(), 4);
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(banded.size(), whole.size());
    ASSERT_EQ(banded.format(), whole.format());
    for (int y = 0; y < whole.height(); ++y)
        ASSERT_EQ(std::memcmp(banded.constScanLine(y), whole.constScanLine(y), size_t(whole.bytesPerLine())), 0)
            << "row " << y;
}

TEST(FloorTiles, UndecodableRasterFailsAndEmptyRasterGivesNoTiles)
{
    EXPECT_THROW(FloorTiles::Calculate(QByteArray("no image at all")), FormatError);
    const TileGrids none = FloorTiles::Calculate(QByteArray());
    EXPECT_TRUE(none.Tiles.isEmpty());
    EXPECT_TRUE(none.OptimizedTiles.isEmpty());
}

namespace {

// The grey of one pixel, worked out step by step as a reader of the format would.
QRgb greyOf(QRgb pixel)
{
    const float luminance = 0.2126f * (float(qRed(pixel)) / 255.0f) + 0.7152f * (float(qGreen(pixel)) / 255.0f) +
                            0.0722f * (float(qBlue(pixel)) / 255.0f);
    const float scaled = luminance * 255.0f + 0.5f;
    const int v = scaled >= 255.0f ? 255 : int(scaled);
    return qRgba(v, v, v, qAlpha(pixel));
}

} // namespace

// The colour grid of a raster of several tiles holds exactly the blobs of the cells cut out one by one, whatever the
// source format, and the grey grid the grey of those cells (its blocks reuse the colour block's matches, so only its
// pixels are compared); a tile that is grey already has the same blob in both grids.
TEST(FloorTiles, GridTilesAreTheBlobsOfTheCellsCutOutOneByOne)
{
    QImage plan(2048 + 300, 2048 + 40, QImage::Format_ARGB32);
    plan.fill(Qt::white);
    for (int y = 0; y < plan.height(); y += 97)
        for (int x = 0; x < 2048; ++x)
            plan.setPixel(x, y, qRgba(x % 256, (x / 3) % 256, 200, 255 - y % 200));
    for (int y = 0; y < plan.height(); ++y)
        plan.setPixel(2048 + y % 300, y, qRgb(90, 90, 90)); // the right column stays grey
    for (const QImage& raster : {plan, plan.convertToFormat(QImage::Format_ARGB32_Premultiplied)}) {
        const TileGrids grids = FloorTiles::CalculateFromImage(raster);
        const QImage bgra = raster.convertToFormat(QImage::Format_ARGB32);
        for (const TileCell& c : FloorTiles::Layout(raster.width(), raster.height())) {
            const QImage cell = bgra.copy(c.X, c.Y, c.Width, c.Height);
            QImage grey = cell;
            for (int y = 0; y < grey.height(); ++y)
                for (int x = 0; x < grey.width(); ++x)
                    grey.setPixel(x, y, greyOf(grey.pixel(x, y)));
            const QByteArray& colourBlob = grids.Tiles[c.Row][c.Column];
            const QByteArray& greyBlob = grids.OptimizedTiles[c.Row][c.Column];
            EXPECT_EQ(colourBlob, FloorTiles::CreateCompressedTile(cell)) << c.Row << "," << c.Column;
            EXPECT_EQ(pixelsOf(greyBlob), pixelsOf(FloorTiles::CreateCompressedTile(grey))) << c.Row << "," << c.Column;
            if (c.Column == 1) {
                EXPECT_EQ(colourBlob.constData(), greyBlob.constData()) << "grey tile stored once";
            }
        }
    }
}
