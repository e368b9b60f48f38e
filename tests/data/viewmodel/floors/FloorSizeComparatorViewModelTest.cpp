#include "data/viewmodel/FloorSelectorFixture.h"
#include "data/viewmodel/floors/FloorSizeComparatorViewModel.h"
#include "data/strings/Resources.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

void givePlan(const std::shared_ptr<Floor>& floor, QVector2D paper)
{
    floor->SetPlanHash(QStringLiteral("hash"));
    floor->SetPaperSizeMM(paper);
}

} // namespace

TEST(FloorSizeComparatorViewModelTest, WarnsAndDrawsToOneScale)
{
    FloorSelector f;
    auto eg = f.floorNamed(QStringLiteral("EG"));
    auto og = f.floorNamed(QStringLiteral("OG"));
    givePlan(eg, QVector2D(420, 297));
    givePlan(og, QVector2D(594, 420));
    auto vm = FloorSizeComparatorViewModel::Create(f.editor->model->floors);
    vm->SetTargetFloor(eg);
    EXPECT_TRUE(vm->NoComparisonDataAvailable());
    vm->SetSelectedPageSize(QVector2D(841, 594));
    EXPECT_TRUE(vm->SizeWarningVisible());
    EXPECT_FALSE(vm->NoComparisonDataAvailable());
    ASSERT_EQ(vm->Items().Count(), 2);
    const auto& target = *vm->Items().at(0);
    const auto& other = *vm->Items().at(1);
    EXPECT_DOUBLE_EQ(target.Scale(), 200.0 / 841.0);
    EXPECT_TRUE(target.IsSelected());
    EXPECT_NEAR(target.SelectedProportionalWidth(), 200, 1e-9);
    EXPECT_NEAR(target.SelectedProportionalHeight(), 141.26, 0.01);
    EXPECT_NEAR(target.PreviousProportionalWidth(), 99.88, 0.01);
    EXPECT_NEAR(target.PreviousProportionalHeight(), 70.63, 0.01);
    EXPECT_EQ(target.PreviousSizeText(), QString::fromUtf8("420 × 297 mm"));
    EXPECT_EQ(target.SizeText(), QString::fromUtf8("841 × 594 mm"));
    EXPECT_FALSE(other.HasPreviousSize());
    EXPECT_NEAR(other.MaxScaledWidth(), 141.26, 0.01);

    struct Case
    {
        QVector2D chosen;
        bool warns;
    };
    // OG is 594 × 420 = 249480; 1.5 times is 374220, a third less is 166320.
    for (const Case& c : {Case{{420, 297}, true}, Case{{297, 210}, true}, Case{{594, 630}, false}, Case{{420, 396}, false}}) {
        vm->SetSelectedPageSize(c.chosen);
        EXPECT_EQ(vm->SizeWarningVisible(), c.warns) << c.chosen.x() << " x " << c.chosen.y();
    }

    // Another floor's new paper size rebuilds the comparison once it is in the file.
    og->SetPaperSizeMM(QVector2D(500, 297));
    settleWrites();
    vm->SetSelectedPageSize(QVector2D(420, 297));
    EXPECT_FALSE(vm->SizeWarningVisible());
    og->SetPaperSizeMM(QVector2D(1189, 841));
    settleWrites();
    EXPECT_TRUE(vm->SizeWarningVisible());
}

TEST(FloorSizeComparatorViewModelTest, ComparesOnlyPagesOfTheSameKind)
{
    FloorSelector f;
    givePlan(f.floorNamed(QStringLiteral("OG")), QVector2D(1189, 841));
    runSync(f.vm->AddSchemaAsync());
    auto schema = f.editor->visual->SelectedFloor();
    schema->SetShortName(std::nullopt);
    auto vm = FloorSizeComparatorViewModel::Create(f.editor->model->floors);
    vm->SetTargetFloor(schema);
    vm->SetSelectedPageSize(QVector2D(10, 10));
    EXPECT_TRUE(vm->NoComparisonDataAvailable());
    EXPECT_EQ(vm->Items().Count(), 0);

    runSync(f.vm->AddSchemaAsync());
    givePlan(f.editor->visual->SelectedFloor(), QVector2D(1189, 841));
    f.editor->visual->SelectedFloor()->SetShortName(std::nullopt);
    vm->UpdateComparisonItems();
    ASSERT_EQ(vm->Items().Count(), 2);
    EXPECT_EQ(vm->Items().at(0)->Name(), Resources::Text(u"FloorSizeComparator_CurrentFloor"));
    EXPECT_EQ(vm->Items().at(1)->Name(), Resources::Text(u"FloorSizeComparator_UnnamedFloor"));
    // A tiny paper still gets a box of 60 × 40.
    EXPECT_EQ(vm->Items().at(0)->MaxScaledWidth(), 60);
    EXPECT_EQ(vm->Items().at(0)->MaxScaledHeight(), 40);
    EXPECT_FALSE(vm->Items().at(0)->HasPreviousSize());
}
