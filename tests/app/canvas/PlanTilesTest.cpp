#include "app/canvas/CanvasFixture.h"

#include "app/canvas/CanvasLayers.h"
#include "app/canvas/ZoneLabelAdorner.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanTileItem.h"
#include "app/canvas/PlanTiles.h"
#include "app/controls/WidgetEvidence.h"
#include "data/service/CreateZoneService.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "data/model/PlanImages.h"
#include "data/model/FloorTiles.h"

#include <QGraphicsRectItem>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(PlanTilesTest, TilesArePlacedByPaperOrPlanSize)
{
    const float mm = PlanTiles::kCanvasUnitsPerMM;
    struct Case
    {
        const char* name;
        std::vector<QSize> sizes;
        int columns;
        QVector2D paperMM;
        QVector2D planPixels;
        std::vector<PlanTilePlacement> expected;
    };
    const Case cases[] = {
        {"no paper: plan pixels", {{2048, 2048}, {952, 2048}, {2048, 952}, {952, 952}}, 2, {0, 0}, {3000, 3000},
         {{0, 0, 0, 2048, 2048}, {1, 2048, 0, 952, 2048}, {2, 0, 2048, 2048, 952}, {3, 2048, 2048, 952, 952}}},
        // 3000 pixels across 100 mm: 377.952 canvas units; positions truncated, sizes rounded.
        {"paper", {{2048, 100}, {952, 100}}, 2, {100, 10}, {3000, 100},
         {{0, 0, 0, std::round(2048 / (3000 / double(100 * mm))), std::round(100 / (100 / double(10 * mm)))},
          {1, std::trunc(2048 / (3000 / double(100 * mm))), 0, std::round(952 / (3000 / double(100 * mm))),
           std::round(100 / (100 / double(10 * mm)))}}},
        {"a tile that did not decode takes no room", {{100, 50}, {0, 0}, {100, 50}}, 3, {0, 0}, {200, 50},
         {{0, 0, 0, 100, 50}, {2, 100, 0, 100, 50}}},
        {"nothing decoded", {{0, 0}}, 1, {0, 0}, {10, 10}, {}},
        {"no plan pixels and no paper", {{10, 10}}, 1, {0, 0}, {0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanTiles::Place(c.sizes, c.columns, c.paperMM, c.planPixels), c.expected) << c.name;

    EXPECT_EQ(PlanTiles::PlanFrame({0, 0}, {300, 200}), QRectF(0, 0, 300, 200));
    EXPECT_EQ(PlanTiles::PlanFrame({100, 0}, {300, 200}), QRectF(0, 0, double(100 * mm), 200));
}

TEST(PlanTilesTest, ReducedCopiesAreChosenByZoom)
{
    QImage image(1024, 512, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const auto tile = std::make_shared<VanrikImage>(FloorTiles::CreateCompressedTile(image));
    const PlanTileBitmap bitmap = PlanTiles::Decode(tile);
    // 1024 x 512 down to 128 x 64: four copies.
    ASSERT_EQ(bitmap.Levels.size(), 4);
    EXPECT_EQ(bitmap.Levels.back().size(), QSize(128, 64));
    struct Case
    {
        double devicePixelsPerTilePixel;
        int level;
    };
    for (const Case c : {Case{2, 0}, Case{1, 0}, Case{0.6, 0}, Case{0.5, 1}, Case{0.3, 1}, Case{0.25, 2}, Case{0.01, 3}})
        EXPECT_EQ(PlanTiles::LevelFor(bitmap, c.devicePixelsPerTilePixel), c.level) << c.devicePixelsPerTilePixel;
    EXPECT_TRUE(PlanTiles::Decode(std::make_shared<VanrikImage>(QByteArray("broken"))).IsNull());
}

TEST(PlanTilesTest, FloorPlanIsTiledAndAnEmptyGridLogsZeroPhases)
{
    CanvasFixture f;
    ASSERT_TRUE(waitUntil([&] { return f.host.loggers->log->contains(QStringLiteral("RepaintImage for")); }));
    // A new floor has no plan: no tile, and the phases that did not run say 0.
    EXPECT_TRUE(f.canvas->Tiles().empty());
    EXPECT_TRUE(f.host.loggers->log->contains(QStringLiteral("tileLoad=0ms, scale=0ms, placement=0ms)")));
    bool named = false;
    for (const auto& e : f.host.loggers->log->entries())
        named |= e.eventName == QLatin1String(DrawingCanvas::kLogRepaintImage);
    EXPECT_TRUE(named);

    runSync(f.floor()->SetBackgroundImage(planPng(3000, 2000, QColor(235, 240, 250))));
    ASSERT_TRUE(waitUntil([&] { return f.canvas->Tiles().size() == 2; }));
    EXPECT_EQ(f.canvas->Tiles()[0]->boundingRect(), QRectF(0, 0, 2048, 2000));
    EXPECT_EQ(f.canvas->Tiles()[1]->boundingRect(), QRectF(2048, 0, 952, 2000));
    EXPECT_EQ(f.canvas->PlanFrame()->rect(), QRectF(0, 0, 3000, 2000));
    // Tiles, paper and plan frame lie below the zones.
    EXPECT_LT(f.canvas->Tiles()[0]->zValue(), CanvasLayers::ZoneZ(1e12));
    // Zoomed out, the tile paints from a reduced copy.
    f.model->SetScaleFactor(0.2f);
    QImage frame(f.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    f.canvas->View()->render(&painter);
    painter.end();
    EXPECT_GE(f.canvas->Tiles()[0]->LastLevel(), 2);

    // What a planner sees: the plan, a selected zone with its markers and labels, the legend.
    f.svc<IDrawingCanvasSettings>()->SetDisplayZoneLabel(true);
    f.svc<IDrawingCanvasSettings>()->SetShowZoneLegend(true);
    auto zones = f.svc<CreateZoneService>();
    for (const QRectF r : {QRectF(300, 300, 900, 600), QRectF(1500, 400, 700, 1100)}) {
        auto zone = runSync(zones->CreateZone(QVector2D(r.topLeft()), f.floor()));
        zone->GetFirstZoneArea(f.floor().get())
            ->UpdatePoints({{0, 0}, {float(r.width()), 0}, {float(r.width()), float(r.height())}, {0, float(r.height())}});
        f.svc<IVanrikSelectionService>()->SetSelectedElement(zone);
    }
    for (const QPointF at : {QPointF(600, 500), QPointF(1850, 700)})
        f.placeSensor(at);
    f.model->SetScaleFactor(0.3f);
    ASSERT_TRUE(waitUntil([&] { return f.canvas->ElementRenderer()->Controls().size() == 2; }));
    settle();
    EXPECT_TRUE(saveEvidence(*f.canvas, QStringLiteral("drawing-canvas")));
    // Readable when zoomed out: the names keep their size on screen, and the legend, as small as its two
    // entries, stays clear of the zones.
    const QTransform toViewport = f.canvas->View()->viewportTransform();
    ASSERT_EQ(f.zones()->LabelAdorners().size(), 2u);
    for (auto* label : f.zones()->LabelAdorners())
        EXPECT_GE(label->deviceTransform(toViewport).mapRect(label->boundingRect()).height(), 16);
    const QRect legend = f.canvas->Legend()->geometry();
    EXPECT_LT(legend.height(), 100);
    for (const auto& entry : f.zones()->Polygons()) {
        const QRectF zone = toViewport.mapRect(entry.second->sceneBoundingRect());
        EXPECT_FALSE(QRectF(legend).intersects(zone.translated(f.viewport()->mapTo(f.canvas.get(), QPoint()))));
    }
}

TEST(PlanTilesTest, AnOvertakenRepaintAddsNoTile)
{
    CanvasFixture f;
    runSync(f.floor()->SetBackgroundImage(planPng(3000, 2000)));
    ASSERT_TRUE(waitUntil([&] { return f.canvas->Tiles().size() == 2; }));
    int finished = 0;
    QObject::connect(f.canvas.get(), &DrawingCanvas::ImageRepainted, [&] { ++finished; });
    auto first = f.canvas->RepaintImage();
    auto second = f.canvas->RepaintImage();
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    settle();
    EXPECT_EQ(f.canvas->Tiles().size(), 2u);

    // A fast floor switch shows only the new floor's (empty) plan.
    auto below = runSync(f.svc<IFloorRepository>()->CreateFloorBelow(QStringLiteral("UG")));
    finished = 0;
    auto stale = f.canvas->RepaintImage();
    f.model->SetSelectedFloor(below);
    ASSERT_TRUE(waitUntil([&] { return finished >= 2; }));
    settle();
    EXPECT_TRUE(f.canvas->Tiles().empty());
}

TEST(PlanTilesTest, AHalfSizeCopyLooksLikeASmoothScaleToHalfTheSize)
{
    for (const QSize size : {QSize(64, 48), QSize(65, 47)}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const int alpha = (x * 37 + y * 11) % 256;
                image.setPixel(x, y, qPremultiply(qRgba((x * 53) % 256, (y * 29) % 256, (x * y) % 256, alpha)));
            }
        const QImage half = PlanTiles::HalfSize(image);
        const QImage smooth =
            image.scaled(size.width() / 2, size.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(half.size(), smooth.size());
        ASSERT_EQ(half.format(), QImage::Format_ARGB32_Premultiplied);
        int largest = 0;
        for (int y = 0; y < half.height(); ++y)
            for (int x = 0; x < half.width(); ++x) {
                const QRgb a = half.pixel(x, y), b = smooth.pixel(x, y);
                for (const int shift : {0, 8, 16, 24})
                    largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            }
        EXPECT_LE(largest, 2) << size.width() << "x" << size.height();
    }
}
