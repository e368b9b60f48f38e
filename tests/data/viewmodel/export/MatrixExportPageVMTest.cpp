#include "ExportPageFixture.h"

#include "data/export/AggregatedPruefbuchExporter.h"
#include "data/export/ElementListExporter.h"
#include "data/export/MinimalMatrixExporter.h"
#include "data/export/MinimalPruefmatrix.h"
#include "data/export/OverviewMatrixExporter.h"
#include "data/export/PruefplanExporter.h"
#include "data/export/ZoneExporter.h"
#include "data/export/ZoneMatrixExporter.h"
#include "platform/UnpackagedStateSaver.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QStringList record(MatrixExportPageVM& vm, const std::function<void()>& action)
{
    QStringList names;
    ScopedConnection c = vm.PropertyChanged.connect([&](const QString& n) { names << n; });
    action();
    return names;
}

} // namespace

TEST(MatrixExportPageVMTest, ATypeChangeAnnouncesItsDependentsInOrder)
{
    ProjectA f;
    auto vm = f.make();
    const QStringList names = record(*vm, [&] { vm->setSelectedExportType(ExportType::Pruefbuch); });
    // The view model hears its own notices first, so a later listener gets each dependent after what that one
    // raises in turn, and all of them before the notice of the type itself.
    EXPECT_EQ(names, (QStringList{
                         "IsZoneMatrixExportMode", "IsMatrixExportMode", "IsMinimalMatrixExportMode",
                         "IsOverviewMatrixExportMode", "IsInspectionBookExportMode", "IsInspectionPlanExportMode",
                         "IsSensorListExportMode", "IsActuatorListExportMode", "ShowingEitherOptionsOrPreview",
                         "IsSomeKindOfMatrixExportMode", "ShowingExportSortSelection",
                         "IsNonAggregatedMatrixExportMode", "IsFavoriteListExportMode", "IsZoneListExportMode",
                         "DescriptionText", "HasSelectedZoneWithoutSensors", "SelectedExportType",
                         "IsSelectingZonesEnabled", "IsSelectingSensorEnabled", "SelectedExportTypeOptionsHeader",
                         "HasEmptyCategorySelection"}));
    // The same type again: only the steps that always run.
    EXPECT_EQ(record(*vm, [&] { vm->setSelectedExportType(ExportType::Pruefbuch); }),
              (QStringList{"IsSelectingZonesEnabled", "IsSelectingSensorEnabled", "SelectedExportTypeOptionsHeader",
                           "HasEmptyCategorySelection"}));
}

TEST(MatrixExportPageVMTest, TextsOfTheKinds)
{
    ProjectA f;
    const DateTime at(2024, 3, 5, 14, 7, 9);
    struct Case
    {
        QLocale::Language language;
        ExportType type;
        QString header;
        QString fileName;
    };
    const Case cases[] = {
        {QLocale::German, ExportType::CompleteMatrix, "Matrix-Optionen", "Matrix 2024-03-05 14-07-09"},
        {QLocale::German, ExportType::ZoneMatrix, "Matrix-Optionen", "Auslösebereichsmatrix 2024-03-05 14-07-09"},
        {QLocale::German, ExportType::Pruefbuch, "Prüfbuch-Optionen", "Prüfbuch 2024-03-05 14-07-09"},
        {QLocale::German, ExportType::Pruefplan, "Prüfplan-Optionen", "Prüfplan 2024-03-05 14-07-09"},
        {QLocale::German, ExportType::ZoneList, "", "Auslösebereiche 2024-03-05 14-07-09"},
        {QLocale::English, ExportType::SensorList, "", "SensorList 2024-03-05 14-07-09"},
        {QLocale::English, ExportType::Pruefbuch, "Inspection book options", "InspectionBook 2024-03-05 14-07-09"},
    };
    for (const Case& c : cases) {
        LanguageScope language(c.language);
        auto vm = f.make();
        vm->setSelectedExportType(c.type);
        EXPECT_EQ(vm->SelectedExportTypeOptionsHeader(), c.header) << int(c.type);
        EXPECT_EQ(vm->SuggestedFileName(at), c.fileName);
    }
    LanguageScope german(QLocale::German);
    f.p.project()->setRegion(QStringLiteral("de-CH"));
    auto swiss = f.make();
    swiss->setSelectedExportType(ExportType::Pruefbuch);
    EXPECT_TRUE(swiss->DescriptionText().contains(QStringLiteral("Integral-Tests")));
    swiss->setSelectedExportType(ExportType::Pruefplan);
    EXPECT_TRUE(swiss->DescriptionText().contains(QStringLiteral("schweizer Normen")));
    swiss->setSelectedExportType(ExportType::CompleteMatrix);
    EXPECT_TRUE(swiss->DescriptionText().startsWith(QStringLiteral("Exportiert eine vollständige")));
    EXPECT_EQ(swiss->PreviewWarning(), QString());
}

