#include "data/service/EditorFixture.h"
#include "data/viewmodel/CanvasFakes.h"
#include "data/viewmodel/CanvasServices.h"

#include "data/model/Actor.h"
#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/viewmodel/canvas/DrawingCanvasVM.h"

#include <QCoreApplication>
#include <gtest/gtest.h>


using namespace vanrik;
using namespace vanrik::test;

namespace {

struct Canvas
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Plan.vanrik"))};
    std::shared_ptr<ScriptedBoxes> boxes = std::make_shared<ScriptedBoxes>();
    std::shared_ptr<ScriptedChooser> chooser = std::make_shared<ScriptedChooser>();
    std::shared_ptr<DrawingCanvasVM> vm;
    std::vector<QCoro::Task<bool>> pending;
    ScopedConnection veto;

    Canvas()
    {
        vm = std::make_shared<DrawingCanvasVM>(canvasServices(editor, boxes, chooser));
        vm->SetModel(editor.visual);
        // As the canvas wires it.
        veto = editor.visual->InputStateAboutToChange.connect([this](InputStateAboutToChangeEventArgs& e) {
            pending.push_back(vm->StateTransitionIsAllowed(e.OldState, e.NewState, e));
        });
    }

    // A zone being drawn on EG with the given number of corners, selected, in the corner mode.
    std::shared_ptr<Zone> drawing(int corners)
    {
        auto zone = runSync(editor.createZone->CreateZone(QVector2D(10, 10), editor.eg));
        QList<QVector2D> points;
        for (int i = 0; i < corners; ++i)
            points.append(QVector2D(float(i * 50), float((i % 2) * 40)));
        zone->GetFirstZoneArea(nullptr)->UpdatePoints(points);
        ProjectModel::settle();
        editor.selection->SetSelectedElement(zone);
        editor.visual->SetInputState(ViewInputState::AddingZone);
        editor.visual->SetInputState(ViewInputState::AddingZoneCorners);
        pending.clear();
        return zone;
    }

    std::shared_ptr<Sensor> sensor(QVector2D at = QVector2D(100, 100))
    {
        return std::dynamic_pointer_cast<Sensor>(editor.place(editor.smoke, at));
    }
    std::shared_ptr<Actor> actuator(QVector2D at = QVector2D(200, 100))
    {
        return std::dynamic_pointer_cast<Actor>(editor.place(editor.damper, at));
    }
    template <typename T>
    std::shared_ptr<T> child(const std::shared_ptr<T>& parent, const QString& state)
    {
        return std::dynamic_pointer_cast<T>(
            runSync(parent->AddChild(state, editor.model->elements.get(), editor.create.get())));
    }
};

} // namespace

TEST(DrawingCanvasVMVeto, LeavingTheCornerModeTable)
{
    struct Case
    {
        int corners;
        ViewInputState target;
        std::optional<MessageBoxResult> answer; // none: no question expected
        ViewInputState endsIn;
        bool zoneKept;
    };
    const Case cases[] = {
        {3, ViewInputState::Normal, std::nullopt, ViewInputState::Normal, true},
        {2, ViewInputState::ConnectingElements, std::nullopt, ViewInputState::ConnectingElements, true},
        {2, ViewInputState::Normal, MessageBoxResult::OK, ViewInputState::AddingZoneCorners, true},
        {2, ViewInputState::Normal, MessageBoxResult::Cancel, ViewInputState::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corners * 10 + int(c.target));
        Canvas t;
        auto zone = t.drawing(c.corners);
        if (c.answer)
            t.boxes->answers.push_back(*c.answer);
        t.editor.visual->SetInputState(c.target);
        for (auto& task : t.pending)
            runSync(std::move(task));
        EXPECT_EQ(t.boxes->shown.size(), c.answer ? 1 : 0);
        EXPECT_EQ(t.editor.visual->InputState(), c.endsIn);
        EXPECT_EQ(t.editor.model->zones->GetById(*zone->Id()) != nullptr, c.zoneKept);
        if (!c.zoneKept) {
            EXPECT_EQ(t.editor.selection->SelectedElement(), nullptr);
        }
    }
}

