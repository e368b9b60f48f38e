#include "data/model/ElementModelTestSupport.h"
#include "data/service/ProjectModelFixture.h"
#include "data/viewmodel/projectproperties/ShareableOverviewVM.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct CardFixture
{
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("p.vanrik"))};
    std::shared_ptr<Floor> floor;
    std::shared_ptr<ShareableOverviewVM> vm;

    CardFixture()
    {
        model.initialize(true);
        floor = model.restore(true);
        ShareableOverviewVM::Sources s;
        s.floors = model.floors;
        s.elements = model.elements;
        s.zones = model.zones;
        s.tags = model.tags;
        s.project = model.project;
        s.database = model.db;
        vm = ShareableOverviewVM::Create(std::move(s));
    }
    template <typename Element, typename Type>
    std::shared_ptr<Element> place(const std::shared_ptr<Type>& type)
    {
        auto element = std::make_shared<Element>(type);
        element->SetPosition(floor, QVector2D(1, 1), model.zones.get());
        runSync(model.elements->AddElement(element, true, true));
        return element;
    }
};

} // namespace

TEST(ShareableOverviewVMTest, AddressesOnOneLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Weg 1\r\nBern", "Weg 1 \u2022 Bern"}, {"Weg 1\rBern", "Weg 1 \u2022 Bern"},
        {"Weg 1\nBern\n3000", "Weg 1 \u2022 Bern \u2022 3000"}, {"Weg 1", "Weg 1"}};
    for (const auto& [address, line] : cases)
        EXPECT_EQ(ShareableOverviewVM::OneLine(QString::fromUtf8(address)), QString::fromUtf8(line)) << address;
}

TEST(ShareableOverviewVMTest, FiguresFollowTheProjectAndDecideTheTiles)
{
    CardFixture f;
    auto& vm = *f.vm;
    // One floor plan; schemas and the drawer do not count.
    EXPECT_EQ(vm.NumberOfFloors(), 1);
    EXPECT_TRUE(vm.ShowFloorTile());
    EXPECT_TRUE(vm.SingleFloor());
    auto schema = runSync(f.model.floors->CreateFloorBelow(QStringLiteral("Schema")));
    schema->SetFloorType(FloorType::Schema);
    vm.UpdateFloorRepo();
    EXPECT_EQ(vm.NumberOfFloors(), 1);
    runSync(f.model.floors->CreateFloorBelow(QStringLiteral("OG")));
    EXPECT_EQ(vm.NumberOfFloors(), 2);
    EXPECT_FALSE(vm.SingleFloor());

    auto smoke = sensorType(QStringLiteral("RM"));
    auto damper = actorType(QStringLiteral("BSK"));
    runSync(f.model.types->InsertSensorType(smoke));
    runSync(f.model.types->InsertActorType(damper, std::nullopt));
    auto s1 = f.place<Sensor>(smoke);
    auto a1 = f.place<Actor>(damper);
    auto a2 = f.place<Actor>(damper);
    EXPECT_EQ(vm.NumberOfSensors(), 1);
    EXPECT_EQ(vm.NumberOfActuators(), 2);
    EXPECT_EQ(vm.NumberOfUsedTypes(), 2);
    EXPECT_FALSE(vm.ShowSensorActuatorTile()); // one sensor, many actuators
    f.place<Sensor>(smoke);
    EXPECT_TRUE(vm.ShowSensorActuatorTile());

    runSync(vm.Initialize());
    s1->AddRelatedElement(a1);
    ProjectModel::settle();
    runSync(vm.UpdateConnections());
    EXPECT_EQ(vm.NumberOfConnections(), 1);
    EXPECT_FALSE(vm.ShowNumberOfConnectionsText()); // one connection, no systems: the replacement
    EXPECT_FALSE(vm.ShowingNumberOfConnectionsOrSystemsText());
    s1->AddRelatedElement(a2);
    ProjectModel::settle();
    runSync(vm.UpdateConnections());
    EXPECT_TRUE(vm.ShowingNumberOfConnectionsOrSystemsText());
}

TEST(ShareableOverviewVMTest, TheExtraTileAndItsTexts)
{
    CardFixture f;
    auto& vm = *f.vm;
    EXPECT_FALSE(vm.CanShowProjectTile());
    f.model.project->Project()->setObjectAddress(QStringLiteral("Weg 1\nBern"));
    EXPECT_EQ(vm.ProjectAddress(), QStringLiteral("Weg 1 \u2022 Bern"));
    EXPECT_TRUE(vm.CanShowProjectTile());
    const std::pair<int, const char*> choices[] = {{0, "Objekt"}, {1, "Ersteller"}, {2, "Keine"}, {7, "Keine"}};
    for (const auto& [index, tile] : choices) {
        vm.SetSelectedObjectTileIndex(index);
        EXPECT_EQ(vm.SelectedObjectTile(), QString::fromLatin1(tile));
        EXPECT_EQ(vm.ShowProjectInfoTile(), index == 0);
        EXPECT_EQ(vm.ShowCreatorInfoTile(), index == 1);
        EXPECT_EQ(vm.DontShowProjectTile(), index >= 2);
    }
}
