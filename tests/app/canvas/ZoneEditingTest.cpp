#include "app/canvas/CanvasFixture.h"

#include "app/canvas/SelectedZoneAdorner.h"
#include "app/canvas/ZonePolygonItem.h"
#include "app/canvas/ZoneLabelAdorner.h"
#include "app/canvas/PlanElementRenderer.h"
#include "data/database/ProjectDatabase.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"
#include "utility/UnhandledFailures.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {


SelectedZoneAdorner* adorner(CanvasFixture& f)
{
    const auto& all = f.zones()->SelectionAdorners();
    return all.empty() ? nullptr : all.front();
}

// The display point of a canvas point given relative to the adorner's area.
QPointF onAdorner(CanvasFixture& f, const QPointF& local)
{
    return f.toDisplay(adorner(f)->mapToScene(local));
}

void drag(CanvasFixture& f, const QPointF& from, const QPointF& to)
{
    f.press(from);
    f.move((from + to) / 2);
    f.move(to);
    f.release(to);
    settle();
}

// A zone of the given rectangle (canvas units), made without the pointer.
std::shared_ptr<Zone> rectangleZone(CanvasFixture& f, const QRectF& r)
{
    auto zone = runSync(f.svc<CreateZoneService>()->CreateZone(QVector2D(r.topLeft()), f.floor()));
    zone->GetFirstZoneArea(f.floor().get())
        ->UpdatePoints({{0, 0}, {float(r.width()), 0}, {float(r.width()), float(r.height())}, {0, float(r.height())}});
    return zone;
}

const QRectF kSquare(100, 100, 200, 200);

} // namespace