TEST(MatrixExportPageVMTest, TheZoneOptionSetsTheZoneFilterByTheTypeOfThatMoment)
{
    ProjectA f;
    auto vm = f.make();
    struct Case
    {
        ExportType type;
        bool on;
        ZoneFilter expected;
    };
    for (const Case& c : {Case{ExportType::Pruefbuch, true, ZoneFilter::ShowSelectedZoneAndZonelessSensors},
                          Case{ExportType::CompleteMatrix, true, ZoneFilter::ShowSelectedZone},
                          Case{ExportType::Pruefbuch, false, ZoneFilter::ShowAllZones}}) {
        vm->setSelectingZoneNeeded(!c.on);
        vm->setSelectedExportType(c.type);
        vm->setSelectingZoneNeeded(c.on);
        EXPECT_EQ(vm->ZoneFilter(), c.expected) << int(c.type) << c.on;
    }
    vm->setSelectedExportType(ExportType::CompleteMatrix);
    vm->setSelectingZoneNeeded(true);
    EXPECT_EQ(vm->ZoneFilter(), ZoneFilter::ShowSelectedZone);
    vm->setSelectedExportType(ExportType::Pruefbuch);
    EXPECT_EQ(vm->ZoneFilter(), ZoneFilter::ShowSelectedZone) << "a type change leaves the filter";
}

TEST(MatrixExportPageVMTest, ZonesFollowTheProject)
{
    {
        ExportPageFixture empty;
        auto vm = empty.make();
        EXPECT_FALSE(vm->HasZones());
        EXPECT_EQ(vm->SelectedZone(), nullptr);
        EXPECT_FALSE(vm->HasSelectedZoneWithoutSensors());
    }
    ProjectA f;
    auto third = f.p.zone(QStringLiteral("Zentrale"), 500, VanrikColor(0, 0, 255, 255));
    auto vm = f.make();
    EXPECT_TRUE(vm->HasZones());
    ASSERT_EQ(vm->ZoneList().size(), 3u);
    EXPECT_EQ(vm->SelectedZone()->Name(), QStringLiteral("Foyer EG"));
    vm->setSelectedExportType(ExportType::Pruefbuch);
    vm->setSelectingZoneNeeded(true);
    EXPECT_FALSE(vm->HasSelectedZoneWithoutSensors());
    vm->setSelectedZone(third);
    EXPECT_TRUE(vm->HasSelectedZoneWithoutSensors());
    vm->setSelectedExportType(ExportType::Pruefplan);
    EXPECT_FALSE(vm->HasSelectedZoneWithoutSensors());

    auto foyer = vm->ZoneList()[0];
    runSync(f.p.model.zones->SoftDeleteZone(foyer));
    EXPECT_EQ(vm->SelectedZone(), third) << "deleting another zone keeps the choice";
    runSync(f.p.model.zones->SoftDeleteZone(third));
    ASSERT_EQ(vm->ZoneList().size(), 1u);
    EXPECT_EQ(vm->SelectedZone()->Name(), QStringLiteral("Treppe"));
}

