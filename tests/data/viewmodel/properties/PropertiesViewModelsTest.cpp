#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/viewmodel/properties/ElementPropertiesViewModel.h"
#include "data/service/EnumLabelOptions.h"
#include "data/viewmodel/checker/ErrorCheckingListViewState.h"
#include "data/viewmodel/properties/ManualZonesVM.h"
#include "data/viewmodel/properties/PlanFlagPropertiesViewModel.h"
#include "data/viewmodel/SidebarFixture.h"
#include "data/viewmodel/properties/SystemPropertiesViewModel.h"
#include "data/viewmodel/properties/VanrikSystemVM.h"
#include "data/viewmodel/properties/ZonePropertiesViewModel.h"
#include "common/TestSupport.h"
#include "utility/ManualRelayCommand.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vanrik::test {
namespace {

QString text(const NText& t)
{
    return t.value_or(QString());
}

// A project file with an element window's view model over its real repositories.
struct ElementWindowFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Element.vanrik"))};
    std::shared_ptr<ErrorCheckingListViewState> zen = std::make_shared<ErrorCheckingListViewState>(nullptr);

    std::shared_ptr<ElementPropertiesViewModel> make(const std::shared_ptr<PlanElement>& element)
    {
        ElementPropertiesViewModel::Services s;
        s.elements = editor.model->elements;
        s.tags = editor.model->tags;
        s.attachments = editor.attachments;
        s.selection = editor.selection;
        s.create = editor.create;
        s.projectInfo = editor.model->projectInfo;
        s.projects = editor.model->project;
        s.zenState = zen;
        auto vm = std::make_shared<ElementPropertiesViewModel>(std::move(s));
        vm->setElement(element);
        ProjectModel::settle();
        return vm;
    }
    QStringList childNames(const PlanElement& e) const
    {
        QStringList names;
        for (const auto& c : e.Children())
            names << text(c->AlarmState());
        return names;
    }
};

TEST(ElementPropertiesViewModelTest, SensorChildrenAreNamedAndColouredInOrder)
{
    ElementWindowFixture f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto vm = f.make(sensor);
    EXPECT_TRUE(vm->ShowAddPreAlarmButton());
    EXPECT_FALSE(vm->ShowFirstAbbreviationField());
    runSync(vm->AddPreAlarm());
    runSync(vm->AddPreAlarm());
    EXPECT_EQ(f.childNames(*sensor), (QStringList{QStringLiteral("Voralarm"), QStringLiteral("Alarm 2")}));
    const auto first = std::dynamic_pointer_cast<Sensor>(sensor->Children()[0]);
    const auto second = std::dynamic_pointer_cast<Sensor>(sensor->Children()[1]);
    EXPECT_EQ(first->AlarmStateColor(), VanrikColor(255, 255, 0, 255));
    EXPECT_EQ(second->AlarmStateColor(), VanrikColor(255, 140, 0, 255));
    EXPECT_TRUE(vm->ShowFirstAbbreviationField());
    // Both children are in the file.
    EXPECT_TRUE(first->PlanElementId().has_value());
    EXPECT_TRUE(second->PlanElementId().has_value());
}

TEST(ElementPropertiesViewModelTest, ActuatorStopsAtEightChildrenAndADoubleCallAddsOne)
{
    ElementWindowFixture f;
    auto actuator = f.editor.place(f.editor.damper, QVector2D(10, 10));
    auto vm = f.make(actuator);
    // A second call while the first is still adding (here from inside it, as the new child arrives) is refused.
    bool again = false;
    ScopedConnection reentry = actuator->Children().CollectionChanged.connect([&](const auto&) {
        if (again)
            return;
        again = true;
        runSync(vm->AddPreAlarm());
    });
    runSync(vm->AddPreAlarm());
    reentry.disconnect();
    ASSERT_TRUE(again);
    EXPECT_EQ(actuator->Children().Count(), 1);
    EXPECT_EQ(text(actuator->Children()[0]->AlarmState()), QStringLiteral("Alarmzustand"));
    while (actuator->Children().Count() < 7)
        runSync(vm->AddPreAlarm());
    EXPECT_TRUE(vm->ShowAddPreAlarmButton());
    runSync(vm->AddPreAlarm());
    EXPECT_EQ(text(actuator->Children()[7]->AlarmState()), QStringLiteral("Alarmzustand 8"));
    EXPECT_FALSE(vm->ShowAddPreAlarmButton());
    runSync(vm->AddPreAlarm());
    EXPECT_EQ(actuator->Children().Count(), 8);
}

