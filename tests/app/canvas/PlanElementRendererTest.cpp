#include "app/canvas/PlanFixture.h"

#include "app/canvas/ConnectedAdorner.h"
#include "app/controls/VanrikDragger.h"
#include "data/model/VanrikSystem.h"
#include "data/viewmodel/project/DragFromCanvasArgs.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

void expectNear(const QVector2D& actual, const QVector2D& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.51) << actual.x() << "," << actual.y();
    EXPECT_NEAR(actual.y(), expected.y(), 0.51) << actual.x() << "," << actual.y();
}

} // namespace

TEST(PlanElementRendererGestures, AClickWritesNothingAndADragWritesItsEndOnceAsTheSameFloat)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(303.7f, 201.3f));
    const auto id = s->PlanElementId();
    plan.repaint();
    ProjectModel::settle();
    TableWrites writes(*plan.editor.model->db, "PlanElementLocation");
    int positionChanges = 0;
    ScopedConnection counting = s->PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(PlanElement::PositionsProperty))
            ++positionChanges;
    });
    const QVector2D placed = s->GetPosition(plan.editor.eg.get());

    // Press and release on one pixel, four times over: selected, not moved, nothing written.
    for (int i = 0; i < 4; ++i)
        plan.click(QVector2D(304, 201));
    ProjectModel::settle();
    EXPECT_EQ(plan.editor.selection->SelectedElement(), s);
    EXPECT_EQ(positionChanges, 0);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(bitsOf(s->GetPosition(plan.editor.eg.get())), bitsOf(placed));

    plan.drag(QVector2D(304, 201), QVector2D(404, 261));
    ProjectModel::settle();
    EXPECT_EQ(positionChanges, 1);
    EXPECT_EQ(writes.count(), 1);
    expectNear(plan.canvasPositionOf(s), QVector2D(403.7f, 261.3f));
    const QVector2D dropped = s->GetPosition(plan.editor.eg.get());

    counting.disconnect();
    plan.renderer.reset();
    plan.editor.open(false);
    auto reread = plan.editor.model->elements->GetElementById(id);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(bitsOf(reread->GetPosition(plan.editor.eg.get())), bitsOf(dropped));
    plan.renderer = std::make_unique<PlanElementRenderer>(plan.services);
}

TEST(PlanElementRendererGestures, ADragMovesTheElementStopsAtThePaperEdgeAndIsWrittenToTheFile)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(100, 100));
    const auto id = s->PlanElementId();
    plan.repaint();
    auto* control = plan.renderer->ControlFor(s);
    ASSERT_NE(control, nullptr);

    // Held 4 units right of the anchor: the anchor keeps that distance to the pointer.
    plan.press(QVector2D(104, 100));
    EXPECT_EQ(plan.editor.selection->SelectedElement(), s);
    plan.move(QVector2D(304, 200));
    expectNear(control->Position(), QVector2D(300, 200));
    plan.move(QVector2D(2000, 250));
    expectNear(control->Position(), QVector2D(796, 250));
    // Not stored before the release.
    expectNear(plan.canvasPositionOf(s), QVector2D(100, 100));
    plan.release(QVector2D(2000, 250));
    expectNear(plan.canvasPositionOf(s), QVector2D(796, 250));

    ProjectModel::settle();
    plan.renderer.reset();
    plan.editor.open(false);
    auto reread = plan.editor.model->elements->GetElementById(id);
    ASSERT_NE(reread, nullptr);
    expectNear(plan.canvasPositionOf(reread, plan.editor.eg), QVector2D(796, 250));
    plan.renderer = std::make_unique<PlanElementRenderer>(plan.services);
}

TEST(PlanElementRendererGestures, AClickSelectsAndKeepsThePositionAndViewerModeOnlySelects)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(100, 100));
    auto a = plan.actuator(QVector2D(300, 100));
    plan.repaint();

    plan.click(QVector2D(100, 100));
    EXPECT_EQ(plan.editor.selection->SelectedElement(), s);
    expectNear(plan.canvasPositionOf(s), QVector2D(100, 100));

    plan.editor.model->projectInfo->SetInViewerMode(true);
    plan.press(QVector2D(300, 100));
    plan.move(QVector2D(400, 300));
    plan.release(QVector2D(400, 300));
    EXPECT_EQ(plan.editor.selection->SelectedElement(), a);
    expectNear(plan.renderer->ControlFor(a)->Position(), QVector2D(300, 100));
    expectNear(plan.canvasPositionOf(a), QVector2D(300, 100));
}

