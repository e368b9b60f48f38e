#include "app/project/DragPreviewHelper.h"
#include "app/controls/VanrikDragger.h"

#include <QLabel>
#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>

namespace vanrik {
namespace {

TEST(VanrikDraggerTest, AChildFindsItsDroppableAncestorAndItsCommand)
{
    QWidget window;
    auto* target = new QWidget(&window);
    auto* inner = new QWidget(target);
    auto* leaf = new QLabel(inner);
    EXPECT_EQ(VanrikDragger::GetFirstDroppableParent(leaf), nullptr);
    EXPECT_EQ(VanrikDragger::GetFirstDroppableParent(nullptr), nullptr);

    VanrikDragger::SetVanrikCanDrop(target, true);
    QVariant dropped;
    QPoint where;
    VanrikDragger::SetVanrikDropCommand(target, [&](const QVariant& item, const QPoint& at) {
        dropped = item;
        where = at;
    });
    QWidget* found = VanrikDragger::GetFirstDroppableParent(leaf);
    ASSERT_EQ(found, target);
    EXPECT_EQ(VanrikDragger::GetFirstDroppableParent(target), target);
    VanrikDragger::GetVanrikDropCommand(found)(QVariant(42), QPoint(3, 4));
    EXPECT_EQ(dropped.toInt(), 42);
    EXPECT_EQ(where, QPoint(3, 4));
    EXPECT_FALSE(VanrikDragger::GetVanrikDropCommand(inner));
}

TEST(DragPreviewHelperTest, FollowsThePointerAtThePlansZoomNeverBelowAFloor)
{
    QWidget window;
    window.resize(400, 300);
    auto* source = new QWidget(&window);
    double zoom = 0.25;
    DragPreviewHelper preview([&] { return zoom; });
    preview.UpdatePositionInternal(QPoint(1, 1)); // before a drag: nothing
    EXPECT_EQ(preview.Preview(), nullptr);

    QPixmap icon(50, 50);
    preview.StartDrag(source, icon, QPoint(100, 100), 50, 50);
    ASSERT_NE(preview.Preview(), nullptr);
    EXPECT_DOUBLE_EQ(preview.Scale(), 0.4);
    EXPECT_EQ(preview.Preview()->size(), QSize(20, 20));
    // The pointer sits at 0.4 times the offsets (16, 12) inside the picture.
    EXPECT_EQ(preview.Preview()->pos(), QPoint(94, 95));

    zoom = 2;
    preview.UpdatePositionInternal(QPoint(200, 150));
    EXPECT_EQ(preview.Preview()->size(), QSize(100, 100));
    EXPECT_EQ(preview.Preview()->pos(), QPoint(168, 126));
    EXPECT_TRUE(preview.Preview()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
} // namespace vanrik