TEST(ElementPropertiesViewModelTest, NewChildNeverRepeatsANameInUse)
{
    ElementWindowFixture f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto vm = f.make(sensor);
    for (int i = 0; i < 3; ++i)
        runSync(vm->AddPreAlarm());
    ASSERT_EQ(f.childNames(*sensor).join(u','), QStringLiteral("Voralarm,Alarm 2,Alarm 3"));
    runSync(vm->RemovePreAlarm(sensor->Children()[1]));
    ASSERT_EQ(f.childNames(*sensor).join(u','), QStringLiteral("Voralarm,Alarm 3"));
    runSync(vm->AddPreAlarm());
    EXPECT_EQ(f.childNames(*sensor).join(u','), QStringLiteral("Voralarm,Alarm 3,Alarm 4"));
}

TEST(ElementPropertiesViewModelTest, RemovingTheSelectedChildClearsTheSelectionAndViewerModeRemovesNothing)
{
    ElementWindowFixture f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto vm = f.make(sensor);
    runSync(vm->AddPreAlarm());
    runSync(vm->AddPreAlarm());
    auto child = sensor->Children()[0];
    f.editor.selection->SetSelectedElement(sensor);
    f.editor.selection->SetSelectedSubElement(child);
    runSync(vm->RemovePreAlarm(child));
    EXPECT_EQ(sensor->Children().Count(), 1);
    EXPECT_EQ(f.editor.selection->SelectedElement(), nullptr);

    f.editor.model->projectInfo->SetInViewerMode(true);
    auto viewer = f.make(sensor);
    viewer->setReadOnly(true);
    runSync(viewer->RemovePreAlarm(sensor->Children()[0]));
    EXPECT_EQ(sensor->Children().Count(), 1);
}

TEST(ElementPropertiesViewModelTest, MarkAsTwoSensorRequirement)
{
    ElementWindowFixture f;
    auto sensor = std::dynamic_pointer_cast<Sensor>(f.editor.place(f.editor.smoke, QVector2D(10, 10)));
    const struct
    {
        NText before;
        QString after;
    } cases[] = {
        {QString(), QStringLiteral("2-Melderabhängigkeit")},
        {std::nullopt, QStringLiteral("2-Melderabhängigkeit")},
        {QStringLiteral("Sprinkler"), QStringLiteral("2-Melderabhängigkeit | Sprinkler")},
        {QStringLiteral("2-Melderabhängigkeit | Sprinkler"), QStringLiteral("2-Melderabhängigkeit | Sprinkler")},
    };
    for (const auto& c : cases) {
        sensor->setSpecialVerificationProperties(c.before);
        sensor->MarkAsTwoSensorRequirement();
        EXPECT_EQ(text(sensor->SpecialVerificationProperties()), c.after) << text(c.before).toStdString();
    }
}

TEST(ElementPropertiesViewModelTest, ViewerModeHidesTheEditingShortcutsAndTheSuggestionFollowsTheLocation)
{
    ElementWindowFixture f;
    auto neighbour = f.editor.place(f.editor.smoke, QVector2D(40, 40));
    neighbour->setLocationInRoom(QStringLiteral("Flur"));
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto vm = f.make(sensor);
    ASSERT_EQ(vm->ClosestElementWithLocation(), neighbour);
    EXPECT_TRUE(vm->ShowAddPreAlarmButton());
    EXPECT_TRUE(vm->Show2SensorShortcut());
    EXPECT_TRUE(vm->ShowLocationSuggestion());

    QStringList raised;
    ScopedConnection c = vm->PropertyChanged.connect([&raised](const QString& n) { raised << n; });
    sensor->setLocationInRoom(QStringLiteral("Büro"));
    EXPECT_TRUE(raised.contains(QLatin1String(ElementPropertiesViewModel::ShowLocationSuggestionProperty)));
    EXPECT_FALSE(vm->ShowLocationSuggestion());
    sensor->setLocationInRoom(std::nullopt);
    EXPECT_TRUE(vm->ShowLocationSuggestion());

    vm->setReadOnly(true);
    EXPECT_FALSE(vm->ShowAddPreAlarmButton());
    EXPECT_FALSE(vm->Show2SensorShortcut());
    EXPECT_FALSE(vm->ShowLocationSuggestion());
}