TEST(DrawingCanvasVMVeto, ARequestWhileTheQuestionIsOpenIsVetoedWithoutAsking)
{
    Canvas t;
    Gate gate;
    t.boxes->gate = &gate;
    t.drawing(2);
    t.boxes->answers.push_back(MessageBoxResult::OK);
    t.editor.visual->SetInputState(ViewInputState::Normal);
    t.editor.visual->SetInputState(ViewInputState::Normal);
    EXPECT_EQ(t.editor.visual->InputState(), ViewInputState::AddingZoneCorners);
    EXPECT_EQ(t.boxes->shown.size(), 1);
    ASSERT_EQ(t.pending.size(), 2u);
    EXPECT_FALSE(runSync(std::move(t.pending[1])));
    gate.release();
    EXPECT_FALSE(runSync(std::move(t.pending[0])));
    // Answered: the next request asks again.
    t.boxes->answers.push_back(MessageBoxResult::OK);
    t.editor.visual->SetInputState(ViewInputState::Normal);
    EXPECT_EQ(t.boxes->shown.size(), 2);
}

TEST(DrawingCanvasVMVeto, DeletingAnUnfinishedSecondAreaKeepsTheZone)
{
    Canvas t;
    auto zone = t.editor.square(QVector2D(300, 300));
    zone->AddNewZoneArea(t.editor.og, QVector2D(5, 5));
    ProjectModel::settle();
    t.editor.selection->SetSelectedElement(zone);
    t.editor.visual->SetInputState(ViewInputState::AddingZone);
    t.editor.visual->SetInputState(ViewInputState::AddingZoneCorners);
    t.boxes->answers.push_back(MessageBoxResult::Cancel);
    t.editor.visual->SetInputState(ViewInputState::Normal);
    for (auto& task : t.pending)
        runSync(std::move(task));
    EXPECT_EQ(t.editor.visual->InputState(), ViewInputState::Normal);
    ASSERT_NE(t.editor.model->zones->GetById(*zone->Id()), nullptr);
    EXPECT_TRUE(zone->IsOnFloor(t.editor.eg.get()));
    EXPECT_FALSE(zone->IsOnFloor(t.editor.og.get()));
}

TEST(DrawingCanvasVMModes, ConnectingHidesTheOthersOfTheKindAndReportsOnce)
{
    Canvas t;
    auto a = t.sensor();
    auto b = t.sensor(QVector2D(120, 100));
    auto x = t.actuator();
    t.editor.selection->SetSelectedElement(a);
    EXPECT_FALSE(runSync(t.vm->ProcessInputStateChanged(ViewInputState::Normal, ViewInputState::ConnectingElements, a)));
    EXPECT_EQ(t.vm->HiddenPlanElements(), (std::unordered_set<std::shared_ptr<PlanElement>>{b}));
    EXPECT_EQ(t.chooser->asked, 0);
    EXPECT_TRUE(runSync(t.vm->ProcessInputStateChanged(ViewInputState::ConnectingElements, ViewInputState::Normal, a)));
    EXPECT_TRUE(t.vm->HiddenPlanElements().empty());
    EXPECT_FALSE(runSync(t.vm->ProcessInputStateChanged(ViewInputState::Normal, ViewInputState::Normal, a)));

    runSync(t.vm->ProcessInputStateChanged(ViewInputState::Normal, ViewInputState::ConnectingElements, x));
    EXPECT_EQ(t.vm->HiddenPlanElements().size(), 0u); // the only actuator
}

TEST(DrawingCanvasVMModes, TheAlarmStateQuestionChoosesOrCancels)
{
    Canvas t;
    auto a = t.sensor();
    auto pre = t.child(a, QStringLiteral("Voralarm"));
    t.editor.selection->SetSelectedElement(a);

    t.chooser->answer = nullptr;
    t.editor.visual->SetInputState(ViewInputState::ConnectingElements);
    runSync(t.vm->ProcessInputStateChanged(ViewInputState::Normal, ViewInputState::ConnectingElements, a));
    EXPECT_EQ(t.chooser->asked, 1);
    EXPECT_EQ(t.editor.visual->InputState(), ViewInputState::Normal);

    t.chooser->answer = pre;
    runSync(t.vm->ProcessInputStateChanged(ViewInputState::Normal, ViewInputState::ConnectingElements, a));
    EXPECT_EQ(t.editor.selection->SelectedSubElement(), pre);
    // A chosen sub-element is not asked for again, and leaving the mode forgets it.
    runSync(t.vm->ProcessInputStateChanged(ViewInputState::Normal, ViewInputState::ConnectingElements, a));
    EXPECT_EQ(t.chooser->asked, 2);
    runSync(t.vm->ProcessInputStateChanged(ViewInputState::ConnectingElements, ViewInputState::Normal, a));
    EXPECT_EQ(t.editor.selection->SelectedSubElement(), nullptr);
}

