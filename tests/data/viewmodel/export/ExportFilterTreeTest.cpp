#include "ExportPageFixture.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Lüftung: a damper in no system, a damper in RWA\Treppe, a lift of Aufzüge in RWA itself and an unused
// sub-system RWA\Leer; Türen: a door in no system and the system Melder that holds only a sensor.
struct FilterTree : ExportPageFixture
{
    std::shared_ptr<Actor> lift;

    FilterTree()
    {
        fillProjectA(p);
        runSync(p.model.tags->CreateSystem(QStringLiteral("RWA\\Leer"), nullptr));
        // Aufzüge: its only actuator lies in a system of another category, so it is used plainly only.
        auto liftType = p.actuatorKind(QStringLiteral("AZ"), QStringLiteral("Aufzug"), QStringLiteral("Aufzüge"));
        auto sensorsOnly = runSync(p.model.tags->CreateSystem(QStringLiteral("Melder"), category(QStringLiteral("Türen"))));
        lift = p.place<Actor>(liftType, QStringLiteral("1"), 70, QStringLiteral("EG"));
        lift->setMainSystem(system(QStringLiteral("RWA")));
        auto sensor = p.model.elements->GetListOfSensors().front();
        sensor->setMainSystem(sensorsOnly);
        ProjectModel::settle();
    }
};

} // namespace

TEST(ExportFilterTreeTest, UsedBySystemAndPlainlyDecideTheVisibleCategories)
{
    FilterTree f;
    auto vm = f.make();
    // Aufzüge: its lift lies in RWA, a system of Lüftung, so by system the category is not used.
    EXPECT_EQ(f.visibleNames(*vm), (QStringList{QStringLiteral("Lüftung"), QStringLiteral("Türen")}));
    vm->setSelectedExportType(ExportType::OverviewMatrix);
    EXPECT_EQ(f.visibleNames(*vm),
              (QStringList{QStringLiteral("Lüftung"), QStringLiteral("Türen"), QStringLiteral("Aufzüge")}));

    // RWA holds only the lift and a used sub-system; RWA\Leer and the sensor-only system are unused.
    auto air = f.item(*vm, QStringLiteral("Lüftung"));
    ASSERT_EQ(air->Systems().size(), 1u);
    const auto& rwa = air->Systems().front();
    EXPECT_TRUE(rwa->Enabled());
    ASSERT_EQ(rwa->SubSystems().size(), 2u);
    EXPECT_EQ(rwa->SubSystems()[0]->System()->Name(), QStringLiteral("RWA\\Treppe"));
    EXPECT_TRUE(rwa->SubSystems()[0]->Enabled());
    EXPECT_FALSE(rwa->SubSystems()[1]->Enabled());
    EXPECT_FALSE(f.item(*vm, QStringLiteral("Türen"))->Systems().front()->Enabled());
    EXPECT_EQ(air->DirectActuatorCount(), 1);
    EXPECT_EQ(air->NestedActuatorCount(), 2);
    {
        LanguageScope german(QLocale::German);
        EXPECT_EQ(air->ContentSummary(),
                  QStringLiteral("Enthält: 1 direkte Elemente und 2 Elemente in Anlagen und Unteranlagen"));
        EXPECT_EQ(rwa->ContentSummary(), QStringLiteral("Enthält: 1 direkte Elemente und 1 Elemente in Unteranlagen"));
    }
}

TEST(ExportFilterTreeTest, TickingCascadesToUsedSystemsOnlyAndUntickingToAll)
{
    FilterTree f;
    auto vm = f.make();
    vm->setSelectingActuatorCategoriesNeeded(true);
    vm->SelectNoFilterItemsCommand()->Execute();
    auto air = f.item(*vm, QStringLiteral("Lüftung"));
    const auto& rwa = air->Systems().front();
    air->setSelected(true);
    EXPECT_TRUE(rwa->Selected());
    EXPECT_TRUE(rwa->SubSystems()[0]->Selected());
    EXPECT_FALSE(rwa->SubSystems()[1]->Selected()) << "a disabled sub-system is not ticked by the cascade";
    rwa->SubSystems()[1]->setSelected(true);
    air->setSelected(false);
    EXPECT_FALSE(rwa->Selected());
    EXPECT_FALSE(rwa->SubSystems()[0]->Selected());
    EXPECT_FALSE(rwa->SubSystems()[1]->Selected());
    EXPECT_TRUE(vm->HasEmptyCategorySelection());
}

