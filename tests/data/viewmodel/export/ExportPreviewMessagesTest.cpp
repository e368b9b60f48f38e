#include "ExportPageFixture.h"

#include "data/json/JsonDocument.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

JsonElement flags(MatrixExportPageVM& vm)
{
    vm.RefreshDataAndFlags();
    return JsonDocument::parse(QStringView(vm.FlagMessageJson())).root();
}

} // namespace

TEST(ExportPreviewMessagesTest, TheFlagMessageCarriesTheChoicesWhateverTheSwitchesSay)
{
    ProjectA f;
    auto vm = f.make();
    EXPECT_EQ(vm->FlagMessageJson(), QString());
    vm->setSelectedExportType(ExportType::Pruefplan);
    vm->setGroupBySystem(false);
    const JsonElement m = flags(*vm);
    EXPECT_TRUE(m.find("groupBySystem")->getBool()) << "the inspection plan always groups by system";
    EXPECT_TRUE(m.find("groupByCategory")->getBool());
    EXPECT_FALSE(m.find("filterSensors")->getBool());
    EXPECT_EQ(m.find("selectedSensorId")->getString(), vm->SelectedSensor()->ExportId().toString());
    EXPECT_EQ(m.find("selectedSensorId")->getString().size(), 36);
    EXPECT_EQ(m.find("selectedZoneId")->getInt64(), *vm->SelectedZone()->Id());
    EXPECT_EQ(m.find("selectedExportType")->getInt32(), 5);
    EXPECT_EQ((*m.find("exportColors")->items().begin()).getString(), QStringLiteral("#FFDD00FF"));
    EXPECT_EQ((*m.find("exportTextColors")->items().begin()).getString(), QStringLiteral("#000000FF"));
    EXPECT_EQ(m.find("exportColors")->size(), 3);

    const JsonElement q = JsonDocument::parse(QStringView(vm->QuilletFlagMessageJson())).root();
    EXPECT_FALSE(q.find("groupBySystem")->getBool());
    EXPECT_TRUE(q.find("selectedZoneId")->isNull());
    EXPECT_EQ(q.find("selectedExportType")->getInt32(), 10);
    vm->setNavigationEnabled(false);
    vm->RefreshDataAndFlags();
    EXPECT_EQ(vm->FeatureFlagMessageJson(), QStringLiteral(R"({"navigationEnabled":false,"connectionSummary":true})"));

    ExportPageFixture empty;
    auto none = empty.make();
    const JsonElement n = flags(*none);
    EXPECT_TRUE(n.find("selectedZoneId")->isNull());
    EXPECT_EQ(n.find("selectedSensorId")->getString(), QString());
    EXPECT_EQ(n.find("selectedActuatorCategories")->size(), 0);
}

TEST(ExportPreviewMessagesTest, TableSizeIsReadInvariantly)
{
    ProjectA f;
    LanguageScope german(QLocale::German);
    auto vm = f.make();
    EXPECT_THROW(vm->HandleFilterString(QStringLiteral(R"(["table_dimension","1"])")), ArgumentOutOfRangeError);
    EXPECT_FALSE(vm->PreviewTableDimensionsKnown());
    vm->HandleFilterString(QStringLiteral(R"(["table_dimension","16.54","23.39"])"));
    EXPECT_TRUE(vm->PreviewTableDimensionsKnown());
    EXPECT_EQ(vm->PreviewTableWidth(), std::optional<double>(16.54));
    EXPECT_EQ(vm->PreviewTableHeight(), std::optional<double>(23.39));
    vm->HandleFilterString(QStringLiteral(R"(["table_dimension","x","5"])"));
    EXPECT_FALSE(vm->PreviewTableWidth().has_value());
    EXPECT_EQ(vm->PreviewTableHeight(), std::optional<double>(5));
    EXPECT_THROW(vm->HandleFilterString(QStringLiteral(R"(["table_dimension",5])")), FormatError);
    EXPECT_THROW(vm->HandleFilterString(QStringLiteral("nope")), FormatError);
    vm->HandleFilterString(QStringLiteral("null"));
    vm->HandleFilterString(QStringLiteral("[]"));
    vm->HandleFilterString(QStringLiteral(R"(["zoom","2"])"));
    EXPECT_EQ(vm->PreviewTableHeight(), std::optional<double>(5));
}

