#include "app/canvas/CanvasFixture.h"

#include "app/canvas/SelectedZoneAdorner.h"
#include "app/canvas/ZoneLabelAdorner.h"
#include "app/canvas/NoBindingCanvas.h"
#include "app/canvas/PlanElementControl.h"
#include "app/canvas/PlanElementRenderer.h"
#include "app/canvas/PlanElementSymbolLayer.h"
#include "app/canvas/PlanTileItem.h"
#include "data/model/PlanLocation.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/service/FloorEditingPageParameter.h"
#include "data/service/IOpenDudazaWindowService.h"
#include "data/service/IProjectInfo.h"
#include "data/viewmodel/canvas/IDrawingCanvasSettings.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

TEST(DrawingCanvasTest, CanvasPointLandsAtScaleTimesPointPlusOffset)
{
    CanvasFixture f;
    f.model->SetScaleFactor(1.7f);
    f.model->SetDisplayOffset(QVector2D(33.25f, -12.5f));
    const QVector2D offset = f.model->DisplayOffset();
    for (const QPointF c : {QPointF(0, 0), QPointF(100.5, 40.25), QPointF(-3, 700)}) {
        const QPointF d = f.toDisplay(c);
        EXPECT_DOUBLE_EQ(d.x(), c.x() * double(f.model->ScaleFactor()) + double(offset.x()));
        EXPECT_DOUBLE_EQ(d.y(), c.y() * double(f.model->ScaleFactor()) + double(offset.y()));
    }
    // Panning and zooming move no item.
    const QPointF paperPos = f.canvas->Paper()->pos();
    f.model->SetDisplayOffset(QVector2D(80, 90));
    EXPECT_EQ(f.canvas->Paper()->pos(), paperPos);
}

TEST(DrawingCanvasTest, DraggingTheEmptyPlanPansAndAClickDeselects)
{
    CanvasFixture f;
    auto zone = f.drawZone({{400, 400}, {500, 400}, {500, 500}});
    ASSERT_NE(zone, nullptr);
    auto selection = f.svc<IVanrikSelectionService>();
    const QVector2D start = f.model->DisplayOffset();

    struct Case
    {
        double distance;
        bool deselects;
    };
    for (const Case c : {Case{1.9, true}, Case{2.0, false}}) {
        selection->SetSelectedElement(zone);
        settle();
        const QVector2D before = f.model->DisplayOffset();
        f.press({100, 100});
        f.move({100 + c.distance, 100});
        f.release({100 + c.distance, 100});
        settle();
        EXPECT_EQ(selection->SelectedElement() == nullptr, c.deselects) << c.distance;
        EXPECT_NEAR(f.model->DisplayOffset().x(), before.x() + float(c.distance), 1e-4);
    }
    f.press({100, 100});
    f.move({150, 130});
    f.release({150, 130});
    EXPECT_NE(f.model->DisplayOffset(), start);
    EXPECT_EQ(f.model->LastDisplayChangedReason(), DISPLAY_CHANGE_REASON::MOUSE);
}

TEST(DrawingCanvasTest, WheelZoomsOneStepAboutThePointer)
{
    CanvasFixture f;
    const QPointF pointer(300, 200);
    const QPointF under = f.canvas->View()->viewportTransform().inverted().map(pointer);
    for (const int delta : {120, 960, 0, -120}) {
        const float before = f.model->ScaleFactor();
        QWheelEvent wheel(pointer, f.viewport()->mapToGlobal(pointer), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.viewport(), &wheel);
        const float expected = delta > 0 ? before * VisualModel::kZoomStep : before / VisualModel::kZoomStep;
        EXPECT_FLOAT_EQ(f.model->ScaleFactor(), expected) << delta;
        const QPointF now = f.canvas->View()->viewportTransform().inverted().map(pointer);
        EXPECT_NEAR(now.x(), under.x(), 0.01);
        EXPECT_NEAR(now.y(), under.y(), 0.01);
    }
}

