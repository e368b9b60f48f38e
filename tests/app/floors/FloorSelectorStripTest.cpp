#include "app/floors/FloorEditingFixture.h"

#include "app/floors/FloorSelector.h"
#include "app/floors/FloorTile.h"
#include "app/controls/VanrikDragger.h"
#include "data/model/Floor.h"
#include "data/strings/Resources.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The strip in a window of its own, as the project page holds it.
struct Strip
{
    QWidget window;
    FloorSelector* strip;

    Strip()
    {
        auto* layout = new QHBoxLayout(&window);
        strip = new FloorSelector(&window);
        layout->addWidget(strip);
        layout->addStretch(1);
        window.resize(900, 600);
        window.show();
        FloorEditingHost::settle();
    }
    void resize(int width)
    {
        window.resize(width, 600);
        FloorEditingHost::settle();
    }
};

} // namespace

TEST(FloorSelectorStripTest, TurnsCompactInANarrowWindow)
{
    FloorEditingHost h;
    Strip s;
    EXPECT_FALSE(h.visual()->CompactMode());
    s.resize(800);
    EXPECT_TRUE(h.visual()->CompactMode());
    EXPECT_FALSE(s.strip->FloorTiles().front()->Thumbnail()->isVisibleTo(s.strip));
    s.resize(850);
    EXPECT_FALSE(h.visual()->CompactMode());
}

TEST(FloorSelectorStripTest, TilesSelectAndOpenTheEditingWindow)
{
    FloorEditingHost h;
    runSync(h.vm()->AddFloorAsync());
    Strip s;
    EXPECT_FALSE(s.strip->SchemaArea()->isVisibleTo(s.strip));
    ASSERT_EQ(s.strip->FloorTiles().size(), 2u);
    FloorTile* second = s.strip->FloorTiles()[1];
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(h.visual()->SelectedFloor(), second->Entry()->Floor());
    // Only the selected tile shows its edit button.
    for (FloorTile* tile : s.strip->FloorTiles())
        EXPECT_EQ(tile->EditButton()->isVisibleTo(tile), tile == second);
    EXPECT_EQ(second->BorderThickness(), 4);
    second->EditButton()->click();

    runSync(h.vm()->AddSchemaAsync());
    FloorEditingHost::settle();
    EXPECT_TRUE(s.strip->SchemaArea()->isVisibleTo(s.strip));
    ASSERT_EQ(s.strip->SchemaTiles().size(), 1u);
    QTest::mouseDClick(s.strip->SchemaTiles()[0], Qt::LeftButton, {}, QPoint(10, 10));
    FloorEditingHost::settle();
    EXPECT_EQ(h.windows->opened, (QStringList{"floor", "schema"}));
}

TEST(FloorSelectorStripTest, DrawerToggleFollowsTheLeftButtonOnly)
{
    FloorEditingHost h;
    Strip s;
    QWidget* toggle = s.strip->DrawerToggle();
    QTest::mouseClick(toggle, Qt::RightButton);
    EXPECT_FALSE(h.visual()->ShowDrawer());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(h.visual()->ShowDrawer());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(h.visual()->ShowDrawer());
    EXPECT_EQ(s.strip->DrawerCount()->text(), Resources::Text(u"FloorViewModel_Empty"));
    EXPECT_TRUE(VanrikDragger::GetVanrikCanDrop(s.strip->DropArea()));
    const auto dropped = VanrikDragger::GetVanrikDropCommand(s.strip->DropArea());
    ASSERT_TRUE(bool(dropped));
    dropped(QVariant(), QPoint());
    EXPECT_TRUE(h.host.loggers->loggedUnder(QStringLiteral("Vanrik.Dudaza.View.FloorSelector"), QStringLiteral("Dropped on FloorSelector")));
}

TEST(FloorSelectorStripTest, ATilesMenuSelectsItsPageAndOpensTheEditingWindowOnIt)
{
    FloorEditingHost h;
    runSync(h.vm()->AddSchemaAsync());
    runSync(h.vm()->AddFloorAsync());
    Strip s;
    h.visual()->SetSelectedFloor(s.strip->FloorTiles()[0]->Entry()->Floor());
    FloorEditingHost::settle();
    ASSERT_EQ(s.strip->SchemaTiles().size(), 1u);
    for (FloorTile* tile : {s.strip->FloorTiles()[1], s.strip->SchemaTiles()[0]}) {
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10), tile->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(tile, &menuKey);
        EXPECT_EQ(h.visual()->SelectedFloor(), tile->Entry()->Floor());
        ASSERT_NE(tile->Menu(), nullptr);
        EXPECT_TRUE(tile->Menu()->isVisible());
        EXPECT_EQ(tile->EditAction()->text(), qtTrId("FloorSelector_Edit_Tooltip"));
        tile->EditAction()->trigger();
        tile->Menu()->close();
        FloorEditingHost::settle();
    }
    EXPECT_EQ(h.windows->opened, (QStringList{"floor", "schema"}));
}
