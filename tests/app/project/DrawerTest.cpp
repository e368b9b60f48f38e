#include "app/canvas/CanvasFixture.h"

#include "app/project/Drawer.h"
#include "app/canvas/PlanElementControl.h"
#include "app/project/Sidebar.h"
#include "data/model/Sensortype.h"
#include "data/model/Actor.h"
#include "data/model/Sensor.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IFloorRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/service/ICreateElementService.h"
#include "data/service/IVanrikSelectionService.h"
#include "data/viewmodel/project/VisualModel.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A drawer shown under the canvas fixture's plan.
struct DrawerFixture
{
    CanvasFixture f;
    std::unique_ptr<Drawer> drawer;

    DrawerFixture()
    {
        f.model->SetShowDrawer(true);
        drawer = std::make_unique<Drawer>(f.scope.get(), f.model);
        drawer->resize(600, 96);
        drawer->show();
        settle();
    }

    std::shared_ptr<PlanElement> park(bool sensor)
    {
        auto types = f.svc<IElementTypeRepository>();
        std::shared_ptr<PlanElementType> type = sensor ? std::static_pointer_cast<PlanElementType>(types->Sensortypes().toVector().front())
                                                       : std::static_pointer_cast<PlanElementType>(types->Actortypes().toVector().front());
        auto element = runSync(f.svc<ICreateElementService>()->AddElement(QVector2D(10, 10), type, f.floor()));
        f.svc<IFloorRepository>()->MoveElementToDrawer(element, f.svc<IZoneRepository>().get());
        settle();
        return element;
    }

    // A left press and release on the element's tile, in the tile view's pixels.
    void pressTile(const std::shared_ptr<PlanElement>& element, Qt::KeyboardModifiers modifiers = {})
    {
        PlanElementControl* control = drawer->ControlFor(element);
        ASSERT_TRUE(control);
        QGraphicsView* view = drawer->TileView();
        const QPoint at = view->mapFromScene(control->sceneBoundingRect().center());
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, at);
        settle();
    }
};

} // namespace

TEST(DrawerTest, PressingAnActuatorTileTwiceInConnectModeConnectsAndDisconnects)
{
    DrawerFixture d;
    EXPECT_TRUE(d.drawer->EmptyHint()->isVisible());
    auto sensor = std::dynamic_pointer_cast<Sensor>(d.park(true));
    auto actuator = std::dynamic_pointer_cast<Actor>(d.park(false));
    EXPECT_FALSE(d.drawer->EmptyHint()->isVisible());
    d.f.svc<IVanrikSelectionService>()->SetSelectedElement(sensor);
    d.f.model->SetInputState(ViewInputState::ConnectingElements);

    // A new actuator may come connected by its type's defaults: each press flips the connection.
    const bool before = sensor->RelatedElements().Contains(actuator);
    d.pressTile(actuator);
    ASSERT_TRUE(waitUntil([&] { return sensor->RelatedElements().Contains(actuator) != before; }));
    d.pressTile(actuator);
    ASSERT_TRUE(waitUntil([&] { return sensor->RelatedElements().Contains(actuator) == before; }));
    EXPECT_EQ(d.f.svc<IVanrikSelectionService>()->SelectedElement(), sensor);
}

// A parked tile shows the "same as the selection" mark by the plan's own rule: a sensor wired as the selected one is
// marked, one wired otherwise is not, and the mark follows a change of the wiring.
TEST(DrawerTest, TilesWiredLikeTheSelectionShowTheSameMark)
{
    DrawerFixture d;
    auto alike = std::dynamic_pointer_cast<Sensor>(d.park(true));
    auto other = std::dynamic_pointer_cast<Sensor>(d.park(true));
    auto types = d.f.svc<IElementTypeRepository>();
    auto create = d.f.svc<ICreateElementService>();
    auto selected = std::dynamic_pointer_cast<Sensor>(
        runSync(create->AddElement(QVector2D(200, 200), types->Sensortypes().toVector().front(), d.f.floor())));
    auto actuator = runSync(create->AddElement(QVector2D(400, 200), types->Actortypes().toVector().front(), d.f.floor()));
    // New elements may come wired by their types' defaults: the test wires them itself.
    for (const auto& sensor : {alike, other, selected})
        for (const auto& related : sensor->RelatedElements().toVector())
            sensor->RemoveRelatedElement(related);
    alike->AddRelatedElement(actuator);
    selected->AddRelatedElement(actuator);
    const auto marked = [&](const std::shared_ptr<PlanElement>& e) { return d.drawer->ControlFor(e)->IsSameShown(); };

    d.f.svc<IVanrikSelectionService>()->SetSelectedElement(selected);
    ASSERT_TRUE(waitUntil([&] { return marked(alike); }));
    EXPECT_FALSE(marked(other));
    other->AddRelatedElement(actuator);
    ASSERT_TRUE(waitUntil([&] { return marked(other); }));
    alike->RemoveRelatedElement(actuator);
    ASSERT_TRUE(waitUntil([&] { return !marked(alike); }));
    EXPECT_TRUE(marked(other));
}

TEST(DrawerTest, ATileShowsTheCurrentAbbreviationOfItsType)
{
    DrawerFixture d;
    auto element = d.park(true);
    PlanElementControl* control = d.drawer->ControlFor(element);
    ASSERT_TRUE(control && control->parentItem());
    const auto abbreviation = [control] {
        for (QGraphicsItem* child : control->parentItem()->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child); text && text->data(0) == QStringLiteral("abbreviation"))
                return text->text();
        return QStringLiteral("(none)");
    };
    element->ElementType()->setAbbreviation(QStringLiteral("XRM"));
    EXPECT_EQ(abbreviation(), QStringLiteral("XRM"));
}