TEST(MatrixExportPageVMTest, EachKindBuildsItsExporterWithThePagesChoices)
{
    ProjectA f;
    auto vm = f.make();
    vm->setSelectingActuatorCategoriesNeeded(true);
    vm->setSelectingZoneNeeded(true);
    vm->setSelectingSensorNeeded(true);
    vm->setSelectedSortOrderItem(vm->ExportSortOrderValues()[2]);
    f.item(*vm, QStringLiteral("Türen"))->setSelected(false);
    const auto zone = vm->SelectedZone();
    const auto sensor = vm->SelectedSensor();
    ASSERT_TRUE(zone && sensor);

    auto complete = vm->Export(ExportType::CompleteMatrix);
    auto* m = dynamic_cast<CompleteMatrixExporter*>(complete.get());
    ASSERT_TRUE(m && !dynamic_cast<PruefbuchExporter*>(m));
    ASSERT_TRUE(m->CategoryFilter && m->SystemFilter);
    EXPECT_EQ(m->CategoryFilter->size(), 1u);
    EXPECT_EQ(m->SystemFilter->size(), 2u);
    EXPECT_EQ(m->SelectedZone, zone);
    EXPECT_EQ(m->SortOrder, ExportSortOrder::Adressierung);
    EXPECT_TRUE(m->GroupBySystem && m->RowsBySystem);

    for (ExportType type : {ExportType::MinimalMatrix, ExportType::OverviewMatrix, ExportType::ZoneMatrix}) {
        auto e = vm->Export(type);
        auto* a = dynamic_cast<AggregatedMatrixExporter*>(e.get());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->ExportType(), type);
        EXPECT_TRUE(a->CategoryFilter.has_value());
        EXPECT_FALSE(a->SystemFilter.has_value()) << "aggregated kinds get categories, no systems";
        EXPECT_EQ(a->SelectedZone(), nullptr);
        EXPECT_EQ(a->SortOrder, ExportSortOrder::Standard);
    }
    vm->setMatrixAsInspection(true);
    EXPECT_TRUE(dynamic_cast<MinimalPruefmatrix*>(vm->Export(ExportType::MinimalMatrix).get()));

    auto book = vm->Export(ExportType::Pruefbuch);
    auto* b = dynamic_cast<PruefbuchExporter*>(book.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->SelectedZoneSheet, zone);
    EXPECT_EQ(b->SelectedZone, nullptr);
    EXPECT_FALSE(b->HideUnconnectedSensors);
    vm->setAggregatedPruefbuch(true);
    auto aggregated = vm->Export(ExportType::Pruefbuch);
    auto* ab = dynamic_cast<AggregatedPruefbuchExporter*>(aggregated.get());
    ASSERT_TRUE(ab);
    EXPECT_EQ(ab->SelectedZone(), zone);
    EXPECT_EQ(ab->SortOrder, ExportSortOrder::Adressierung);
    EXPECT_FALSE(ab->SystemFilter.has_value());
    EXPECT_EQ(dynamic_cast<AggregatedPruefbuchExporter*>(vm->Export(ExportType::AggregatedPruefbuch).get())->SortOrder,
              ExportSortOrder::Alphabetical);

    vm->setGroupBySystem(false);
    auto plan = vm->Export(ExportType::Pruefplan);
    auto* pp = dynamic_cast<PruefplanExporter*>(plan.get());
    ASSERT_TRUE(pp);
    EXPECT_EQ(pp->SelectedSensor, sensor);
    EXPECT_TRUE(pp->RowsBySystem);
    EXPECT_FALSE(pp->GroupBySystem);
    EXPECT_FALSE(pp->SystemFilter.has_value()) << "no systems without grouping";

    vm->HandleFilterString(QStringLiteral(R"(["visible_properties","6","name","Geschoss"])"));
    for (ExportType type : {ExportType::SensorList, ExportType::ActuatorList, ExportType::FavoriteList}) {
        vm->setSelectedExportType(type);
        auto e = vm->Export(type);
        auto* l = dynamic_cast<ElementListExporter*>(e.get());
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Kind, type);
        EXPECT_EQ(l->VisibleColumns.has_value(), type == ExportType::SensorList);
    }
    vm->setSelectedExportType(ExportType::SensorList);
    EXPECT_TRUE(vm->GetAvailableColumns()
                == (std::optional<std::vector<ColumnsAvailable>>{{ColumnsAvailable::Name, ColumnsAvailable::Geschoss}}));
    EXPECT_TRUE(dynamic_cast<ZoneExporter*>(vm->Export(ExportType::ZoneList).get()));

    for (ExportType type : {ExportType::QuilletMatrix, ExportType::MinimalPruefplan}) {
        try {
            vm->Export(type);
            ADD_FAILURE() << int(type);
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("unknown export type"));
        }
    }
}