TEST(DrawingCanvasVMDrops, AnUnknownTypeShowsTheMessageAndSelectsNothing)
{
    Canvas t;
    auto a = t.sensor();
    t.editor.selection->SetSelectedElement(a);
    const auto before = t.editor.model->elements->GetList().size();
    runSync(t.vm->DropElement(nullptr, QVector2D(50, 50), Guid::newGuid()));
    EXPECT_EQ(t.boxes->shown, QStringList{QStringLiteral("Dieses Element konnte nicht platziert werden.")});
    EXPECT_EQ(t.editor.model->elements->GetList().size(), before);
    EXPECT_EQ(t.editor.selection->SelectedElement(), a);

    // A known type is placed, selected and its kind shown.
    t.editor.canvas->SetShowActuatorsOnPlan(false);
    runSync(t.vm->DropElement(nullptr, QVector2D(50, 50), t.editor.damper->Identifier()));
    auto placed = std::dynamic_pointer_cast<Actor>(t.editor.selection->SelectedElement());
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->IsOnFloor(t.editor.eg.get()));
    EXPECT_TRUE(t.editor.canvas->ShowActuatorsOnPlan());
}

TEST(DrawingCanvasVMDrops, DrawerAndFlagToolDropsAndViewerMode)
{
    Canvas t;
    auto parked = runSync(t.editor.create->CreateElementInDrawer(t.editor.smoke->Identifier()));
    ASSERT_TRUE(parked->IsOnFloor(t.editor.model->floors->Drawer().get()));

    t.editor.model->projectInfo->SetInViewerMode(true);
    runSync(t.vm->DrawingCanvasDropAsync(QVariant::fromValue(DragFromDrawerArgs{parked, QVector2D(40, 40)})));
    runSync(t.vm->DrawingCanvasDropAsync(QVariant::fromValue(DragFromSidebarArgs{DragFromSidebarArgs::kPlanFlag, std::nullopt, QVector2D(60, 60)})));
    runSync(t.vm->DropElement(nullptr, QVector2D(50, 50), t.editor.damper->Identifier()));
    EXPECT_FALSE(parked->IsOnFloor(t.editor.eg.get()));
    EXPECT_TRUE(t.editor.model->flags->GetFlagsOnFloor(t.editor.eg.get()).empty());
    EXPECT_TRUE(t.editor.model->elements->GetElementsOnFloor(t.editor.eg.get()).empty());

    // A file opened read-only refuses them too.
    t.editor.model->projectInfo->SetInViewerMode(false);
    t.editor.model->projectInfo->SetFileIsReadOnly(true);
    runSync(t.vm->DrawingCanvasDropAsync(QVariant::fromValue(DragFromDrawerArgs{parked, QVector2D(40, 40)})));
    EXPECT_FALSE(parked->IsOnFloor(t.editor.eg.get()));

    t.editor.model->projectInfo->SetFileIsReadOnly(false);
    runSync(t.vm->DrawingCanvasDropAsync(QVariant::fromValue(DragFromDrawerArgs{parked, QVector2D(40, 40)})));
    EXPECT_TRUE(parked->IsOnFloor(t.editor.eg.get()));

    t.editor.visual->SetInputState(ViewInputState::ConnectingElements);
    runSync(t.vm->DrawingCanvasDropAsync(QVariant::fromValue(DragFromSidebarArgs{DragFromSidebarArgs::kPlanFlag, std::nullopt, QVector2D(60, 60)})));
    const auto flags = t.editor.model->flags->GetFlagsOnFloor(t.editor.eg.get());
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(t.editor.selection->SelectedElement(), flags[0]);
    EXPECT_EQ(t.editor.visual->InputState(), ViewInputState::Normal);
    ASSERT_EQ(t.editor.windows->requests.size(), 1u);
    EXPECT_EQ(t.editor.windows->requests[0].kind, QStringLiteral("flag"));

    // An in-app drop of a type that is gone does nothing, silently.
    runSync(t.vm->DrawingCanvasDropAsync(QVariant::fromValue(DragFromSidebarArgs{DragFromSidebarArgs::kElementType, Guid::newGuid(), QVector2D(60, 60)})));
    EXPECT_TRUE(t.boxes->shown.isEmpty());
}

