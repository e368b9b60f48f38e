#include "data/service/IProjectInfo.h"
#include "data/viewmodel/floors/DimensionEditorViewModel.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vanrik;

namespace {

struct DimensionEditor
{
    std::shared_ptr<ProjectInfo> info = std::make_shared<ProjectInfo>();
    DimensionEditorViewModel vm{info};

    DimensionEditor(float w, float h, bool locked)
    {
        vm.UpdateCurrentDimensionByParent(QVector2D(w, h));
        vm.UpdateAspectRatioLock(locked);
    }
    QVector2D size() const { return QVector2D(vm.CurrentWidth(), vm.CurrentHeight()); }
};

} // namespace

TEST(DimensionEditorViewModelTest, LockedSidesFollowTheRatioToOneDecimal)
{
    struct Case
    {
        QVector2D start;
        bool width;
        float typed;
        QVector2D expected;
    };
    for (const Case& c : {Case{{420, 297}, true, 594, {594, 420.0f}}, Case{{420, 297}, false, 100, {141.4f, 100}},
                          Case{{297, 210}, true, 100, {100, 70.7f}}}) {
        DimensionEditor e(c.start.x(), c.start.y(), true);
        c.width ? e.vm.SetCurrentWidth(c.typed) : e.vm.SetCurrentHeight(c.typed);
        EXPECT_EQ(e.size(), c.expected) << c.start.x() << " " << c.typed;
    }
    EXPECT_EQ(DimensionEditorViewModel::RoundToOneDecimal(0.25f), 0.2f);
    EXPECT_EQ(DimensionEditorViewModel::RoundToOneDecimal(3e17f), 3e17f);
}

TEST(DimensionEditorViewModelTest, PresetThenUndo)
{
    DimensionEditor e(210, 297, false);
    e.vm.PresetDimension(1189, 841);
    EXPECT_EQ(e.size(), QVector2D(1189, 841));
    EXPECT_TRUE(e.vm.IsUndoState());
    e.vm.UndoDimension();
    EXPECT_EQ(e.size(), QVector2D(210, 297));
    EXPECT_FALSE(e.vm.IsUndoState());

    // Any typed change after a preset removes the undo step.
    e.vm.PresetDimension(420, 297);
    e.vm.SetCurrentWidth(400);
    EXPECT_FALSE(e.vm.IsUndoState());

    // Locked, a preset sets only the height.
    DimensionEditor locked(210, 297, true);
    locked.vm.PresetDimension(420, 297);
    EXPECT_EQ(locked.size(), QVector2D(210, 297));
    EXPECT_TRUE(locked.vm.IsUndoState());
}

TEST(DimensionEditorViewModelTest, ResetToThePdfSizeTruncates)
{
    DimensionEditor e(100, 100, false);
    e.vm.PdfDimension = QVector2D(209.9f, 297.0f);
    EXPECT_TRUE(e.vm.CanResizeToOriginalDimension());
    e.vm.ResetToPdfSize();
    EXPECT_EQ(e.size(), QVector2D(209, 297));
    EXPECT_TRUE(e.vm.IsUndoState());

    DimensionEditor same(209.4f, 297.8f, false);
    same.vm.PdfDimension = QVector2D(209.9f, 297.0f);
    EXPECT_FALSE(same.vm.CanResizeToOriginalDimension());
}

TEST(DimensionEditorViewModelTest, LockWithoutARatioCouplesOnceBothSidesExist)
{
    DimensionEditor e(0, 0, true);
    EXPECT_FALSE(e.vm.AspectRatio().has_value());
    EXPECT_FALSE(e.vm.IsLockButtonEnabled());
    e.vm.SetCurrentWidth(420);
    EXPECT_EQ(e.size(), QVector2D(420, 0));
    e.vm.SetCurrentHeight(297);
    EXPECT_EQ(e.size(), QVector2D(420, 297));
    ASSERT_TRUE(e.vm.AspectRatio().has_value());
    e.vm.SetCurrentWidth(594);
    EXPECT_EQ(e.size(), QVector2D(594, 420));
}

TEST(DimensionEditorViewModelTest, NoNumberNeverReachesTheSize)
{
    DimensionEditor e(420, 297, true);
    int notified = 0;
    ScopedConnection c = e.vm.PropertyChanged.connect([&](const QString&) { ++notified; });
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        e.vm.SetCurrentWidth(bad);
        e.vm.SetCurrentHeight(bad);
    }
    EXPECT_EQ(e.size(), QVector2D(420, 297));
    EXPECT_EQ(notified, 0);
}

TEST(DimensionEditorViewModelTest, ViewerModeDisablesEverything)
{
    DimensionEditor e(420, 297, false);
    e.vm.PdfDimension = QVector2D(210, 297);
    EXPECT_TRUE(e.vm.IsLockButtonEnabled());
    EXPECT_TRUE(e.vm.CanResizeToOriginalDimension());
    e.info->SetInViewerMode(true);
    EXPECT_FALSE(e.vm.IsLockButtonEnabled());
    EXPECT_FALSE(e.vm.CanResizeToOriginalDimension());
}