TEST(DrawingCanvasTest, PageKeysChangeTheFloorAndAreConsumedEvenWithoutModel)
{
    CanvasFixture f;
    auto floors = f.svc<IFloorRepository>();
    auto second = runSync(floors->CreateFloorBelow(QStringLiteral("UG")));
    settle();
    const auto first = f.floor();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(f.canvas->View(), &down);
    EXPECT_TRUE(down.isAccepted());
    settle();
    EXPECT_NE(f.floor(), first);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(f.canvas->View(), &up);
    settle();
    EXPECT_EQ(f.floor(), first);

    DrawingCanvas bare(f.scope.get());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    key.ignore();
    EXPECT_TRUE(bare.UserControl_PreviewKeyDown(&key));
    EXPECT_TRUE(key.isAccepted());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(bare.UserControl_PreviewKeyDown(&other));
}

TEST(DrawingCanvasTest, RightReleaseGivesTheCanvasPointUnderThePointer)
{
    CanvasFixture f;
    f.model->SetScaleFactor(2.0f);
    f.model->SetDisplayOffset(QVector2D(100, 50));
    ASSERT_EQ(f.model->DisplayOffset(), QVector2D(100, 50));
    f.release({300, 200}, Qt::RightButton);
    EXPECT_EQ(f.canvas->ContextMenuOpenPosition(), QVector2D(100, 75));
}

TEST(DrawingCanvasTest, InsertPlanButtonAndEditFloorEntryOpenTheFloorPage)
{
    CanvasFixture f;
    std::vector<OpenWindowEventArgs> requests;
    ScopedConnection listening = f.svc<IOpenDudazaWindowService>()->OpeningWindow.connect(
        [&](const OpenWindowEventArgs& e) { requests.push_back(e); });
    // A new floor has no plan: the button offers to insert one.
    auto* button = f.canvas->findChild<QPushButton*>(QStringLiteral("InsertPlanButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(200, 200), f.viewport()->mapToGlobal(QPoint(200, 200)));
    f.canvas->CanvasContextMenu(&request);
    ASSERT_NE(f.canvas->ContextMenu(), nullptr);
    auto* entry = f.canvas->ContextMenu()->findChild<QAction*>(QStringLiteral("DrawingCanvas_EditFloor"));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    settle();
    // The entry stays in viewer mode, where the editing entries go.
    f.svc<ProjectInfo>()->SetInViewerMode(true);
    f.canvas->CanvasContextMenu(&request);
    QStringList names;
    for (QAction* a : f.canvas->ContextMenu()->actions())
        names << a->objectName();
    // Comments stay possible in viewer mode (only a read-only file takes them away).
    EXPECT_EQ(names, (QStringList{QStringLiteral("DrawingCanvas_CommentWithPosition"), QStringLiteral("DrawingCanvas_EditFloor")}));
    f.svc<ProjectInfo>()->SetFileIsReadOnly(true);
    f.canvas->CanvasContextMenu(&request);
    names.clear();
    for (QAction* a : f.canvas->ContextMenu()->actions())
        names << a->objectName();
    EXPECT_EQ(names, QStringList{QStringLiteral("DrawingCanvas_EditFloor")});
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.Kind, WindowKind::FloorEditing);
        ASSERT_NE(std::any_cast<FloorEditingPageParameter>(&r.Parameter), nullptr);
        EXPECT_EQ(std::any_cast<FloorEditingPageParameter>(r.Parameter).InitialSubPage, QStringLiteral("floor"));
    }
}