TEST(MatrixExportPageVMTest, AFailedExportEndsLoadingAndPassesTheFailureOn)
{
    ProjectA f;
    auto vm = f.make();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    vm->setIsQuilletMatrixPage(true);
    EXPECT_EQ(vm->SelectedExportType(), ExportType::QuilletMatrix);
    EXPECT_THROW(runSync(vm->DoExport(&buffer)), InvalidOperationError);
    EXPECT_FALSE(vm->IsLoading());

    // Saving into a device that cannot be written.
    vm->setSelectedExportType(ExportType::CompleteMatrix);
    QBuffer closed;
    EXPECT_THROW(runSync(vm->DoExport(&closed)), ArgumentError);
    EXPECT_FALSE(vm->IsLoading());

    std::vector<bool> loading;
    ScopedConnection c = vm->PropertyChanged.connect([&](const QString& n) {
        if (n == u"IsLoading")
            loading.push_back(vm->IsLoading());
    });
    runSync(vm->DoExport(&buffer));
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_TRUE(buffer.data().startsWith("PK"));
}

TEST(MatrixExportPageVMTest, TheRegistryKnowsTheLatestLivingViewModelAndThePolicyChoosesTheDesign)
{
    ProjectA f;
    auto first = f.make();
    EXPECT_EQ(f.registry->TryGetLatestInstance(), first);
    f.policies->tuevDesign = true;
    {
        LanguageScope german(QLocale::German);
        auto second = f.make();
        EXPECT_EQ(f.registry->TryGetLatestInstance(), second);
        EXPECT_TRUE(std::dynamic_pointer_cast<TuevDesign>(second->Design()));
        EXPECT_EQ(second->PreviewWarning(),
                  QStringLiteral("Hinweis: Angepasste Designs werden in der Vorschau nicht angewendet."));
    }
    EXPECT_EQ(f.registry->TryGetLatestInstance(), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultMatrixDesign>(first->Design()));
}

TEST(MatrixExportPageVMTest, ProjectVersionAndPlanSelection)
{
    ProjectA f;
    auto vm = f.make();
    EXPECT_EQ(vm->ProjectVersion(), QStringLiteral("1.2"));
    const QStringList names = record(*vm, [&] { vm->setProjectVersion(QStringLiteral("2.0")); });
    EXPECT_EQ(names, QStringList{"ProjectVersion"});
    EXPECT_EQ(f.p.project()->UserVersion(), NText(QStringLiteral("2.0")));

    vm->setSelectingZoneNeeded(true);
    auto treppe = vm->ZoneList()[1];
    f.selection->SetSelectedElement(treppe);
    EXPECT_TRUE(vm->CanTransferZone());
    EXPECT_FALSE(vm->CanTransferSensor());
    vm->SetSelectedZone();
    EXPECT_EQ(vm->SelectedZone(), treppe);
    vm->SetSelectedSensor();
    EXPECT_NE(vm->SelectedSensor(), nullptr) << "no sensor on the plan: the choice stays";
}
