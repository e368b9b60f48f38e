#include "data/service/EditorFixture.h"

#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/service/InfoBarDismissalService.h"
#include "data/service/SystemHelperService.h"
#include "utility/ManualContext.h"
#include "utility/NotImplementedError.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct Focus : ::testing::Test
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Plan.vanrik"))};
    VisualModel& visual = *editor.visual;
};

} // namespace

TEST(SelectionServiceTest, AnnouncesChangesInOrderAndKeepsASubElementOfItsParent)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Plan.vanrik")));
    SelectionService selection;
    auto sensor = editor.place(editor.smoke, QVector2D(10, 10));
    auto child = runSync(sensor->AddChild(QStringLiteral("Voralarm"), editor.model->elements.get(), editor.create.get()));
    auto zone = editor.square(QVector2D(50, 50));
    QStringList raised;
    int changes = 0;
    ScopedConnection c1 = selection.PropertyChanged.connect([&](const QString& n) { raised.append(n); });
    ScopedConnection c2 = selection.SelectionChanged.connect(
        [&](const std::shared_ptr<ISelectable>&, const std::shared_ptr<ISelectable>&) { ++changes; });

    selection.SetSelectedElement(sensor);
    // The service's own handler hears "SelectedElement" first and announces the kinds before anyone else hears it.
    EXPECT_EQ(raised, (QStringList{QStringLiteral("IsZoneSelected"), QStringLiteral("IsSensorSelected"),
                                   QStringLiteral("IsActorSelected"), QStringLiteral("IsPlanElementSelected"),
                                   QStringLiteral("IsSystemSelected"), QStringLiteral("SelectedElement"),
                                   QStringLiteral("SelectedPlanElement"), QStringLiteral("SelectedZone"),
                                   QStringLiteral("SelectedSystem"), QStringLiteral("SelectedPlanFlag")}));
    EXPECT_TRUE(selection.IsSensorSelected());
    raised.clear();
    selection.SetSelectedElement(sensor);
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_EQ(changes, 1);

    selection.SetSelectedSubElement(child);
    selection.SetSelectedElement(sensor);
    EXPECT_EQ(selection.SelectedSubElement(), child);
    selection.SetSelectedElement(zone);
    EXPECT_EQ(selection.SelectedSubElement(), nullptr);
    EXPECT_TRUE(selection.IsZoneSelected());
    EXPECT_FALSE(selection.IsPlanElementSelected());
}

TEST_F(Focus, AJumpToAnotherFloorSwitchesScalesAndCentres)
{
    auto sensor = editor.place(editor.smoke, QVector2D(100, 50), editor.og);
    visual.SetSelectedFloor(editor.eg);
    visual.SetMainPlanSize(QVector2D(1000, 800));
    visual.SetPaperCanvasSize(QVector2D(4000, 4000));
    visual.SetScaleFactor(0.5f);
    runSync(editor.focus->FocusAndSelectElement(sensor));
    EXPECT_EQ(visual.SelectedFloor(), editor.og);
    EXPECT_EQ(visual.ScaleFactor(), 1.0f);
    EXPECT_EQ(visual.DisplayOffset(), QVector2D(400, 350));
    EXPECT_EQ(visual.LastDisplayChangedReason(), DISPLAY_CHANGE_REASON::CHANGE_FOCUS);
    EXPECT_EQ(editor.selection->SelectedElement(), sensor);

    visual.SetScaleFactor(2);
    runSync(editor.focus->FocusAndSelectElement(sensor));
    EXPECT_EQ(visual.DisplayOffset(), QVector2D(300, 300));
}

TEST_F(Focus, AnElementShownOnTheCurrentFloorKeepsIt)
{
    auto sensor = editor.place(editor.smoke, QVector2D(100, 50), editor.eg);
    sensor->SetPosition(editor.og, editor.og->ScreenToStorage(QVector2D(10, 10)), editor.model->zones.get());
    visual.SetSelectedFloor(editor.og);
    runSync(editor.focus->FocusAndSelectElement(sensor));
    EXPECT_EQ(visual.SelectedFloor(), editor.og);
}

TEST_F(Focus, ADrawerElementOpensTheDrawerAndLeavesTheView)
{
    auto parked = runSync(editor.create->CreateElementInDrawer(editor.smoke->Identifier()));
    const QVector2D offset = visual.DisplayOffset();
    const float scale = visual.ScaleFactor();
    int focusInList = 0;
    ScopedConnection c = editor.focus->FocusOnSelectedElement.connect([&] { ++focusInList; });
    runSync(editor.focus->FocusAndSelectElement(parked));
    EXPECT_TRUE(visual.ShowDrawer());
    EXPECT_EQ(focusInList, 1);
    EXPECT_EQ(visual.DisplayOffset(), offset);
    EXPECT_EQ(visual.ScaleFactor(), scale);
    EXPECT_EQ(visual.SelectedFloor(), editor.eg);
}