TEST(DrawingCanvasTest, TheInsertPlanButtonGoesAsViewerModeStartsAndComesBackAsItEnds)
{
    CanvasFixture f;
    auto* button = f.canvas->findChild<QPushButton*>(QStringLiteral("InsertPlanButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    for (const bool viewer : {true, false}) {
        f.svc<ProjectInfo>()->SetInViewerMode(viewer);
        EXPECT_EQ(button->isVisible(), !viewer) << viewer;
    }
}

TEST(DrawingCanvasTest, TheLegendListsTheFloorsZonesAndFollowsTheirNamesAndColours)
{
    CanvasFixture f;
    f.svc<IDrawingCanvasSettings>()->SetShowZoneLegend(true);
    settle();
    auto* legend = f.canvas->Legend();
    auto* rows = legend->findChild<QListWidget*>(QStringLiteral("ZoneLegendList"));
    auto* hint = legend->findChild<QLabel*>(QStringLiteral("ZoneLegendHint"));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(legend->isVisible());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(rows->isVisible());

    auto zones = f.svc<CreateZoneService>();
    auto ten = runSync(zones->CreateZone(QVector2D(100, 100), f.floor()));
    auto nine = runSync(zones->CreateZone(QVector2D(300, 100), f.floor()));
    ten->SetName(QStringLiteral("Zone 10"));
    nine->SetName(QStringLiteral("Zone 9"));
    settle();
    const auto shown = [&] {
        QStringList texts;
        for (int i = 0; i < rows->count(); ++i)
            texts << rows->item(i)->text() + QLatin1Char('|') + rows->item(i)->toolTip();
        return texts;
    };
    // Natural order of the names; the row shows the long name, its tip the name.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Zone 9|Zone 9"), QStringLiteral("Zone 10|Zone 10")}));
    EXPECT_FALSE(hint->isVisible());

    // Renaming, describing and recolouring a zone reach the legend while it is shown.
    nine->SetName(QStringLiteral("Zone 11"));
    ten->SetDescription(QStringLiteral("Lager"));
    ten->SetZoneColor(VanrikColor(0, 128, 255, 255));
    settle();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Zone 10: Lager|Zone 10"), QStringLiteral("Zone 11|Zone 11")}));
    const QImage swatch = rows->item(0)->icon().pixmap(rows->iconSize()).toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(0, 128, 255));

    // The legend's own menu, asked for over its rows, hides it.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), rows->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(rows->viewport(), &request);
    QAction* hide = f.canvas->findChild<QAction*>(QStringLiteral("DrawingCanvas_HideLegend"));
    ASSERT_NE(hide, nullptr);
    hide->trigger();
    settle();
    EXPECT_FALSE(f.svc<IDrawingCanvasSettings>()->ShowZoneLegend());
    EXPECT_FALSE(legend->isVisible());
}

TEST(DrawingCanvasTest, ZonesDrawnByCornersAndByShiftRectangleAreStoredWithTheirElements)
{
    CanvasFixture f;
    auto inside = f.placeSensor({150, 150});
    auto inRectangle = f.placeSensor({420, 320});
    auto outside = f.placeSensor({700, 500});
    settle();

    auto triangle = f.drawZone({{100, 100}, {300, 100}, {100, 300}});
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(f.model->InputState(), ViewInputState::Normal);
    const auto area = triangle->GetFirstZoneArea(f.floor().get());
    EXPECT_EQ(rounded(absoluteCorners(*area)), (QList<QPointF>{{100, 100}, {300, 100}, {100, 300}}));
    EXPECT_TRUE(inside->Zones().Contains(triangle));
    EXPECT_FALSE(outside->Zones().Contains(triangle));

    // Shift with one corner: the rectangle to the press, done at once.
    f.model->SetInputState(ViewInputState::AddingZone);
    f.clickCanvas({400, 300});
    ASSERT_TRUE(waitUntil([&] { return f.model->InputState() == ViewInputState::AddingZoneCorners; }));
    f.move(f.toDisplay({440, 330}), Qt::ShiftModifier);
    EXPECT_TRUE(f.canvas->RectanglePreview()->isVisible());
    EXPECT_EQ(f.canvas->RectanglePreview()->rect(), QRectF(400, 300, 40, 30));
    f.clickCanvas({440, 330}, Qt::ShiftModifier);
    EXPECT_EQ(f.model->InputState(), ViewInputState::Normal);
    EXPECT_FALSE(f.canvas->RectanglePreview()->isVisible());
    auto rectangle = f.svc<IVanrikSelectionService>()->SelectedZone();
    ASSERT_NE(rectangle, nullptr);
    auto rectArea = rectangle->GetFirstZoneArea(f.floor().get());
    QList<QPointF> relative;
    for (const QVector2D& p : rectArea->GetPoints())
        relative << p.toPointF();
    EXPECT_EQ(rounded(relative), (QList<QPointF>{{0, 0}, {40, 0}, {40, 30}, {0, 30}}));
    EXPECT_TRUE(inRectangle->Zones().Contains(rectangle));

    const QString triangleName = triangle->Name();
    const QString rectangleName = rectangle->Name();
    f.reopen();
    auto stored = f.zoneNamed(triangleName);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(rounded(absoluteCorners(*stored->GetFirstZoneArea(f.floor().get()))),
              (QList<QPointF>{{100, 100}, {300, 100}, {100, 300}}));
    ASSERT_NE(f.zoneNamed(rectangleName), nullptr);
    int listed = 0;
    for (const auto& element : f.svc<IElementRepository>()->GetList())
        listed += element->Zones().Contains(f.zoneNamed(triangleName)) ? 1 : 0;
    EXPECT_EQ(listed, 1);
}

