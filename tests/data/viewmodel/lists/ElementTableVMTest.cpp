#include "data/model/Actor.h"
#include "data/model/Floor.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/service/EditorFixture.h"
#include "data/viewmodel/lists/PropertiesTableVM.h"
#include "data/viewmodel/lists/ZoneTableViewModel.h"
#include "common/TestSupport.h"
#include "utility/ManualRelayCommand.h"

#include <gtest/gtest.h>

namespace vanrik::test {
namespace {

QStringList numbers(PropertiesTableVM& vm)
{
    QStringList list;
    for (const auto& row : vm.Elements())
        list << row->Element()->Number().value_or(QStringLiteral("-"));
    return list;
}

// Type abbreviation and number of each row.
QStringList shortNames(PropertiesTableVM& vm)
{
    QStringList list;
    for (const auto& row : vm.Elements())
        list << row->Element()->ElementType()->Abbreviation().value_or(QString()) + u' '
                    + row->Element()->Number().value_or(QString());
    return list;
}

QStringList zoneNames(ZoneTableViewModel& vm)
{
    QStringList list;
    for (const auto& row : vm.Zones())
        list << row->GetZone()->Name();
    return list;
}

NText numberKey(const PlanElement& e)
{
    return e.Number();
}

// A project file with sensors and actuators placed on the plan.
struct TableFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Table.vanrik"))};

    std::shared_ptr<PlanElement> place(const std::shared_ptr<PlanElementType>& type, const QString& number)
    {
        auto e = editor.place(type, QVector2D(10, 10));
        e->setNumber(number);
        ProjectModel::settle();
        return e;
    }
    std::unique_ptr<PropertiesTableVM> make(std::optional<TableMode> mode)
    {
        auto vm = std::make_unique<PropertiesTableVM>(editor.model->elements, editor.model->tags);
        vm->setTableMode(mode);
        return vm;
    }
};

TEST(PropertiesTableVMTest, RowsFollowTheKindShownAndNewElementsJoinAtTheEnd)
{
    TableFixture f;
    f.place(f.editor.damper, QStringLiteral("3"));
    f.place(f.editor.smoke, QStringLiteral("1"));
    f.place(f.editor.damper, QStringLiteral("1"));
    auto vm = f.make(TableMode::Actuator);
    EXPECT_EQ(numbers(*vm), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));