TEST_F(Focus, AZoneCommentSelectsCentresAndOpensTheCommentsTab)
{
    auto zone = editor.square(QVector2D(200, 100), 100, editor.og);
    auto note = editor.comment(QStringLiteral("Tür prüfen"), CommentType::Zone, *zone->Id(), zone);
    visual.SetMainPlanSize(QVector2D(1000, 800));
    visual.SetPaperCanvasSize(QVector2D(4000, 4000));
    visual.SetScaleFactor(1);
    runSync(editor.focus->FocusAndSelectElement(note));
    EXPECT_EQ(editor.selection->SelectedElement(), zone);
    EXPECT_EQ(visual.SelectedFloor(), editor.og);
    // The mean of the corners in canvas units: (250, 150).
    EXPECT_EQ(visual.DisplayOffset(), QVector2D(250, 250));
    ASSERT_EQ(editor.windows->requests.size(), 1u);
    EXPECT_EQ(editor.windows->requests[0].kind, u"zone");
    EXPECT_EQ(editor.windows->requests[0].tab, u"comments");
    EXPECT_EQ(editor.windows->requests[0].comment, note);
}

TEST_F(Focus, AnAreaWithoutCornersLeavesTheView)
{
    auto zone = editor.square(QVector2D(200, 100));
    zone->GetFirstZoneArea(nullptr)->UpdatePoints({});
    const QVector2D offset = visual.DisplayOffset();
    runSync(editor.focus->FocusAndSelectElement(zone));
    EXPECT_EQ(visual.DisplayOffset(), offset);
    EXPECT_EQ(editor.selection->SelectedElement(), zone);
}

TEST_F(Focus, AChildAlarmStateShowsItsMainElement)
{
    auto sensor = editor.place(editor.smoke, QVector2D(100, 50), editor.og);
    auto child = runSync(sensor->AddChild(QStringLiteral("Voralarm"), editor.model->elements.get(), editor.create.get()));
    runSync(editor.focus->FocusAndSelectElement(child));
    EXPECT_EQ(editor.selection->SelectedElement(), child);
    EXPECT_EQ(visual.SelectedFloor(), editor.og);
}

TEST_F(Focus, LocationsFloorsAndUnsupportedProperties)
{
    int marks = 0;
    ScopedConnection c = editor.focus->MarkingOfFocusPointNeeded.connect([&](const PlanLocation&) { ++marks; });
    visual.SetMainPlanSize(QVector2D(1000, 800));
    visual.SetPaperCanvasSize(QVector2D(4000, 4000));
    editor.focus->FocusOnLocation(PlanLocation(editor.og, QVector2D(100, 100), QVector2D()), true);
    EXPECT_EQ(visual.SelectedFloor(), editor.og);
    EXPECT_EQ(visual.DisplayOffset(), QVector2D(500 - 150, 400 - 150));
    EXPECT_EQ(marks, 1);
    editor.focus->FocusFloor(editor.model->floors->Drawer());
    EXPECT_TRUE(visual.ShowDrawer());
    EXPECT_THROW(runSync(editor.focus->OpenPropertiesWindows(editor.eg, std::nullopt, nullptr)), NotImplementedError);

    FocusService unset(editor.selection, editor.windows, editor.model->floors);
    EXPECT_THROW(runSync(unset.FocusAndSelectElement(nullptr)), InvalidOperationError);
}

TEST_F(Focus, TheSystemToggleAddsAndRemovesTheSelectedSystem)
{
    SystemHelperService helper(editor.selection);
    auto sensor = editor.place(editor.smoke, QVector2D(10, 10));
    auto system = runSync(editor.model->tags->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    helper.ToggleAddToSystem(sensor.get());
    EXPECT_EQ(sensor->MainSystem(), nullptr);
    editor.selection->SetSelectedElement(system);
    EXPECT_EQ(helper.AddToSystemCommandIcon(sensor.get()), u"AddSystems");
    helper.ToggleAddToSystem(sensor.get());
    EXPECT_EQ(sensor->MainSystem(), system);
    EXPECT_EQ(helper.AddToSystemCommandIcon(sensor.get()), u"RemoveSystems");
    helper.ToggleAddToSystem(sensor.get());
    EXPECT_EQ(sensor->MainSystem(), nullptr);
}

TEST_F(Focus, InfoBarsCloseOnTheSecondSelectionChangeAndAtOnceOnAFloorChange)
{
    auto a = editor.place(editor.smoke, QVector2D(10, 10));
    auto b = editor.place(editor.smoke, QVector2D(20, 20));
    InfoBarDismissalService service(editor.model->zones, editor.model->floors, editor.visual, editor.selection,
                                    editor.model->elements, std::make_shared<ManualContext>(true));
    int dismissed = 0;
    ScopedConnection c = service.DismissInfoBars.connect([&] { ++dismissed; });
    editor.selection->SetSelectedElement(a);
    EXPECT_EQ(dismissed, 0);
    editor.selection->SetSelectedElement(b);
    EXPECT_EQ(dismissed, 1);
    editor.selection->SetSelectedElement(a);
    EXPECT_EQ(dismissed, 1);
    visual.SetSelectedFloor(editor.og);
    EXPECT_EQ(dismissed, 2);
    service.Dispose();
    service.Dispose();
    visual.SetSelectedFloor(editor.eg);
    EXPECT_EQ(dismissed, 2);
    EXPECT_THROW(InfoBarDismissalService(editor.model->zones, nullptr, editor.visual, editor.selection,
                                         editor.model->elements, std::make_shared<ManualContext>(true)),
                 ArgumentNullError);
}
