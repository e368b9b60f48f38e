#include "data/service/EditorFixture.h"

#include "data/model/PlanFlag.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/service/InfoBarDismissalService.h"
#include "utility/ManualContext.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The editor state alone, with the paper at 800 x 600 and no floors to change it.
struct BareModel
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Plan.vanrik"))};
    std::shared_ptr<ProjectInfo> info = std::make_shared<ProjectInfo>();
    VisualModel model{VisualModel::Services{.modelInitialization = editor.model->service, .projectInfo = info}};
};

void expectVector(const QVector2D& actual, const QVector2D& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3);
}

} // namespace

TEST(VisualModelState, AVetoedModeChangeRaisesOnlyTheFirstEvent)
{
    BareModel b;
    QStringList events;
    ScopedConnection c1 = b.model.InputStateAboutToChange.connect([&](InputStateAboutToChangeEventArgs& e) {
        events.append(QStringLiteral("about"));
        e.Cancel = e.NewState == ViewInputState::CombiningZones;
    });
    std::vector<QObject*> sources;
    ScopedConnection c2 = b.model.InputStateChanged.connect(
        [&](QObject* source, ViewInputState, ViewInputState) { sources.push_back(source); events.append(QStringLiteral("changed")); });
    ScopedConnection c3 = b.model.PropertyChanged.connect([&](const QString& n) {
        if (n == u"InputState")
            events.append(n);
    });

    b.model.SetInputState(ViewInputState::Normal);
    EXPECT_TRUE(events.isEmpty());
    b.model.SetInputState(ViewInputState::CombiningZones);
    EXPECT_EQ(events, QStringList{QStringLiteral("about")});
    EXPECT_EQ(b.model.InputState(), ViewInputState::Normal);

    events.clear();
    QObject asker;
    b.model.InputStateChangeSource = &asker;
    b.model.SetInputState(ViewInputState::ConnectingElements);
    b.model.SetInputState(ViewInputState::Normal);
    EXPECT_EQ(events, (QStringList{QStringLiteral("about"), QStringLiteral("changed"), QStringLiteral("InputState"),
                                   QStringLiteral("about"), QStringLiteral("changed"), QStringLiteral("InputState")}));
    EXPECT_EQ(sources, (std::vector<QObject*>{&asker, nullptr}));
}

TEST(VisualModelState, DrawingAZoneShowsTheZones)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Plan.vanrik")));
    editor.canvas->SetShowZonesOnPlan(false);
    editor.visual->SetInputState(ViewInputState::AddingZone);
    EXPECT_TRUE(editor.canvas->ShowZonesOnPlan());
}

TEST(VisualModelView, TheOffsetIsClampedSoThatPaperStaysInView)
{
    BareModel b;
    // Constructed while the scale was still 0.
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(-250, -100));
    b.model.SetScaleFactor(1);
    b.model.SetMainPlanSize(QVector2D(1000, 700));
    struct Case
    {
        QVector2D requested, stored;
    };
    const Case cases[] = {
        {QVector2D(-700, -700), QVector2D(-550, -500)},
        {QVector2D(900, 900), QVector2D(750, 600)},
        {QVector2D(10, 20), QVector2D(10, 20)},
        {QVector2D(-550, 600), QVector2D(-550, 600)},
    };
    for (const Case& c : cases) {
        b.model.SetDisplayOffset(c.requested);
        EXPECT_EQ(b.model.DisplayOffset(), c.stored);
    }
    // A smaller view re-clamps the offset it holds.
    b.model.SetMainPlanSize(QVector2D(500, 400));
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(-550, 300));
}

TEST(VisualModelView, MinimumScaleFitsThePaperAndNeverExceedsOneHalf)
{
    BareModel b;
    EXPECT_EQ(b.model.MinScaleFactor(), 1.0f);
    b.model.SetPaperCanvasSize(QVector2D(4000, 4000));
    b.model.SetMainPlanSize(QVector2D(1000, 500));
    EXPECT_EQ(b.model.MinScaleFactor(), 0.125f);
    b.model.SetMainPlanSize(QVector2D(9000, 9000));
    EXPECT_EQ(b.model.MinScaleFactor(), 0.5f);
}

TEST(VisualModelView, ZoomStepsTestTheirBoundBeforeTheStep)
{
    BareModel b;
    b.model.SetMainPlanSize(QVector2D(1000, 800));
    b.model.SetScaleFactor(3.79f);
    b.model.ZoomInCommand()->Execute(QVariant::fromValue(DISPLAY_CHANGE_REASON::KEYBOARD));
    EXPECT_NEAR(b.model.ScaleFactor(), 4.169f, 1e-4);
    EXPECT_EQ(b.model.LastDisplayChangedReason(), DISPLAY_CHANGE_REASON::KEYBOARD);
    b.model.ZoomInCommand()->Execute();
    EXPECT_NEAR(b.model.ScaleFactor(), 4.169f, 1e-4);
    EXPECT_EQ(b.model.LastDisplayChangedReason(), DISPLAY_CHANGE_REASON::NONE);

    b.model.SetScaleFactor(b.model.MinScaleFactor());
    const QVector2D before = b.model.DisplayOffset();
    b.model.ZoomOutCommand()->Execute(QVariant::fromValue(VisualModel::ZoomParameter{DISPLAY_CHANGE_REASON::MOUSE_ZOOM, QVector2D(1, 1)}));
    EXPECT_EQ(b.model.ScaleFactor(), b.model.MinScaleFactor());
    EXPECT_EQ(b.model.DisplayOffset(), before);
    EXPECT_EQ(b.model.LastDisplayChangedReason(), DISPLAY_CHANGE_REASON::MOUSE_ZOOM);
}