TEST(ExportPreviewMessagesTest, VisiblePropertiesNeedAKindAndNames)
{
    ProjectA f;
    auto vm = f.make();
    vm->HandleFilterString(QStringLiteral(R"(["visible_properties"," 6 ","Name","Geschoss"])"));
    ASSERT_NE(vm->PreviewVisiblePropertiesOf(ExportType::SensorList), nullptr);
    EXPECT_EQ(*vm->PreviewVisiblePropertiesOf(ExportType::SensorList),
              (std::vector<QString>{QStringLiteral("Name"), QStringLiteral("Geschoss")}));
    for (const char* ignored : {R"(["visible_properties","42","Name"])", R"(["visible_properties","6"])",
                                R"(["visible_properties","x","Name"])"})
        vm->HandleFilterString(QString::fromUtf8(ignored));
    EXPECT_EQ(vm->PreviewVisibleProperties().size(), 1u);
    EXPECT_EQ(vm->PreviewVisiblePropertiesOf(ExportType::SensorList)->size(), 2u);

    vm->HandleFilterString(QStringLiteral(R"(["visible_properties","6","Name","Unbekannt"])"));
    vm->setSelectedExportType(ExportType::SensorList);
    EXPECT_FALSE(vm->GetAvailableColumns().has_value()) << "one unknown name: all columns";
}

TEST(ExportPreviewMessagesTest, TicksFromThePreviewCountAgainstTheIdsLastSent)
{
    ProjectA f;
    auto vm = f.make();
    vm->setSelectingActuatorCategoriesNeeded(true);
    auto air = f.item(*vm, QStringLiteral("Lüftung"));
    auto doors = f.item(*vm, QStringLiteral("Türen"));
    doors->setSelected(false);
    vm->RefreshDataAndFlags();
    // Ticked after the last send: not yet known to the preview.
    doors->setSelected(true);
    int refreshes = 0;
    ScopedConnection c = vm->PreviewNeedsRefresh.connect([&] { ++refreshes; });
    vm->HandleFilterString(QStringLiteral(R"(["selected_categories"])"));
    EXPECT_FALSE(air->Selected());
    EXPECT_TRUE(doors->Selected());
    EXPECT_EQ(refreshes, 1);

    const auto rwa = air->Systems().front();
    const auto stairs = rwa->SubSystems().front();
    const QString rwaId = QString::number(rwa->System()->SystemId());
    vm->HandleFilterString(QStringLiteral(R"(["selected_systems","%1","x"])").arg(rwaId));
    EXPECT_TRUE(rwa->Selected());
    EXPECT_FALSE(stairs->Selected()) << "sent before and not ticked in the preview";
    vm->RefreshDataAndFlags();
    vm->HandleFilterString(QStringLiteral(R"(["selected_categories","%1"])").arg(*air->ActorCategory()->ActorCategoryId()));
    EXPECT_TRUE(air->Selected());
}

TEST(ExportPreviewMessagesTest, ThePrintWaitsForSizeAndTitleOnce)
{
    ProjectA f;
    auto vm = f.make();
    bool done = false;
    auto wait = [&]() -> QCoro::Task<void> {
        co_await vm->AwaitDimensionsAndTitleArrival();
        done = true;
    };
    auto task = wait();
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    vm->HandleFilterString(QStringLiteral(R"(["title_received"])"));
    vm->HandleFilterString(QStringLiteral(R"(["title_received"])"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    vm->HandleFilterString(QStringLiteral(R"(["table_dimension","10","20"])"));
    vm->HandleFilterString(QStringLiteral(R"(["table_dimension","11","21"])"));
    runSync(std::move(task));
    EXPECT_TRUE(done);

    vm->ResetDimensionsAndTitleArrivalTasks();
    EXPECT_EQ(vm->PreviewTableWidth(), std::optional<double>(11)) << "the last size stays";
    done = false;
    auto again = wait();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    vm->HandleFilterString(QStringLiteral(R"(["table_dimension","1","2"])"));
    vm->HandleFilterString(QStringLiteral(R"(["title_received"])"));
    runSync(std::move(again));
    EXPECT_TRUE(done);
}