TEST(ElementPropertiesViewModelTest, EnumFieldsWriteOnlyRealChangesAndTheDetectorTypeOnlyForSensors)
{
    ElementWindowFixture f;
    auto actuator = f.editor.place(f.editor.damper, QVector2D(10, 10));
    auto vm = f.make(actuator);
    int raised = 0;
    ScopedConnection c = vm->PropertyChanged.connect([&raised](const QString& n) {
        if (n == QLatin1String(ElementPropertiesViewModel::BindableElementConnectByProperty))
            ++raised;
    });
    vm->setBindableElementConnectBy(int(ConnectionType::KOPPLER));
    EXPECT_EQ(actuator->ConnectedBy(), ConnectionType::KOPPLER);
    EXPECT_TRUE(actuator->HasKoppler());
    const int afterOne = raised;
    vm->setBindableElementConnectBy(int(ConnectionType::KOPPLER));
    EXPECT_EQ(raised, afterOne);
    vm->setBindableElementDetectorType(3);
    EXPECT_EQ(vm->BindableElementDetectorType(), 0);
}

TEST(ElementPropertiesViewModelTest, CreatingASystemRefillsTheListAndKeepsTheElementsSystemInTheFile)
{
    ElementWindowFixture f;
    auto sensor = f.editor.place(f.editor.smoke, QVector2D(10, 10));
    auto mine = runSync(f.editor.model->tags->CreateSystem(QStringLiteral("Lüftung"), nullptr));
    auto vm = f.make(sensor);
    sensor->setMainSystem(mine);
    ProjectModel::settle();
    const int before = vm->AllSystems().Count();
    runSync(f.editor.model->tags->CreateSystem(QStringLiteral("Aufzug"), nullptr));
    ProjectModel::settle();
    EXPECT_EQ(vm->AllSystems().Count(), before + 1);
    EXPECT_TRUE(vm->AllSystems().Contains(mine));
    EXPECT_EQ(sensor->MainSystem(), mine);

    const auto id = sensor->PlanElementId();
    vm.reset();
    f.editor.open(false);
    auto reopened = f.editor.model->elements->GetElementById(id);
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened->MainSystem());
    EXPECT_EQ(reopened->MainSystem()->Name(), QStringLiteral("Lüftung"));
}

TEST(EnumLabelOptionsTest, ListsInTheirOrderAndBuiltOnce)
{
    const auto& connections = EnumLabelOptions::ConnectionTypes();
    ASSERT_EQ(connections.size(), 3);
    EXPECT_EQ(connections[0].Key, 0);
    EXPECT_EQ(connections[1].Key, 2);
    EXPECT_EQ(connections[2].Key, 1);
    EXPECT_TRUE(EnumLabelOptions::PositionsInRoom().front().Value.isEmpty());
    EXPECT_TRUE(EnumLabelOptions::WiringTypes().front().Value.isEmpty());
    EXPECT_EQ(EnumLabelOptions::DetectorTypes().size(), 6);
    EXPECT_FALSE(EnumLabelOptions::DetectorTypes().front().Value.isEmpty());
    EXPECT_EQ(&EnumLabelOptions::WiringTypes(), &EnumLabelOptions::WiringTypes());
}