TEST(ZoneEditingTest, CornerDragAddedAndDeletedCornersReachTheFileAndMemberships)
{
    CanvasFixture f;
    auto outside = f.placeSensor({350, 150});
    auto nearCorner = f.placeSensor({280, 280});
    auto zone = f.drawZone({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(adorner(f), nullptr);
    EXPECT_TRUE(nearCorner->Zones().Contains(zone));
    EXPECT_FALSE(outside->Zones().Contains(zone));
    const QString name = zone->Name();

    // Corner 1 dragged from (300, 100) to (400, 100): the sensor at (350, 150) is now inside.
    drag(f, onAdorner(f, {200, 0}), onAdorner(f, {300, 0}));
    auto area = zone->GetFirstZoneArea(f.floor().get());
    EXPECT_EQ(rounded(absoluteCorners(*area)), (QList<QPointF>{{100, 100}, {400, 100}, {300, 300}, {100, 300}}));
    EXPECT_TRUE(outside->Zones().Contains(zone));

    // The plus on edge 3 (from (100, 300) back to (100, 100)) adds its midpoint as corner 4.
    ASSERT_TRUE(adorner(f)->AddMarkers().contains(3));
    f.click(onAdorner(f, {0, 100}));
    EXPECT_EQ(rounded(absoluteCorners(*area)),
              (QList<QPointF>{{100, 100}, {400, 100}, {300, 300}, {100, 300}, {100, 200}}));

    // Corner 2's menu deletes it; the sensor near it leaves the zone.
    const QPointF at = onAdorner(f, {200, 200});
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at.toPoint(), f.viewport()->mapToGlobal(at.toPoint()));
    QApplication::sendEvent(f.viewport(), &menuEvent);
    QMenu* menu = adorner(f)->CornerMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_TRUE(menu->actions().front()->isEnabled());
    menu->actions().front()->trigger();
    settle();
    EXPECT_EQ(rounded(absoluteCorners(*area)), (QList<QPointF>{{100, 100}, {400, 100}, {100, 300}, {100, 200}}));
    EXPECT_FALSE(nearCorner->Zones().Contains(zone));

    f.reopen();
    auto stored = f.zoneNamed(name);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(rounded(absoluteCorners(*stored->GetFirstZoneArea(f.floor().get()))),
              (QList<QPointF>{{100, 100}, {400, 100}, {100, 300}, {100, 200}}));
}

TEST(ZoneEditingTest, TwoCornersOnOneSpotKeepTheirOwnMarkers)
{
    CanvasFixture f;
    auto zone = runSync(f.svc<CreateZoneService>()->CreateZone(QVector2D(100, 100), f.floor()));
    auto area = zone->GetFirstZoneArea(f.floor().get());
    area->UpdatePoints({{0, 0}, {200, 0}, {200, 0}, {200, 200}, {0, 200}});
    f.svc<IVanrikSelectionService>()->SetSelectedElement(zone);
    settle();
    ASSERT_NE(adorner(f), nullptr);
    EXPECT_EQ(adorner(f)->CornerMarkers().size(), 5u);

    // Dragging on the shared spot moves one of the two corners; the other stays where it was.
    drag(f, onAdorner(f, {200, 0}), onAdorner(f, {300, 0}));
    const QList<QPointF> corners = rounded(absoluteCorners(*area));
    ASSERT_EQ(corners.size(), 5);
    EXPECT_EQ((QList<QPointF>{corners[0], corners[3], corners[4]}), (QList<QPointF>{{100, 100}, {300, 300}, {100, 300}}));
    EXPECT_TRUE((corners[1] == QPointF(300, 100) && corners[2] == QPointF(400, 100))
                || (corners[1] == QPointF(400, 100) && corners[2] == QPointF(300, 100)))
        << corners[1].x() << " " << corners[2].x();
    EXPECT_EQ(adorner(f)->CornerMarkers().size(), 5u);
}

TEST(ZoneEditingTest, AreaAndLabelDragsReachTheFile)
{
    CanvasFixture f;
    f.svc<IDrawingCanvasSettings>()->SetDisplayZoneLabel(true);
    auto moved = f.placeSensor({380, 330});
    auto zone = f.drawZone({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    ASSERT_NE(zone, nullptr);
    const QString name = zone->Name();
    EXPECT_FALSE(moved->Zones().Contains(zone));

    // The handle sits on the middle of the area.
    auto* handle = adorner(f)->Handle();
    ASSERT_TRUE(handle->isVisible());
    const QPointF grab = f.toDisplay(handle->sceneBoundingRect().center());
    EXPECT_EQ(rounded({handle->sceneBoundingRect().center()}), (QList<QPointF>{{200, 200}}));
    drag(f, grab, grab + QPointF(100, 50));
    auto area = zone->GetFirstZoneArea(f.floor().get());
    EXPECT_EQ(rounded({area->Origin().toPointF()}), (QList<QPointF>{{200, 150}}));
    EXPECT_TRUE(moved->Zones().Contains(zone));

    // The label hangs centred below the middle; dragging it stores where it was put.
    ASSERT_EQ(f.zones()->LabelAdorners().size(), 1u);
    auto* label = f.zones()->LabelAdorners().front();
    ASSERT_TRUE(label->isVisible());
    EXPECT_NEAR(label->pos().x() + label->boundingRect().width() / 2, 300, 0.01);
    EXPECT_NEAR(label->pos().y(), 250 + ZoneLabelAdorner::kDrop, 0.01);
    const QPointF from = f.toDisplay(label->sceneBoundingRect().center());
    const QPointF topLeft = label->pos();
    drag(f, from, from + QPointF(60, 40));
    ASSERT_TRUE(area->ManualZonePosition().has_value());
    EXPECT_EQ(rounded({area->ManualZonePosition()->toPointF()}), rounded({topLeft + QPointF(60, 40)}));

    f.reopen();
    auto stored = f.zoneNamed(name)->GetFirstZoneArea(f.floor().get());
    EXPECT_EQ(rounded({stored->Origin().toPointF()}), (QList<QPointF>{{200, 150}}));
    ASSERT_TRUE(stored->ManualZonePosition().has_value());
    EXPECT_EQ(rounded({stored->ManualZonePosition()->toPointF()}), rounded({topLeft + QPointF(60, 40)}));
}

TEST(ZoneEditingTest, LabelClickSelectsItsZoneAndDragNeedsTwoUnits)
{
    CanvasFixture f;
    f.svc<IDrawingCanvasSettings>()->SetDisplayZoneLabel(true);
    auto zone = rectangleZone(f, kSquare);
    auto selection = f.svc<IVanrikSelectionService>();
    // Scene events carry whole viewport pixels: one pixel apart is a click, two a drag.
    for (const double distance : {1.0, 2.0}) {
        selection->SetSelectedElement(nullptr);
        zone->GetFirstZoneArea(f.floor().get())->SetManualZonePosition(std::nullopt);
        f.zones()->RepaintZones();
        auto* label = f.zones()->LabelAdorners().front();
        const QPointF from = f.toDisplay(label->sceneBoundingRect().center());
        drag(f, from, from + QPointF(distance, 0));
        EXPECT_EQ(selection->SelectedElement() == zone, distance < 2) << distance;
        EXPECT_EQ(zone->GetFirstZoneArea(f.floor().get())->ManualZonePosition().has_value(), distance >= 2) << distance;
    }
    // Outside the normal mode presses pass through the label.
    f.zones()->RepaintZones();
    f.model->SetInputState(ViewInputState::AddingZone);
    EXPECT_EQ(f.zones()->LabelAdorners().front()->acceptedMouseButtons(), Qt::NoButton);
}

TEST(ZoneEditingTest, NestedZonesOfAnySizeTakePressesInnermostFirst)
{
    struct Case
    {
        QRectF outer;
        QRectF inner;
        float scale;
    };
    // The second pair lies beyond the size at which a plain "large minus area" order runs out.
    const Case cases[] = {
        {{0, 0, 700, 500}, {300, 200, 40, 30}, 1.0f},
        {{0, 0, 3000, 2400}, {100, 100, 2500, 2000}, 0.2f},
        {{0, 0, 3000, 2400}, {100, 100, 2990, 2290}, 0.2f},
    };
    for (const Case& c : cases) {
        CanvasFixture f;
        f.model->SetScaleFactor(c.scale);
        f.model->SetDisplayOffset(QVector2D(0, 0));
        auto outer = rectangleZone(f, c.outer);
        auto inner = rectangleZone(f, c.inner);
        // The larger one drawn last must not cover the smaller.
        auto larger = rectangleZone(f, c.outer.adjusted(-10, -10, 10, 10));
        f.zones()->RepaintZones();
        const QPointF inside = c.inner.topLeft() + QPointF(5, 5);
        f.clickCanvas(inside);
        EXPECT_EQ(f.svc<IVanrikSelectionService>()->SelectedZone(), inner) << c.inner.width();
        (void)outer;
        (void)larger;
    }
}

TEST(ZoneEditingTest, DeselectingDropsOnlyUnusableAreas)
{
    CanvasFixture f;
    auto selection = f.svc<IVanrikSelectionService>();
    auto other = runSync(f.svc<IFloorRepository>()->CreateFloorBelow(QStringLiteral("UG")));
    auto zone = rectangleZone(f, kSquare);
    // A second, unfinished area on this floor and a finished one on another floor.
    auto stub = zone->AddNewZoneArea(f.floor(), QVector2D(500, 100));
    stub->UpdatePoints({{0, 0}, {50, 0}});
    auto away = zone->AddNewZoneArea(other, QVector2D(10, 10));
    away->UpdatePoints({{0, 0}, {50, 0}, {50, 50}});
    selection->SetSelectedElement(zone);
    settle();
    selection->SetSelectedElement(nullptr);
    ASSERT_TRUE(waitUntil([&] { return zone->GetZoneAreas(f.floor().get()).size() == 1; }));
    EXPECT_EQ(zone->GetZoneAreas(other.get()).size(), 1);
    EXPECT_TRUE(f.svc<IZoneRepository>()->GetList(nullptr).contains(zone));

    // A zone with nothing usable left goes for good.
    auto started = runSync(f.svc<CreateZoneService>()->CreateZone(QVector2D(600, 400), f.floor()));
    selection->SetSelectedElement(started);
    settle();
    selection->SetSelectedElement(nullptr);
    ASSERT_TRUE(waitUntil([&] { return !f.svc<IZoneRepository>()->GetList(nullptr).contains(started); }));
}

TEST(ZoneEditingTest, TwoCombinedZonesSurviveReopening)
{
    CanvasFixture f;
    auto a = rectangleZone(f, {100, 100, 100, 100});
    auto b = rectangleZone(f, {400, 100, 100, 100});
    const QString nameA = a->Name();
    const QString nameB = b->Name();
    f.svc<IVanrikSelectionService>()->SetSelectedElement(a);
    settle();
    f.model->SetInputState(ViewInputState::CombiningZones);
    settle();
    f.clickCanvas({450, 150});
    EXPECT_TRUE(f.canvas->SelectedZones().contains(b));
    // Pressing the selected zone changes nothing.
    f.clickCanvas({150, 150});
    EXPECT_FALSE(f.canvas->SelectedZones().empty());
    EXPECT_EQ(f.canvas->SelectedZones().size(), 2u);
    f.model->SetInputState(ViewInputState::Normal);
    ASSERT_TRUE(waitUntil([&] { return a->GetZoneAreas(f.floor().get()).size() == 2; }));

    f.reopen();
    auto combined = f.zoneNamed(nameA);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->GetZoneAreas(f.floor().get()).size(), 2);
    EXPECT_EQ(f.zoneNamed(nameB), nullptr);
}

TEST(ZoneEditingTest, AMergeTheFileRefusesShowsBothZonesOnThePlanAgainAndIsTold)
{
    CanvasFixture f;
    auto a = rectangleZone(f, {100, 100, 100, 100});
    auto b = rectangleZone(f, {400, 100, 100, 100});
    f.svc<IVanrikSelectionService>()->SetSelectedElement(a);
    settle();
    f.model->SetInputState(ViewInputState::CombiningZones);
    settle();
    f.clickCanvas({450, 150});
    ASSERT_EQ(f.canvas->SelectedZones().size(), 2u);
    // The file refuses to let a zone row go, as it refuses any write on a full disk.
    f.svc<ProjectDatabase>()->ExecuteQueryRaw(QStringLiteral(
        "CREATE TEMP TRIGGER RefuseZoneDelete BEFORE DELETE ON Zones BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    std::exception_ptr told;
    setUnhandledFailureHandler([&](std::exception_ptr e) { told = e; });
    f.model->SetInputState(ViewInputState::Normal);
    const bool reported = waitUntil([&] { return bool(told); });
    setUnhandledFailureHandler(nullptr);
    ASSERT_TRUE(reported);

    EXPECT_EQ(f.svc<IZoneRepository>()->GetList(nullptr).size(), 2);
    EXPECT_TRUE(f.canvas->SelectedZones().empty());
    // One polygon and one label per area, each of its own zone: nothing is left of the merge's picture.
    QStringList expected{a->Name(), b->Name()};
    expected.sort();
    QStringList polygons;
    for (const auto& [area, polygon] : f.zones()->Polygons())
        polygons << polygon->ViewModel().Zone->Name();
    polygons.sort();
    EXPECT_EQ(polygons, expected);
    QStringList labels;
    for (const ZoneLabelAdorner* label : f.zones()->LabelAdorners())
        labels << label->Zone()->Name();
    labels.sort();
    EXPECT_EQ(labels, expected);
}

TEST(ZoneEditingTest, MarkerSizesFollowTheZoomWithinTheirClamps)
{
    CanvasFixture f;
    auto zone = rectangleZone(f, kSquare);
    f.svc<IVanrikSelectionService>()->SetSelectedElement(zone);
    settle();
    struct Case
    {
        float scale;
        float corner;
        float add;
    };
    for (const Case c : {Case{1, 16, 10}, Case{4, 6, 6}, Case{0.5f, 16, 16}, Case{2, 8, 6}}) {
        f.model->SetScaleFactor(c.scale);
        ASSERT_NE(adorner(f), nullptr);
        EXPECT_FLOAT_EQ(adorner(f)->CornerSize(), c.corner) << c.scale;
        EXPECT_FLOAT_EQ(adorner(f)->AddSize(), c.add) << c.scale;
        EXPECT_FLOAT_EQ(adorner(f)->UIScale(), c.corner / 16) << c.scale;
        EXPECT_DOUBLE_EQ(adorner(f)->CornerMarkers().at(0)->rect().width(), c.corner);
    }
}

TEST(ZoneEditingTest, ZoneMenuEntriesFollowViewerAndQuilletModes)
{
    CanvasFixture f;
    auto zone = rectangleZone(f, kSquare);
    auto area = zone->GetFirstZoneArea(f.floor().get());
    auto info = f.svc<ProjectInfo>();
    const QStringList normal = {"ZoneRenderer_Cut", "ZoneRenderer_Copy", "ZoneRenderer_Paste", "ZoneRenderer_PlaceFlag",
                                "ZoneRenderer_Position_automatically", "ZoneRenderer_Hide_Label", "ZoneRenderer_Combine",
                                "ZoneRenderer_AddElementToSystem", "ZoneRenderer_DeleteZonePart", "ZoneRenderer_DeleteZone",
                                "ZoneRenderer_Comments", "ZoneRenderer_Properties"};
    const QStringList quillet = {"ZoneRenderer_Cut", "ZoneRenderer_Copy", "ZoneRenderer_Paste", "ZoneRenderer_PlaceFlag",
                                 "ZoneRenderer_Position_automatically", "ZoneRenderer_Hide_Label", "ZoneRenderer_DeleteZone",
                                 "ZoneRenderer_Comments", "ZoneRenderer_Properties"};
    const QStringList viewer = {"ZoneRenderer_Comments", "ZoneRenderer_Properties"};
    struct Case
    {
        bool viewer;
        bool quillet;
        QStringList entries;
    };
    for (const Case& c : {Case{false, false, normal}, Case{false, true, quillet}, Case{true, false, viewer}}) {
        info->SetInViewerMode(c.viewer);
        info->SetInQuilletMode(c.quillet);
        QMenu* menu = f.zones()->CreateZoneContextMenu(zone, area);
        ASSERT_NE(menu, nullptr);
        QStringList names;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                names << action->objectName();
        EXPECT_EQ(names, c.entries) << c.viewer << c.quillet;
    }
    info->SetInViewerMode(false);
    info->SetInQuilletMode(false);

    // Five areas bring the entry for all labels; the single-area delete stays off below two areas.
    QMenu* menu = f.zones()->CreateZoneContextMenu(zone, area);
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("ZoneRenderer_DeleteZonePart"))->isEnabled());
    for (int i = 0; i < 4; ++i)
        zone->AddNewZoneArea(f.floor(), QVector2D(400 + 60 * i, 400))->UpdatePoints({{0, 0}, {40, 0}, {40, 40}});
    for (auto& a : ZoneRenderer::AllAreas(*zone))
        a->SetLabelAlwaysHidden(true);
    menu = f.zones()->CreateZoneContextMenu(zone, area);
    QStringList names;
    for (QAction* action : menu->actions())
        names << action->objectName();
    EXPECT_TRUE(names.contains(QStringLiteral("ZoneRenderer_ShowAllAreaLabels")));
    menu->findChild<QAction*>(QStringLiteral("ZoneRenderer_ShowAllAreaLabels"))->trigger();
    EXPECT_FALSE(area->LabelAlwaysHidden());

    // A failing build shows no menu and is reported as handled.
    const int reported = f.host.telemetry->tracked;
    f.zones()->SetModel(nullptr);
    EXPECT_EQ(f.zones()->CreateZoneContextMenu(zone, area), nullptr);
    EXPECT_EQ(f.host.telemetry->tracked, reported + 1);
    f.zones()->SetModel(f.model);
}

TEST(ZoneEditingTest, AnElementInsideASmallZoneStaysClickable)
{
    CanvasFixture f;
    auto sensor = f.placeSensor({150, 150});
    rectangleZone(f, {120, 120, 60, 60});
    settle();
    ASSERT_TRUE(waitUntil([&] { return f.canvas->ElementRenderer()->ControlFor(sensor) != nullptr; }));
    f.clickCanvas({150, 150});
    EXPECT_EQ(f.svc<IVanrikSelectionService>()->SelectedElement(), sensor);
}

TEST(ZoneEditingTest, CornerMenuRefusesInViewerMode)
{
    CanvasFixture f;
    auto zone = rectangleZone(f, kSquare);
    f.svc<ProjectInfo>()->SetInViewerMode(true);
    f.svc<IVanrikSelectionService>()->SetSelectedElement(zone);
    settle();
    ASSERT_NE(adorner(f), nullptr);
    EXPECT_TRUE(adorner(f)->AddMarkers().empty());
    EXPECT_FALSE(adorner(f)->Handle()->isVisible());
    const QPointF at = onAdorner(f, {200, 200});
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at.toPoint(), f.viewport()->mapToGlobal(at.toPoint()));
    QApplication::sendEvent(f.viewport(), &menuEvent);
    EXPECT_EQ(adorner(f)->CornerMenu(), nullptr);
    adorner(f)->DeleteCorner(2);
    EXPECT_EQ(zone->GetFirstZoneArea(f.floor().get())->StoragePoints().size(), 4);
}