TEST(VisualModelView, ZoomKeepsTheCanvasPointUnderThePointer)
{
    BareModel b;
    b.model.SetMainPlanSize(QVector2D(1000, 800));
    b.model.SetScaleFactor(1);
    b.model.SetDisplayOffset(QVector2D(100, 50));
    const QVector2D pointer(400, 300);
    const QVector2D canvasBefore = (pointer - b.model.DisplayOffset()) / b.model.ScaleFactor();
    b.model.ZoomInCommand()->Execute(QVariant::fromValue(pointer));
    const QVector2D canvasAfter = (pointer - b.model.DisplayOffset()) / b.model.ScaleFactor();
    expectVector(canvasAfter, canvasBefore);
    EXPECT_NEAR(b.model.ScaleFactor(), 1.1f, 1e-6);
}

TEST(VisualModelView, MovesPanByFiftyAndStopAtTheBounds)
{
    BareModel b;
    b.model.SetScaleFactor(1);
    b.model.SetMainPlanSize(QVector2D(1000, 700));
    b.model.SetDisplayOffset(QVector2D(0, 0));
    b.model.MoveUpCommand()->Execute(QVariant::fromValue(DISPLAY_CHANGE_REASON::BUTTON));
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(0, 50));
    EXPECT_EQ(b.model.LastDisplayChangedReason(), DISPLAY_CHANGE_REASON::BUTTON);
    b.model.MoveRightCommand()->Execute();
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(-50, 50));
    EXPECT_EQ(b.model.LastDisplayChangedReason(), DISPLAY_CHANGE_REASON::NONE);
    b.model.SetDisplayOffset(QVector2D(750, 600));
    b.model.MoveLeftCommand()->Execute();
    b.model.MoveUpCommand()->Execute();
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(750, 600));
    // The sidebar hides: the plan keeps its place on the screen.
    b.model.SetDisplayOffset(QVector2D(300, 100));
    b.model.SetSidebarHidden(true);
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(78, 100));
    b.model.SetSidebarHidden(false);
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(300, 100));
}

TEST(VisualModelView, ResetViewCentresThePaperAtTheSmallestScale)
{
    BareModel b;
    b.model.SetMainPlanSize(QVector2D(1000, 500));
    b.model.ResetView();
    EXPECT_EQ(b.model.ScaleFactor(), 0.5f);
    EXPECT_EQ(b.model.DisplayOffset(), QVector2D(300, 100));
}

TEST(VisualModelFloors, UpAndDownStopAtTheEnds)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Plan.vanrik")));
    auto& visual = *editor.visual;
    const auto floors = editor.model->floors->AllFloors();
    ASSERT_EQ(floors.size(), 2);
    visual.SetSelectedFloor(floors[0]);
    visual.FloorUpCommand()->Execute();
    EXPECT_EQ(visual.SelectedFloor(), floors[0]);
    visual.FloorDownCommand()->Execute();
    EXPECT_EQ(visual.SelectedFloor(), floors[1]);
    visual.FloorDownCommand()->Execute();
    EXPECT_EQ(visual.SelectedFloor(), floors[1]);
    // A floor that is not in the list (the drawer): up selects the first.
    visual.SetSelectedFloor(editor.model->floors->Drawer());
    visual.FloorUpCommand()->Execute();
    EXPECT_EQ(visual.SelectedFloor(), floors[0]);
    EXPECT_THROW(visual.SetSelectedFloor(nullptr), ArgumentNullError);
}

TEST(VisualModelTitle, TheTitleInBothModes)
{
    BareModel b;
    QStringList changes;
    ScopedConnection c = b.model.PropertyChanged.connect([&](const QString& n) {
        if (n == u"WindowTitle")
            changes.append(b.model.WindowTitle());
    });
    EXPECT_EQ(b.model.WindowTitle(), u"Vanrik");
    b.model.SetProjectName(QStringLiteral("Haus A"));
    EXPECT_EQ(b.model.WindowTitle(), u"Vanrik - 'Haus A'");
    b.info->SetInViewerMode(true);
    EXPECT_EQ(b.model.WindowTitle(), u"vanrik [Schreibgeschützt] - 'Haus A'");
    EXPECT_EQ(changes, (QStringList{QStringLiteral("Vanrik - 'Haus A'"), QStringLiteral("vanrik [Schreibgeschützt] - 'Haus A'")}));
    b.model.SetProjectName(QString());
    EXPECT_EQ(b.model.WindowTitle(), u"vanrik [Schreibgeschützt]");
}