TEST(ManualZonesVMTest, ZonesInNaturalOrderEditableOnlyWithOverrideInAWritableProject)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Zones.vanrik")));
    auto z2 = editor.square(QVector2D(0, 0));
    z2->SetName(QStringLiteral("Z2"));
    auto z10 = editor.square(QVector2D(300, 0));
    z10->SetName(QStringLiteral("Z10"));
    auto z1 = editor.square(QVector2D(600, 0));
    z1->SetName(QStringLiteral("Z1"));
    auto sensor = editor.place(editor.smoke, QVector2D(50, 50));
    ProjectModel::settle();
    ASSERT_TRUE(sensor->Zones().Contains(z2));

    ManualZonesVM vm(editor.model->zones, editor.model->projectInfo);
    vm.setTargetElement(sensor);
    QStringList names;
    for (const auto& e : vm.Entries())
        names << e->Zone()->Name();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z10")}));
    EXPECT_FALSE(vm.Entries()[0]->ProjectHasMoreThanOneFloor());
    EXPECT_TRUE(vm.Entries()[1]->IsConnected());
    for (const auto& e : vm.Entries())
        EXPECT_FALSE(e->ShouldBeEnabled());

    sensor->setZonesManualOverride(true);
    for (const auto& e : vm.Entries())
        EXPECT_TRUE(e->ShouldBeEnabled());
    vm.Entries()[0]->setIsConnected(true);
    vm.Entries()[0]->setIsConnected(true);
    EXPECT_EQ(sensor->Zones().Count(), 2);
    vm.Entries()[1]->setIsConnected(false);
    EXPECT_FALSE(sensor->Zones().Contains(z2));

    editor.model->projectInfo->SetInViewerMode(true);
    vm.UpdateZones();
    for (const auto& e : vm.Entries())
        EXPECT_FALSE(e->ShouldBeEnabled());
    vm.Dispose();
}

// The system window's view model over the sidebar of a real project, with the merge timer driven by hand.
struct SystemWindowFixture : SidebarFixture
{
    std::shared_ptr<SystemPropertiesViewModel> make(const std::shared_ptr<VanrikSystem>& system)
    {
        auto vm = std::make_shared<SystemPropertiesViewModel>(editor.attachments, this->vm, editor.model->delay);
        vm->setSystem(system);
        return vm;
    }
    void advance(std::chrono::milliseconds by)
    {
        editor.model->delay->advance(by);
        ProjectModel::settle();
    }
};

TEST(SystemPropertiesViewModelTest, NameChangesCloserThanTheMergeIntervalAreOneStep)
{
    SystemWindowFixture f;
    auto system = f.system(QStringLiteral("Lüftung"));
    auto w = f.make(system);
    ASSERT_TRUE(w->SystemVM());
    system->setEditedName(QStringLiteral("L"));
    f.advance(100ms);
    system->setEditedName(QStringLiteral("Lü"));
    f.advance(100ms);
    system->setEditedName(QStringLiteral("Lüf"));
    EXPECT_FALSE(w->CanUndo());
    f.advance(500ms);
    EXPECT_EQ(w->UndoManager().UndoCount(), 1u);
    EXPECT_TRUE(w->UndoCommand()->IsEnabled());
    w->UndoCommand()->Execute();
    EXPECT_EQ(system->EditedName(), QStringLiteral("Lüftung"));
    w->RedoCommand()->Execute();
    EXPECT_EQ(system->EditedName(), QStringLiteral("Lüf"));
}

TEST(SystemPropertiesViewModelTest, ARenameInTheSidebarEmptiesTheHistory)
{
    SystemWindowFixture f;
    auto system = f.system(QStringLiteral("Lüftung"));
    auto w = f.make(system);
    w->SystemVM()->setIsSubSystemChecked(true);
    ASSERT_TRUE(w->CanUndo());
    system->setEditedName(QStringLiteral("Lüftung Nord"));
    w->SystemVM()->setIsSubSystemChecked(false);
    w->SystemVM()->SaveOrRevertEditingState();
    ProjectModel::settle();
    EXPECT_EQ(system->Name(), QStringLiteral("Lüftung Nord"));
    EXPECT_FALSE(w->CanUndo());
    EXPECT_FALSE(w->CanRedo());
}