TEST(DrawerTest, ATileDraggedOntoThePlanIsPlacedThere)
{
    DrawerFixture d;
    auto element = d.park(true);
    d.drawer->DropTargetAt = [&d](const QPoint&) { return d.f.viewport(); };
    PlanElementControl* control = d.drawer->ControlFor(element);
    ASSERT_TRUE(control);
    QGraphicsView* view = d.drawer->TileView();
    const QPoint at = view->mapFromScene(control->sceneBoundingRect().center());
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(d.f.svc<IVanrikSelectionService>()->SelectedElement(), element);
    const QPoint global = d.f.viewport()->mapToGlobal(QPoint(300, 200));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->viewport()->mapFromGlobal(global));
    ASSERT_TRUE(waitUntil([&] { return element->IsOnFloor(d.f.floor().get()); }));
    const QVector2D expected = d.f.floor()->ScreenToStorage(QVector2D(300, 200));
    EXPECT_NEAR(element->GetPosition(d.f.floor().get()).x(), expected.x(), 0.5);
    EXPECT_NEAR(element->GetPosition(d.f.floor().get()).y(), expected.y(), 0.5);
    settle();
    EXPECT_FALSE(d.drawer->ControlFor(element));
}

TEST(DrawerTest, ASensorTypeDraggedFromTheSidebarOntoTheDrawerIsParkedSelectedAndStored)
{
    DrawerFixture d;
    auto type = std::make_shared<Sensortype>();
    type->setName(QStringLiteral("Wärmemelder Test"));
    type->setAddedToProject(true);
    runSync(d.f.svc<IElementTypeRepository>()->InsertSensorType(type));
    d.f.model->SetTabState(TabState::InsertSensor);
    auto sidebar = std::make_unique<Sidebar>(d.f.scope.get(), d.f.model);
    sidebar->show();
    settle();
    // Let go over a part of the drawer: its panel is the drop target.
    sidebar->DropTargetAt = [&d](const QPoint&) { return d.drawer->EmptyHint(); };
    QWidget* item = sidebar->TypeItem(type);
    ASSERT_TRUE(item);
    QTest::mousePress(item, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(40, 300));
    ASSERT_TRUE(waitUntil([&] { return d.drawer->ViewModel()->VMElementsInDrawer().Count() == 1; }));
    const auto element = d.drawer->ViewModel()->VMElementsInDrawer()[0]->Element();
    EXPECT_EQ(element->ElementType(), type);
    // Selected once its write has come back from the disk.
    EXPECT_TRUE(waitUntil([&] { return d.f.svc<IVanrikSelectionService>()->SelectedElement() == element; }));
    EXPECT_TRUE(d.drawer->ControlFor(element));

    sidebar.reset();
    d.drawer.reset();
    d.f.reopen();
    const auto drawerFloor = d.f.svc<IFloorRepository>()->Drawer();
    const auto parked = d.f.svc<IElementRepository>()->GetElementsOnFloor(drawerFloor.get());
    ASSERT_EQ(parked.size(), 1u);
    EXPECT_EQ(parked.front()->ElementType()->Name(), QStringLiteral("Wärmemelder Test"));
}

// The drawer slides open and shut with the window's ShowDrawer and ends in its state: open at its full height with
// the keyboard focus inside, shut hidden. Whoever shows a shut drawer leaves it shut, and a slide turned round
// midway ends in the state asked for last.
TEST(DrawerTest, TheDrawerSlidesToTheStateOfTheWindowAndEndsThere)
{
    CanvasFixture f;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* plan = new QWidget(&host);
    column->addWidget(plan, 1);
    auto* drawer = new Drawer(f.scope.get(), f.model, &host);
    column->addWidget(drawer);
    host.resize(600, 400);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    plan->setFocusPolicy(Qt::StrongFocus);
    plan->setFocus();
    EXPECT_EQ(drawer->VisualState(), QStringLiteral("Hidden"));
    EXPECT_FALSE(drawer->isVisible());
    drawer->show();
    EXPECT_FALSE(drawer->isVisible());

    f.model->SetShowDrawer(true);
    EXPECT_EQ(drawer->VisualState(), QStringLiteral("Showing"));
    EXPECT_TRUE(drawer->IsSliding());
    EXPECT_TRUE(drawer->isVisible());
    EXPECT_LT(drawer->height(), 96);
    ASSERT_TRUE(waitUntil([&] { return !drawer->IsSliding(); }));
    EXPECT_EQ(drawer->height(), 96);
    EXPECT_TRUE(drawer->isAncestorOf(QApplication::focusWidget()));

    f.model->SetShowDrawer(false);
    EXPECT_EQ(drawer->VisualState(), QStringLiteral("Hidden"));
    EXPECT_TRUE(drawer->IsSliding());
    EXPECT_TRUE(drawer->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !drawer->IsSliding(); }));
    EXPECT_FALSE(drawer->isVisible());
    EXPECT_EQ(drawer->height(), 0);

    f.model->SetShowDrawer(true);
    f.model->SetShowDrawer(false);
    f.model->SetShowDrawer(true);
    ASSERT_TRUE(waitUntil([&] { return !drawer->IsSliding(); }));
    EXPECT_EQ(drawer->VisualState(), QStringLiteral("Showing"));
    EXPECT_TRUE(drawer->isVisible());
    EXPECT_EQ(drawer->height(), 96);
    EXPECT_LT(plan->geometry().bottom(), drawer->geometry().top());
}