TEST(DrawingCanvasTest, WhileCornersAreAddedTheFirstCornerIsDraggedUntilThePolygonCanClose)
{
    CanvasFixture f;
    auto zone = f.drawZone({{100, 100}, {300, 100}}, false);
    ASSERT_NE(zone, nullptr);
    const auto area = zone->GetFirstZoneArea(f.floor().get());
    // Two corners: a press on the first adds none on top of it, it drags it.
    f.clickCanvas({100, 100});
    EXPECT_EQ(f.model->InputState(), ViewInputState::AddingZoneCorners);
    EXPECT_EQ(area->StoragePoints().size(), 2);
    f.press(f.toDisplay({100, 100}));
    f.move(f.toDisplay({120, 110}));
    f.move(f.toDisplay({140, 120}));
    f.release(f.toDisplay({140, 120}));
    settle();
    EXPECT_EQ(f.model->InputState(), ViewInputState::AddingZoneCorners);
    EXPECT_EQ(rounded(absoluteCorners(*area)), (QList<QPointF>{{140, 120}, {300, 100}}));
    // Three corners: the same press closes the polygon.
    f.clickCanvas({200, 300});
    ASSERT_EQ(area->StoragePoints().size(), 3);
    f.clickCanvas({140, 120});
    EXPECT_EQ(f.model->InputState(), ViewInputState::Normal);
    EXPECT_EQ(rounded(absoluteCorners(*area)), (QList<QPointF>{{140, 120}, {300, 100}, {200, 300}}));
}

namespace {

// Sensors of the first type at the points, added in one run as a bulk edit does, without a turn of the event loop
// between them.
QCoro::Task<void> addSensors(CanvasFixture* f, std::vector<QPointF> points)
{
    auto type = f->svc<IElementTypeRepository>()->Sensortypes().toVector().front();
    auto create = f->svc<ICreateElementService>();
    auto elements = f->svc<IElementRepository>();
    const auto floor = f->floor();
    elements->BeginBulkWrite();
    for (const QPointF& p : points) {
        auto add = create->AddElement(QVector2D(p), type, floor);
        co_await std::move(add);
    }
    auto end = elements->EndBulkWrite();
    co_await std::move(end);
}

std::vector<QPointF> grid(const QRectF& area, int count)
{
    std::vector<QPointF> points;
    const int columns = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i)
        points.emplace_back(area.left() + area.width() * (i % columns) / columns,
                            area.top() + area.height() * (i / columns) / columns);
    return points;
}

} // namespace