TEST(SystemPropertiesViewModelTest, UndoReachesTheFileAfterTheSidebarRebuiltItsRows)
{
    SystemWindowFixture f;
    auto first = f.category(QStringLiteral("Klappen"), 1);
    auto second = f.category(QStringLiteral("Türen"), 2);
    auto system = f.system(QStringLiteral("Lüftung"));
    system->setCategory(first);
    ProjectModel::settle();
    auto w = f.make(system);
    auto oldRow = w->SystemVM();
    oldRow->setCategory(second);
    ProjectModel::settle();
    ASSERT_EQ(w->UndoManager().UndoCount(), 1u);

    // Another system: the sidebar replaces every row.
    f.system(QStringLiteral("Aufzug"));
    ProjectModel::settle();
    ASSERT_TRUE(w->SystemVM());
    EXPECT_NE(w->SystemVM(), oldRow);
    EXPECT_EQ(w->UndoManager().UndoCount(), 1u);

    w->UndoCommand()->Execute();
    ProjectModel::settle();
    EXPECT_EQ(system->Category(), first);
    // New edits on the new row are recorded.
    w->SystemVM()->setCategory(second);
    EXPECT_EQ(w->UndoManager().UndoCount(), 1u);
    EXPECT_TRUE(w->CanRedo() == false);

    const auto id = system->SystemId();
    w->UndoCommand()->Execute();
    ProjectModel::settle();
    w.reset();
    f.vm.reset();
    f.editor.open(false);
    std::shared_ptr<VanrikSystem> reopened;
    for (const auto& tag : f.editor.model->tags->GetTags())
        if (auto s = std::dynamic_pointer_cast<VanrikSystem>(tag); s && s->SystemId() == id)
            reopened = s;
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened->Category());
    EXPECT_EQ(reopened->Category()->Name(), QStringLiteral("Klappen"));
}

TEST(SystemPropertiesViewModelTest, NavigationTabNames)
{
    EXPECT_EQ(SystemPropertiesViewModel::TabIndexOf(QStringLiteral("comments")), 1);
    EXPECT_EQ(SystemPropertiesViewModel::TabIndexOf(QStringLiteral("images")), 2);
    EXPECT_EQ(SystemPropertiesViewModel::TabIndexOf(QStringLiteral("Comments")), 0);
    EXPECT_EQ(SystemPropertiesViewModel::TabIndexOf(QStringLiteral("other")), 0);
}

TEST(ZoneAndFlagPropertiesViewModelTest, PrimaryImageFlagsFollowTheObject)
{
    QTemporaryDir dir;
    Editor editor(dir.filePath(QStringLiteral("Zone.vanrik")));
    auto zone = editor.square(QVector2D(0, 0));
    ZonePropertiesViewModel zvm(editor.model->projectInfo, editor.attachments);
    zvm.setZone(zone);
    ProjectModel::settle();
    EXPECT_FALSE(zvm.ShouldShowZonePrimaryImage());
    EXPECT_TRUE(zvm.ShowInspectionbookPreview());
    editor.model->projectInfo->SetInQuilletMode(true);
    EXPECT_FALSE(zvm.ShowInspectionbookPreview());
    zvm.Dispose();

    PlanFlagPropertiesViewModel fvm(editor.attachments);
    auto flag = std::make_shared<PlanFlag>();
    fvm.setFlag(flag);
    ProjectModel::settle();
    EXPECT_FALSE(fvm.ShouldShowPlanFlagPrimaryImage());
    int raised = 0;
    ScopedConnection c = fvm.PropertyChanged.connect([&raised](const QString& n) {
        if (n == QLatin1String(PlanFlagPropertiesViewModel::ShouldShowPlanFlagPrimaryImageProperty))
            ++raised;
    });
    flag->setPrimaryImage(std::make_shared<VanrikImage>(QByteArray("x")));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(fvm.ShouldShowPlanFlagPrimaryImage());
    fvm.Dispose();
}

} // namespace
} // namespace vanrik::test