TEST(DrawingCanvasVMEquality, WiredAlikeTable)
{
    Canvas t;
    auto s1 = t.sensor();
    auto s2 = t.sensor(QVector2D(110, 100));
    auto s3 = t.sensor(QVector2D(120, 100));
    auto a1 = t.actuator();
    auto a2 = t.actuator(QVector2D(210, 100));
    auto a3 = t.actuator(QVector2D(220, 100));
    // Placing may wire defaults; start from nothing.
    for (const auto& s : {s1, s2, s3})
        for (const auto& a : {a1, a2, a3})
            if (s->RelatedElements().Contains(a))
                s->ToggleRelatedElement(a);
    s1->ToggleRelatedElement(a1);
    s2->ToggleRelatedElement(a1);
    s3->ToggleRelatedElement(a1);
    s3->ToggleRelatedElement(a2);
    auto s1pre = t.child(s1, QStringLiteral("Voralarm"));
    auto s2pre = t.child(s2, QStringLiteral("Voralarm"));
    if (s1pre->RelatedElements().Contains(a3) != s2pre->RelatedElements().Contains(a3))
        FAIL() << "children start wired differently";
    const auto sensors = t.editor.model->elements->GetListOfSensors();

    struct Case
    {
        std::shared_ptr<PlanElement> element, selected;
        bool same;
    };
    const Case cases[] = {
        {s1, s1, false},                     // itself
        {s1, s2, true},                      // same actuators, children wired alike
        {s3, s1, false},                     // one more actuator
        {a1, s1, false},                     // mixed kinds
        {a2, a3, false},                     // triggered by s3 versus by nobody
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.vm->ShouldSetIsSameProperty(c.element, c.selected, sensors), c.same)
            << c.element->FullName().toStdString() << " / " << c.selected->FullName().toStdString();

    // A child alarm state wired differently breaks it.
    s1pre->ToggleRelatedElement(a2);
    EXPECT_FALSE(t.vm->ShouldSetIsSameProperty(s1, s2, sensors));
    // Actuators triggered by the same sensors are alike.
    s1pre->ToggleRelatedElement(a2);
    s3->ToggleRelatedElement(a2);
    s1->ToggleRelatedElement(a3);
    s2->ToggleRelatedElement(a3);
    s3->ToggleRelatedElement(a3);
    s1->ToggleRelatedElement(a2);
    s2->ToggleRelatedElement(a2);
    s3->ToggleRelatedElement(a2);
    EXPECT_TRUE(t.vm->ShouldSetIsSameProperty(a2, a3, sensors));
}

TEST(DrawingCanvasVMState, ZonesInNaturalOrderAndTheInsertPlanButton)
{
    Canvas t;
    auto z10 = t.editor.square(QVector2D(0, 0));
    z10->SetName(QStringLiteral("B10"));
    auto z2 = t.editor.square(QVector2D(200, 0));
    z2->SetName(QStringLiteral("B2"));
    t.vm->UpdateZones();
    ASSERT_EQ(t.vm->Zones().Count(), 2);
    EXPECT_EQ(t.vm->Zones()[0], z2);
    EXPECT_FALSE(t.vm->NoZones());

    EXPECT_TRUE(t.vm->ShowInsertPlanButton());
    t.editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(t.vm->ShowInsertPlanButton());
    EXPECT_FALSE(t.vm->NotInViewerMode());
}

TEST(DrawingCanvasVMState, OnlyTheCurrentModelIsFollowed)
{
    Canvas t;
    // Set again (the canvas may hand it over more than once): one refill per floor change, not one per setting.
    t.vm->SetModel(t.editor.visual);
    t.vm->SetModel(nullptr);
    t.vm->SetModel(t.editor.visual);
    int refills = 0;
    ScopedConnection c = t.vm->PropertyChanged.connect([&](const QString& name) {
        refills += name == QLatin1String(DrawingCanvasVM::ZonesProperty) ? 1 : 0;
    });
    t.editor.visual->SetSelectedFloor(t.editor.og);
    EXPECT_EQ(refills, 1);
}