    vm->SortList(numberKey, true);
    EXPECT_EQ(numbers(*vm), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // A sensor adds no row to the actuator table; an actuator is appended last whatever the sort.
    f.place(f.editor.smoke, QStringLiteral("0"));
    EXPECT_EQ(vm->Elements().Count(), 2);
    f.place(f.editor.damper, QStringLiteral("0"));
    EXPECT_EQ(numbers(*vm), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0")}));

    // Removing an element removes exactly its row.
    const auto three = vm->Elements()[1]->Element();
    runSync(f.editor.model->elements->DeleteElement(three));
    ProjectModel::settle();
    EXPECT_EQ(numbers(*vm), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));

    // The sensor table of the same project, and no sort key leaves the rows alone.
    vm->setTableMode(TableMode::Sensor);
    EXPECT_EQ(numbers(*vm), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_TRUE(std::dynamic_pointer_cast<Sensor>(vm->Elements()[0]->Element()));
    const auto before = vm->Elements().items();
    vm->SortList({}, true);
    EXPECT_EQ(vm->Elements().items(), before);
}

TEST(PropertiesTableVMTest, SameModeTwiceKeepsTheRowsAndNoModeShowsActuators)
{
    TableFixture f;
    f.place(f.editor.smoke, QStringLiteral("1"));
    f.place(f.editor.damper, QStringLiteral("2"));
    auto vm = f.make(std::nullopt);
    EXPECT_EQ(numbers(*vm), QStringList{QStringLiteral("2")});
    // With no mode a new element joins no table.
    f.place(f.editor.damper, QStringLiteral("3"));
    EXPECT_EQ(vm->Elements().Count(), 1);

    vm->setTableMode(TableMode::Sensor);
    const auto rows = vm->Elements().items();
    int notices = 0;
    ScopedConnection c = vm->Elements().CollectionChanged.connect([&](const auto&) { ++notices; });
    vm->setTableMode(TableMode::Sensor);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(vm->Elements().items(), rows);
    vm->setTableMode(TableMode::Actuator);
    EXPECT_GT(notices, 0);
    EXPECT_EQ(numbers(*vm), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

TEST(PropertiesTableVMTest, DescendingNumbersKeepEqualNumbersInAscendingFullNameOrder)
{
    TableFixture f;
    auto fan = actorType(QStringLiteral("ALA"));
    auto door = actorType(QStringLiteral("TFT"));
    runSync(f.editor.model->types->InsertActorType(fan, std::nullopt));
    runSync(f.editor.model->types->InsertActorType(door, std::nullopt));
    f.place(door, QStringLiteral("5"));
    f.place(f.editor.damper, QStringLiteral("5"));
    f.place(fan, QStringLiteral("7"));
    f.place(fan, QStringLiteral("5"));
    f.place(f.editor.damper, QStringLiteral("10"));
    auto vm = f.make(TableMode::Actuator);
    vm->SortList(numberKey, false);
    // Plain text order, not the natural order: "10" sorts before "5".
    EXPECT_EQ(shortNames(*vm), (QStringList{QStringLiteral("ALA 7"), QStringLiteral("ALA 5"), QStringLiteral("BSK 5"),
                                            QStringLiteral("TFT 5"), QStringLiteral("BSK 10")}));
    vm->SortList(numberKey, true);
    EXPECT_EQ(numbers(*vm).join(u','), QStringLiteral("10,5,5,5,7"));
}

TEST(PropertiesTableVMTest, MoveNoticeRestoresStoreOrder)
{
    TableFixture f;
    auto a = f.place(f.editor.damper, QStringLiteral("2"));
    auto b = f.place(f.editor.damper, QStringLiteral("1"));
    auto c = f.place(f.editor.damper, QStringLiteral("3"));
    auto store = std::make_shared<ObservableCollection<std::shared_ptr<PlanElement>>>(
        std::vector<std::shared_ptr<PlanElement>>{a, b, c});
    PropertiesTableVM::ElementList list(store, std::make_shared<std::recursive_mutex>());
    auto vm = f.make(TableMode::Actuator);
    int theListNotices = 0;
    ScopedConnection connection = vm->PropertyChanged.connect([&](const QString& name) {
        theListNotices += name == QLatin1String(PropertiesTableVM::TheListProperty);
    });
    vm->setTheList(&list);
    EXPECT_EQ(theListNotices, 1);
    EXPECT_EQ(numbers(*vm).join(u','), QStringLiteral("2,1,3"));
    vm->SortList(numberKey, true);
    ASSERT_EQ(numbers(*vm).join(u','), QStringLiteral("1,2,3"));
    // The store now holds b, c, a: the rows follow it and the sort is gone.
    store->Move(0, 2);
    EXPECT_EQ(numbers(*vm).join(u','), QStringLiteral("1,3,2"));
    // An add notice without items is refused.
    EXPECT_THROW(store->CollectionChanged.emit(CollectionChange<std::shared_ptr<PlanElement>>::add({})), ArgumentNullError);
}

TEST(PropertiesTableVMTest, BindableValuesWriteOnlyRealChangesIntoTheFile)
{
    TableFixture f;
    auto sensor = f.place(f.editor.smoke, QStringLiteral("1"));
    auto actuator = f.place(f.editor.damper, QStringLiteral("2"));
    auto vm = f.make(TableMode::Sensor);
    auto row = vm->Elements()[0];
    std::vector<std::pair<QString, int>> notices;
    ScopedConnection c = row->PropertyChanged.connect(
        [&](const QString& name) { notices.emplace_back(name, int(row->Element()->ConnectedBy())); });
    row->setBindableElementConnectBy(qint32(sensor->ConnectedBy()));
    EXPECT_TRUE(notices.empty());
    row->setBindableElementConnectBy(qint32(ConnectionType::GA));
    ASSERT_EQ(notices.size(), 1u);
    // The element holds the new value before the row tells.
    EXPECT_EQ(notices[0], std::make_pair(QStringLiteral("BindableElementConnectBy"), int(ConnectionType::GA)));
    row->setBindableElementConnectedByWiringTyp(qint32(WiringType::UEW2));
    row->setBindableElementDetectorType(qint32(DetectorType::RAS));
    EXPECT_EQ(row->BindableElementDetectorType(), qint32(DetectorType::RAS));

    // An actuator row has no detector type: it reads 0 and a write does nothing.
    TablePlanElementVM actuatorRow(actuator, vm.get());
    int actuatorNotices = 0;
    ScopedConnection d = actuatorRow.PropertyChanged.connect([&](const QString&) { ++actuatorNotices; });
    EXPECT_EQ(actuatorRow.BindableElementDetectorType(), 0);
    actuatorRow.setBindableElementDetectorType(qint32(DetectorType::RAS));
    EXPECT_EQ(actuatorNotices, 0);

    vm.reset();
    f.editor.open(false);
    auto reopened = f.make(TableMode::Sensor);
    ASSERT_EQ(reopened->Elements().Count(), 1);
    const auto stored = std::dynamic_pointer_cast<Sensor>(reopened->Elements()[0]->Element());
    EXPECT_EQ(stored->ConnectedBy(), ConnectionType::GA);
    EXPECT_EQ(stored->ConnectedByWiringTyp(), WiringType::UEW2);
    EXPECT_EQ(stored->DetectorType(), DetectorType::RAS);
}

TEST(PropertiesTableVMTest, SystemsAreRefilledInNameOrderWithoutTouchingRows)
{
    TableFixture f;
    auto sensor = f.place(f.editor.smoke, QStringLiteral("1"));
    auto b = runSync(f.editor.model->tags->CreateSystem(QStringLiteral("B-Anlage"), nullptr));
    auto vm = f.make(TableMode::Sensor);
    sensor->setMainSystem(b);
    ProjectModel::settle();
    runSync(f.editor.model->tags->CreateSystem(QStringLiteral("A-Anlage"), nullptr));
    QStringList names;
    for (const auto& s : vm->AllSystems())
        names << s->Name();
    // The new project's own system sorts in between by name too.
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], QStringLiteral("A-Anlage"));
    EXPECT_EQ(names[1], QStringLiteral("B-Anlage"));
    EXPECT_EQ(sensor->MainSystem(), b);
}

// A project file with zones on its two floors.
struct ZoneTableFixture
{
    QTemporaryDir dir;
    Editor editor{dir.filePath(QStringLiteral("Zones.vanrik"))};

    std::shared_ptr<Zone> zone(const QString& name, const std::shared_ptr<Floor>& floor, float x)
    {
        auto z = editor.square(QVector2D(x, 10), 50, floor);
        z->SetName(name);
        ProjectModel::settle();
        return z;
    }
};

TEST(ZoneTableViewModelTest, SortsByFloorNameAndDescriptionInCultureOrder)
{
    ZoneTableFixture f;
    const auto& high = f.editor.eg->SortIndex() > f.editor.og->SortIndex() ? f.editor.eg : f.editor.og;
    const auto& low = high == f.editor.eg ? f.editor.og : f.editor.eg;
    f.zone(QStringLiteral("Z2"), high, 10);
    f.zone(QStringLiteral("Z10"), low, 100);
    f.zone(QStringLiteral("Z3"), low, 200);
    // Lies first on the lower floor, then also on the higher one.
    auto both = f.zone(QStringLiteral("Z1"), low, 300);
    both->AddNewZoneArea(high, QVector2D(300, 10));
    ProjectModel::settle();

    ZoneTableViewModel vm(f.editor.model->zones, f.editor.model->projectInfo);
    EXPECT_EQ(zoneNames(vm).join(u','), QStringLiteral("Z1,Z10,Z2,Z3"));
    // The floor text names the higher floor first; the sort takes the first floor of the zone's map.
    EXPECT_EQ(vm.Zones()[0]->FloorDescription(), high->ShortName() + QStringLiteral(", ") + low->ShortName());

    vm.SortByColumn(QStringLiteral("Floor"), true);
    EXPECT_EQ(zoneNames(vm).join(u','), QStringLiteral("Z1,Z10,Z3,Z2"));
    vm.SortByColumn(QStringLiteral("Floor"), false);
    EXPECT_EQ(zoneNames(vm).join(u','), QStringLiteral("Z2,Z1,Z10,Z3"));

    vm.Zones()[0]->GetZone()->SetDescription(QStringLiteral("Keller"));
    vm.Zones()[3]->GetZone()->SetDescription(QStringLiteral("Dach"));
    vm.SortByColumn(QStringLiteral("Description"), true);
    EXPECT_EQ(zoneNames(vm).join(u','), QStringLiteral("Z1,Z10,Z3,Z2"));
    vm.SortByColumn(QString(), false);
    EXPECT_EQ(zoneNames(vm).join(u','), QStringLiteral("Z3,Z2,Z10,Z1"));
}

TEST(ZoneTableViewModelTest, RestoreFollowsDeletedZonesAndViewerMode)
{
    ZoneTableFixture f;
    auto a = f.zone(QStringLiteral("A"), f.editor.eg, 10);
    f.zone(QStringLiteral("B"), f.editor.eg, 100);
    ZoneTableViewModel vm(f.editor.model->zones, f.editor.model->projectInfo);
    vm.SortByColumn(QStringLiteral("Name"), false);
    const auto& restore = vm.RestoreLastDeletedZoneCommand();
    EXPECT_FALSE(restore->CanExecute());
    int refills = 0;
    ScopedConnection c = vm.RowsRefilled.connect([&] { ++refills; });

    runSync(f.editor.model->zones->SoftDeleteZone(a));
    ProjectModel::settle();
    EXPECT_EQ(zoneNames(vm), QStringList{QStringLiteral("B")});
    EXPECT_TRUE(vm.HasDeletedZones());
    EXPECT_TRUE(restore->CanExecute());
    EXPECT_GE(refills, 1);

    f.editor.model->projectInfo->SetInViewerMode(true);
    EXPECT_FALSE(restore->CanExecute());
    restore->Execute();
    ProjectModel::settle();
    EXPECT_EQ(zoneNames(vm), QStringList{QStringLiteral("B")});
    f.editor.model->projectInfo->SetInViewerMode(false);
    EXPECT_TRUE(restore->CanExecute());

    restore->Execute();
    ProjectModel::settle();
    // Back in name order, whatever sort was shown.
    EXPECT_EQ(zoneNames(vm), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(restore->CanExecute());
}

} // namespace
} // namespace vanrik::test