TEST(VisualModelSettings, SettingBackedPropertiesWriteOnlyChanges)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Plan.vanrik")));
    auto& visual = *editor.visual;
    QStringList raised;
    ScopedConnection c = visual.PropertyChanged.connect([&](const QString& n) { raised.append(n); });
    EXPECT_EQ(visual.FlyInRightMargin(), 200.0);
    EXPECT_EQ(visual.SidebarUserWidth(), 223.0);
    EXPECT_FALSE(visual.ShowNavigationButtons());
    visual.SetFlyInRightMargin(200.0);
    visual.SetShowNavigationButtons(false);
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_TRUE(editor.settings->values.empty());
    visual.SetSidebarUserWidth(300.0);
    visual.SetShowNavigationButtons(true);
    EXPECT_EQ(raised, (QStringList{QStringLiteral("SidebarUserWidth"), QStringLiteral("ShowNavigationButtons")}));
    EXPECT_EQ(visual.SidebarUserWidth(), 300.0);
    EXPECT_TRUE(visual.ShowNavigationButtons());

    editor.canvas->SetDisplayLabel(false);
    EXPECT_EQ(editor.settings->values.count(QStringLiteral("DisplayLabel")), 0u);
    editor.canvas->SetDisplayLabel(true);
    EXPECT_TRUE(editor.canvas->DisplayLabel());
}

TEST(VisualModelDelete, NothingIsDeletedInViewerModeAndZonesAreSoftDeleted)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Plan.vanrik")));
    auto& visual = *editor.visual;
    auto sensor = editor.place(editor.smoke, QVector2D(10, 10));
    auto zone = editor.square(QVector2D(100, 100));
    auto flag = runSync(editor.model->flags->AddNewFlag(QVector2D(5, 5), editor.eg));
    auto system = runSync(editor.model->tags->CreateSystem(QStringLiteral("Lüftung"), nullptr));

    editor.model->projectInfo->SetInViewerMode(true);
    runSync(visual.DeletePlanElementInternal(sensor));
    runSync(visual.DeleteZoneInternal(zone, false));
    runSync(visual.DeleteFlagInternal(flag));
    runSync(visual.DeleteSystemInternal(system));
    EXPECT_FALSE(visual.DeleteZoneCommand()->CanExecute(VisualModel::CommandParameter(zone)));
    EXPECT_TRUE(editor.model->elements->Contains(sensor.get()));
    EXPECT_EQ(editor.model->zones->GetList(nullptr).size(), 1);
    EXPECT_EQ(editor.model->flags->GetFlagsOnFloor(nullptr).size(), 1u);
    EXPECT_TRUE(editor.model->tags->GetTag(QStringLiteral("Lüftung")));

    editor.model->projectInfo->SetInViewerMode(false);
    std::vector<std::shared_ptr<Zone>> softDeleted;
    ScopedConnection c = visual.ShouldShowZoneSoftDeletedInfobar.connect(
        [&](const std::shared_ptr<Zone>& z) { softDeleted.push_back(z); });
    editor.selection->SetSelectedElement(zone);
    ASSERT_TRUE(visual.DeleteZoneCommand()->CanExecute(VisualModel::CommandParameter(zone)));
    visual.DeleteZoneCommand()->Execute(VisualModel::CommandParameter(zone));
    ProjectModel::settle();
    EXPECT_EQ(softDeleted, (std::vector<std::shared_ptr<Zone>>{zone}));
    EXPECT_EQ(editor.selection->SelectedElement(), nullptr);
    EXPECT_EQ(editor.model->zones->DeletedZones().size(), 1);
    EXPECT_THROW(visual.DeleteZoneCommand()->Execute(VisualModel::CommandParameter(sensor)), InvalidOperationError);
    EXPECT_FALSE(visual.DeletePlanElement()->CanExecute(VisualModel::CommandParameter(zone)));
    EXPECT_TRUE(visual.DeletePlanElement()->CanExecute(VisualModel::CommandParameter(sensor)));
}

TEST(VisualModelSelection, SelectionEventsAreRaisedAgainAndShowTheKindOnThePlan)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Plan.vanrik")));
    auto& visual = *editor.visual;
    QStringList raised;
    ScopedConnection c = visual.PropertyChanged.connect([&](const QString& n) { raised.append(n); });
    auto flag = runSync(editor.model->flags->AddNewFlag(QVector2D(5, 5), editor.eg));
    flag->setAllCommentsResolved(true);
    editor.canvas->SetShowFlagsOnPlan(false);
    editor.selection->SetSelectedElement(flag);
    EXPECT_TRUE(editor.canvas->ShowFlagsOnPlan());
    EXPECT_TRUE(editor.canvas->ShowResolvedFlagsOnPlan());
    EXPECT_TRUE(raised.contains(u"SelectedElement"));
    EXPECT_TRUE(raised.contains(u"SelectedPlanFlag"));
    EXPECT_TRUE(raised.contains(u"IsZoneSelected"));
    EXPECT_TRUE(raised.contains(u"IsEditablePlanElementSelected"));
    EXPECT_FALSE(raised.contains(u"IsPlanFlagSelected"));
}
