#include "ExportPageFixture.h"

#include "platform/TypedIniValue.h"
#include "platform/UnpackagedStateSaver.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ProjectAWithState : ProjectA
{
    std::optional<TypedIniValue> stored(const char* name) const
    {
        return UnpackagedStateSaver(QStringLiteral("ExportPage")).LoadValue(QString::fromLatin1(name));
    }
    void store(const char* name, const TypedIniValue& value) const
    {
        UnpackagedStateSaver(QStringLiteral("ExportPage")).SaveValue(QString::fromLatin1(name), value);
    }
};

} // namespace

TEST(ExportPageStateTest, ASavedStateIsReadOnceByTheNextPage)
{
    ProjectAWithState f;
    {
        auto vm = f.make();
        vm->setSelectedExportType(ExportType::Pruefbuch);
        vm->setSelectingZoneNeeded(true);
        vm->setSelectingActuatorCategoriesNeeded(true);
        f.item(*vm, QStringLiteral("Türen"))->setSelected(false);
        vm->setSelectedZone(vm->ZoneList()[1]);
        vm->setSelectedSensor(vm->SensorList()[1]);
        vm->setSelectedSortOrderItem(vm->ExportSortOrderValues()[1]);
        vm->setAggregatedPruefbuch(true);
        vm->setHideUnconnectedSensors(true);
        vm->setGroupBySystem(false);
        vm->HandleFilterString(QStringLiteral(R"(["visible_properties","7","Name","Anlage"])"));
        vm->SaveState();
    }
    EXPECT_EQ(f.stored("SelectedExportType")->text, QStringLiteral("Pruefbuch"));
    EXPECT_EQ(f.stored("PreviewVisibleProperties")->text, QStringLiteral(R"({"ActuatorList":["Name","Anlage"]})"));

    auto second = f.make();
    EXPECT_EQ(second->SelectedExportType(), ExportType::Pruefbuch);
    EXPECT_TRUE(second->SelectingZoneNeeded());
    EXPECT_EQ(second->ZoneFilter(), ZoneFilter::ShowSelectedZoneAndZonelessSensors);
    EXPECT_TRUE(second->SelectingActuatorCategoriesNeeded());
    EXPECT_TRUE(f.item(*second, QStringLiteral("Lüftung"))->Selected());
    EXPECT_FALSE(f.item(*second, QStringLiteral("Türen"))->Selected());
    EXPECT_TRUE(f.item(*second, QStringLiteral("Lüftung"))->Systems().front()->Selected());
    EXPECT_EQ(second->SelectedZone()->Name(), QStringLiteral("Treppe"));
    EXPECT_EQ(second->SelectedSensor(), second->SensorList()[1]);
    EXPECT_EQ(second->SelectedSortOrderItem().Value, ExportSortOrder::Alphabetical);
    EXPECT_TRUE(second->AggregatedPruefbuch());
    EXPECT_TRUE(second->HideUnconnectedSensors());
    EXPECT_TRUE(second->GroupBySystem()) << "never read back";
    ASSERT_NE(second->PreviewVisiblePropertiesOf(ExportType::ActuatorList), nullptr);
    EXPECT_EQ(second->PreviewVisiblePropertiesOf(ExportType::ActuatorList)->size(), 2u);
    EXPECT_FALSE(f.stored("SelectedExportType").has_value());

    auto third = f.make();
    EXPECT_EQ(third->SelectedExportType(), ExportType::CompleteMatrix);
    EXPECT_FALSE(third->SelectingActuatorCategoriesNeeded());
}

TEST(ExportPageStateTest, DamagedOrWideValuesNeverFailTheConstructor)
{
    ProjectAWithState f;
    // Ids beyond 32 bits, and a part that is no number between them.
    auto doors = f.category(QStringLiteral("Türen"));
    doors->setActorCategoryId(qint64(1) << 33);
    f.system(QStringLiteral("RWA\\Treppe"))->setSystemId((qint64(1) << 33) + 7);
    f.store("SelectingActuatorCategoriesNeeded", TypedIniValue::fromDWord(1));
    f.store("ActorCategories", TypedIniValue::string(QStringLiteral("x,%1,").arg(qint64(1) << 33)));
    f.store("vanrikSystemViewModels", TypedIniValue::string(QStringLiteral("%1,y").arg((qint64(1) << 33) + 7)));
    f.store("PreviewVisibleProperties", TypedIniValue::string(QStringLiteral("{not json")));
    f.store("SelectedSensor", TypedIniValue::string(QStringLiteral("wrong kind")));
    f.store("SelectedZone", TypedIniValue::fromQWord(std::uint64_t(-1)));
    f.store("SelectedExportType", TypedIniValue::string(QStringLiteral("pruefbuch")));
    f.store("HideUnconnectedSensors", TypedIniValue::fromDWord(1));

    auto vm = f.make();
    auto airItem = f.item(*vm, QStringLiteral("Lüftung"));
    EXPECT_FALSE(airItem->Selected());
    EXPECT_TRUE(f.item(*vm, QStringLiteral("Türen"))->Selected());
    EXPECT_FALSE(airItem->Systems().front()->Selected());
    EXPECT_TRUE(airItem->Systems().front()->SubSystems().front()->Selected());
    EXPECT_TRUE(vm->PreviewVisibleProperties().empty());
    EXPECT_EQ(vm->SelectedSensor(), vm->SensorList().front());
    EXPECT_EQ(vm->SelectedZone(), nullptr);
    EXPECT_EQ(vm->SelectedExportType(), ExportType::CompleteMatrix) << "the name is read as written";
    EXPECT_TRUE(vm->HideUnconnectedSensors());
    for (const char* name : {"SelectingActuatorCategoriesNeeded", "ActorCategories", "vanrikSystemViewModels",
                             "PreviewVisibleProperties", "SelectedSensor", "SelectedZone", "SelectedExportType",
                             "HideUnconnectedSensors"})
        EXPECT_FALSE(f.stored(name).has_value()) << name;
}

TEST(ExportPageStateTest, APresetTypeAndAPropertiesPreviewKeepTheirOwnWay)
{
    ProjectAWithState f;
    {
        auto page = f.make();
        page->setSelectedExportType(ExportType::ZoneList);
        page->setSelectingSensorNeeded(true);
        page->SaveState();
    }
    auto preview = f.make(MatrixExportPageVM::Usage::PropertiesWindowPreview);
    EXPECT_EQ(preview->SelectedExportType(), ExportType::CompleteMatrix);
    preview->setSelectedExportType(ExportType::Pruefplan);
    preview->SaveState();
    EXPECT_EQ(f.stored("SelectedExportType")->text, QStringLiteral("ZoneList")) << "the page's choices stay";

    auto page = f.make();
    EXPECT_EQ(page->SelectedExportType(), ExportType::ZoneList);
    EXPECT_TRUE(page->SelectingSensorNeeded());
}