TEST(PlanElementRendererGestures, AClickWhileConnectingTogglesTheConnection)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(100, 100));
    auto s2 = plan.sensor(QVector2D(150, 100));
    auto a = plan.actuator(QVector2D(300, 100));
    const bool before = s->RelatedElements().Contains(a);
    plan.repaint();
    plan.editor.selection->SetSelectedElement(s);
    plan.editor.visual->SetInputState(ViewInputState::ConnectingElements);

    plan.click(QVector2D(300, 100));
    EXPECT_EQ(s->RelatedElements().Contains(a), !before);
    // Another sensor: nothing happens, the selection stays.
    plan.click(QVector2D(150, 100));
    EXPECT_EQ(plan.editor.selection->SelectedElement(), s);
    EXPECT_EQ(plan.chooser->asked, 1);
    plan.click(QVector2D(300, 100));
    EXPECT_EQ(s->RelatedElements().Contains(a), before);
    // Viewer mode: the click connects nothing.
    plan.editor.model->projectInfo->SetInViewerMode(true);
    plan.click(QVector2D(300, 100));
    EXPECT_EQ(s->RelatedElements().Contains(a), before);
    plan.editor.model->projectInfo->SetInViewerMode(false);

    // Stored: a fresh read of the file sees the connection.
    plan.click(QVector2D(300, 100));
    ProjectModel::settle();
    const auto sid = s->PlanElementId();
    const auto aid = a->PlanElementId();
    plan.renderer.reset();
    plan.editor.open(false);
    auto rs = std::dynamic_pointer_cast<Sensor>(plan.editor.model->elements->GetElementById(sid));
    auto ra = std::dynamic_pointer_cast<Actor>(plan.editor.model->elements->GetElementById(aid));
    ASSERT_TRUE(rs && ra);
    EXPECT_EQ(rs->RelatedElements().Contains(ra), !before);
    plan.renderer = std::make_unique<PlanElementRenderer>(plan.services);
    (void)s2;
}

TEST(PlanElementRendererGestures, SystemModeAssignsAndControlKeepsTheMode)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(100, 100));
    auto a = plan.actuator(QVector2D(300, 100));
    auto system = runSync(plan.editor.model->tags->CreateSystem(QStringLiteral("BMA"), nullptr));
    plan.repaint();
    plan.editor.selection->SetSelectedElement(system);

    plan.editor.visual->SetInputState(ViewInputState::ConnectingToSystem);
    plan.click(QVector2D(100, 100), Qt::ControlModifier);
    EXPECT_EQ(s->MainSystem(), system);
    EXPECT_EQ(plan.editor.visual->InputState(), ViewInputState::ConnectingToSystem);
    plan.click(QVector2D(300, 100));
    EXPECT_EQ(a->MainSystem(), system);
    EXPECT_EQ(plan.editor.visual->InputState(), ViewInputState::Normal);

    // A second click takes it out again.
    plan.editor.visual->SetInputState(ViewInputState::ConnectingToSystem);
    plan.click(QVector2D(100, 100));
    EXPECT_EQ(s->MainSystem(), nullptr);

    // Viewer mode refuses the assignment.
    plan.editor.model->projectInfo->SetInViewerMode(true);
    plan.editor.visual->SetInputState(ViewInputState::ConnectingToSystem);
    plan.click(QVector2D(100, 100));
    EXPECT_EQ(s->MainSystem(), nullptr);
}

TEST(PlanElementRendererGestures, ADoubleClickAsksForTheProperties)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(100, 100));
    plan.repaint();
    QTest::mouseDClick(plan.view.viewport(), Qt::LeftButton, {}, plan.at(QVector2D(100, 100)));
    ASSERT_FALSE(plan.editor.windows->requests.empty());
    EXPECT_EQ(plan.editor.windows->requests.back().kind, QStringLiteral("element"));
    EXPECT_EQ(plan.editor.windows->requests.back().item, s);
}

TEST(PlanElementRendererGestures, ADropTargetThatTakesTheElementLeavesItsPosition)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(100, 100));
    plan.repaint();
    QWidget drawer;
    VanrikDragger::SetVanrikCanDrop(&drawer, true);
    std::shared_ptr<PlanElement> received;
    VanrikDragger::SetVanrikDropCommand(&drawer, [&](const QVariant& item, const QPoint&) {
        auto* args = item.value<DragFromCanvasArgs*>();
        ASSERT_NE(args, nullptr);
        received = args->Element;
        args->Handled = true;
    });
    plan.renderer->DropTargetAt = [&](const QPoint&) -> QWidget* { return &drawer; };

    plan.press(QVector2D(100, 100));
    plan.move(QVector2D(500, 500));
    plan.release(QVector2D(500, 500));
    EXPECT_EQ(received, s);
    expectNear(plan.canvasPositionOf(s), QVector2D(100, 100));
}