// Thousands of elements added in one run reach the plan as one batch; the scene keeps the plan's rectangle rather
// than measure every item after each change, and the repaint of new symbols looks only at the symbols where it
// draws, so a batch costs the same on a crowded plan as on an empty one.
TEST(DrawingCanvasTest, ElementsAddedInOneRunReachThePlanAsOneBatchWhoseCostIgnoresTheSymbolsElsewhere)
{
    CanvasFixture f;
    NoBindingCanvas* scene = f.canvas->Scene();
    const QRectF planRect = scene->sceneRect();
    ASSERT_TRUE(planRect.contains(f.canvas->Paper()->rect()));
    QSignalSpy grown(scene, &QGraphicsScene::sceneRectChanged);
    auto* renderer = f.canvas->ElementRenderer();

    // Phase 1: 200 symbols on an empty plan, top left.
    const int batchesBefore = f.canvas->AdditionBatches();
    runSync(addSensors(&f, grid(QRectF(20, 20, 150, 150), 200)));
    settle();
    ASSERT_EQ(renderer->Controls().size(), 200u);
    EXPECT_LE(f.canvas->AdditionBatches() - batchesBefore, 2);
    PlanElementSymbolLayer* layer = renderer->Controls().front()->SymbolLayer();
    ASSERT_NE(layer, nullptr);

    // 2,000 more along the bottom.
    runSync(addSensors(&f, grid(QRectF(20, 400, 700, 150), 2000)));
    settle();
    ASSERT_EQ(renderer->Controls().size(), 2200u);

    // Phase 2: 200 more, top right: the repaint visits them and what lies where they are, not the floor's 2,200.
    const std::int64_t visitedBefore = layer->VisitedControls();
    const int repaintsBefore = f.model->RepaintCounter();
    const int batches = f.canvas->AdditionBatches();
    runSync(addSensors(&f, grid(QRectF(550, 20, 150, 150), 200)));
    settle();
    ASSERT_EQ(renderer->Controls().size(), 2400u);
    EXPECT_LE(f.canvas->AdditionBatches() - batches, 2);
    EXPECT_EQ(f.model->RepaintCounter(), repaintsBefore);
    EXPECT_LE(layer->VisitedControls() - visitedBefore, 3 * 200);

    EXPECT_EQ(grown.count(), 0);
    EXPECT_EQ(scene->sceneRect(), planRect);
}

// An actuator that many sensors trigger (a placement with default connections) changes their connections only:
// no symbol is laid out or painted again for it.
TEST(DrawingCanvasTest, ConnectionsOfManySensorsChangingRepaintNoSymbol)
{
    CanvasFixture f;
    runSync(addSensors(&f, grid(QRectF(20, 20, 700, 500), 300)));
    auto actortype = f.svc<IElementTypeRepository>()->Actortypes().toVector().front();
    auto actuator = std::dynamic_pointer_cast<Actor>(
        runSync(f.svc<ICreateElementService>()->AddElement(QVector2D(400, 560), actortype, f.floor())));
    ASSERT_NE(actuator, nullptr);
    settle();
    ASSERT_EQ(f.canvas->ElementRenderer()->Controls().size(), 301u);

    // Whatever its type connects by default goes first.
    const auto sensors = f.svc<IElementRepository>()->GetListOfSensors();
    for (const auto& sensor : sensors)
        sensor->RelatedElements().Clear();
    settle();

    QSignalSpy changed(f.canvas->Scene(), &QGraphicsScene::changed);
    for (const auto& sensor : sensors)
        sensor->AddRelatedElement(actuator);
    for (const auto& sensor : sensors)
        ASSERT_TRUE(sensor->RelatedElements().Contains(actuator));
    settle();
    int rects = 0;
    for (const auto& call : changed)
        rects += int(call.at(0).value<QList<QRectF>>().size());
    EXPECT_EQ(rects, 0);
}