TEST(ExportFilterTreeTest, TheFilterSwitchTicksEverythingUsedOnceAndTheCommandsAreOneRefreshEach)
{
    FilterTree f;
    auto vm = f.make();
    int refreshes = 0;
    ScopedConnection c = vm->PreviewNeedsRefresh.connect([&] { ++refreshes; });
    vm->setSelectingActuatorCategoriesNeeded(true);
    EXPECT_EQ(refreshes, 1);
    for (const auto& i : vm->ActorCategories())
        EXPECT_TRUE(i->Selected());
    EXPECT_FALSE(vm->HasEmptyCategorySelection());

    refreshes = 0;
    vm->SelectNoFilterItemsCommand()->Execute();
    EXPECT_EQ(refreshes, 1);
    vm->SelectNoFilterItemsCommand()->Execute();
    EXPECT_EQ(refreshes, 1) << "nothing changed, nothing to refresh";
    vm->SelectAllFilterItemsCommand()->Execute();
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(f.item(*vm, QStringLiteral("Lüftung"))->Systems().front()->SubSystems()[1]->Selected());
}

TEST(ExportFilterTreeTest, InvertFlipsLeavesAndParentsFollowTheirChildren)
{
    FilterTree f;
    // A second used system of Lüftung.
    auto rwa2 = runSync(f.p.model.tags->CreateSystem(QStringLiteral("Abluft"), f.category(QStringLiteral("Lüftung"))));
    f.p.model.elements->GetListOfActuators()[1]->setMainSystem(rwa2);
    ProjectModel::settle();
    auto vm = f.make();
    vm->setSelectingActuatorCategoriesNeeded(true);
    vm->SelectNoFilterItemsCommand()->Execute();
    auto air = f.item(*vm, QStringLiteral("Lüftung"));
    ASSERT_EQ(air->Systems().size(), 2u);
    const auto& abluft = air->Systems()[0];
    const auto& rwa = air->Systems()[1];
    ASSERT_EQ(abluft->System()->Name(), QStringLiteral("Abluft"));
    abluft->setSelected(true);
    auto doors = f.item(*vm, QStringLiteral("Türen"));

    vm->InvertFilterSelectionCommand()->Execute();
    EXPECT_FALSE(abluft->Selected());
    EXPECT_TRUE(rwa->Selected());
    EXPECT_TRUE(rwa->SubSystems()[0]->Selected());
    EXPECT_FALSE(rwa->SubSystems()[1]->Selected());
    EXPECT_TRUE(air->Selected());
    // Türen has no used system: the category alone flips.
    EXPECT_TRUE(doors->Selected());
}

TEST(ExportFilterTreeTest, SelectedCategoriesAndSystemsComeFromTheTickedVisibleItems)
{
    FilterTree f;
    auto vm = f.make();
    vm->setSelectingActuatorCategoriesNeeded(true);
    f.item(*vm, QStringLiteral("Türen"))->setSelected(false);
    auto [categories, systems] = vm->GetSelectedCatAndSystems();
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->Name(), QStringLiteral("Lüftung"));
    QStringList names;
    for (const auto& s : systems)
        names << s->Name();
    EXPECT_EQ(names, (QStringList{QStringLiteral("RWA"), QStringLiteral("RWA\\Treppe")}));

    // An element change rebuilds the tree; the ticks carry over by id.
    auto door = f.p.actuatorKind(QStringLiteral("T2"), QStringLiteral("Tor"), QStringLiteral("Türen"));
    f.p.place<Actor>(door, QStringLiteral("9"), 90, QStringLiteral("zu"));
    ProjectModel::settle();
    EXPECT_TRUE(f.item(*vm, QStringLiteral("Lüftung"))->Selected());
    EXPECT_FALSE(f.item(*vm, QStringLiteral("Türen"))->Selected());
    EXPECT_TRUE(f.item(*vm, QStringLiteral("Lüftung"))->Systems().front()->Selected());
}