TEST(PlanElementRendererDisplay, SelectingASensorMarksItsActuatorsAndTheSwitchedOffKindIsNotPainted)
{
    Plan plan;
    auto s = plan.sensor(QVector2D(100, 100));
    auto twin = plan.sensor(QVector2D(150, 100));
    auto a = plan.actuator(QVector2D(300, 100));
    auto other = plan.actuator(QVector2D(400, 100));
    for (const auto& x : {s, twin})
        for (const auto& y : {a, other})
            if (x->RelatedElements().Contains(y))
                x->ToggleRelatedElement(y);
    s->ToggleRelatedElement(a);
    twin->ToggleRelatedElement(a);
    plan.repaint();

    plan.editor.selection->SetSelectedElement(s);
    plan.renderer->UpdateSelectionAdorner(nullptr, s);
    EXPECT_TRUE(plan.renderer->ControlFor(s)->IsSelected());
    EXPECT_EQ(plan.renderer->ControlFor(a)->GetConnectedAdorner()->Bubbles().Count(), 1);
    EXPECT_EQ(plan.renderer->ControlFor(other)->GetConnectedAdorner()->Bubbles().Count(), 0);
    EXPECT_TRUE(plan.renderer->ControlFor(twin)->IsSameShown());

    plan.editor.selection->SetSelectedElement(nullptr);
    plan.renderer->UpdateSelectionAdorner(s, nullptr);
    EXPECT_FALSE(plan.renderer->ControlFor(s)->IsSelected());
    EXPECT_EQ(plan.renderer->ControlFor(a)->GetConnectedAdorner()->Bubbles().Count(), 0);
    EXPECT_FALSE(plan.renderer->ControlFor(twin)->IsSameShown());

    // Sensors off: a repaint paints only actuators, and the marking pass does not search for sensors.
    plan.editor.canvas->SetShowSensorsOnPlan(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(plan.renderer->Controls().size(), 2u);
    auto misses = [&] {
        const auto entries = plan.editor.model->logger->entries();
        return std::count_if(entries.begin(), entries.end(),
                             [](const auto& e) { return e.message.contains(QStringLiteral("lookup cache miss")); });
    };
    const auto before = misses();
    plan.renderer->AdornRelatedElements(a);
    EXPECT_EQ(misses(), before);
    // The label switch changes the symbols in place.
    auto* kept = plan.renderer->ControlFor(a);
    plan.editor.canvas->SetDisplayLabel(true);
    EXPECT_EQ(plan.renderer->ControlFor(a), kept);
    EXPECT_TRUE(kept->ShowLabel());
}

TEST(PlanElementRendererDisplay, ANewSelectionMovesTheMarksFromTheOldPartnersToTheNew)
{
    Plan plan;
    auto s1 = plan.sensor(QVector2D(100, 100));
    auto s2 = plan.sensor(QVector2D(150, 100));
    auto twin = plan.sensor(QVector2D(200, 100));
    auto a1 = plan.actuator(QVector2D(300, 100));
    auto a2 = plan.actuator(QVector2D(400, 100));
    auto a3 = plan.actuator(QVector2D(500, 100));
    for (const auto& s : {s1, s2, twin})
        s->RelatedElements().Clear();
    s1->ToggleRelatedElement(a1);
    twin->ToggleRelatedElement(a1);
    s2->ToggleRelatedElement(a2);
    plan.repaint();
    std::shared_ptr<PlanElement> selected;
    const auto select = [&](const std::shared_ptr<PlanElement>& next) {
        plan.editor.selection->SetSelectedElement(next);
        plan.renderer->UpdateSelectionAdorner(selected, next);
        selected = next;
    };
    const auto bubbles = [&](const std::shared_ptr<PlanElement>& e) {
        return plan.renderer->ControlFor(e)->GetConnectedAdorner()->Bubbles().Count();
    };
    const auto same = [&](const std::shared_ptr<PlanElement>& e) { return plan.renderer->ControlFor(e)->IsSameShown(); };
    struct Expected
    {
        std::shared_ptr<PlanElement> selection;
        std::vector<int> bubbles; // s1, s2, twin, a1, a2, a3
        std::vector<bool> same;
    };
    const std::vector<std::shared_ptr<PlanElement>> all{s1, s2, twin, a1, a2, a3};
    const Expected steps[] = {
        {s1, {0, 0, 0, 1, 0, 0}, {false, false, true, false, false, false}},
        {s2, {0, 0, 0, 0, 1, 0}, {false, false, false, false, false, false}},
        {a1, {1, 0, 1, 0, 0, 0}, {false, false, false, false, false, false}},
        {twin, {0, 0, 0, 1, 0, 0}, {true, false, false, false, false, false}},
        {nullptr, {0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false}},
    };
    for (const auto& step : steps) {
        select(step.selection);
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(bubbles(all[i]), step.bubbles[i]) << "element " << i;
            EXPECT_EQ(same(all[i]), step.same[i]) << "element " << i;
        }
    }

    // A symbol painted with its mark loses it with the next selection like any other.
    select(s1);
    plan.repaint();
    ASSERT_TRUE(same(twin));
    select(s2);
    EXPECT_FALSE(same(twin));
    EXPECT_EQ(bubbles(a1), 0);
    EXPECT_EQ(bubbles(a2), 1);
}
