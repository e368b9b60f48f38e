// The category filter's tree: ticks written to the items, the items' cascade shown, bound while shown.
#include "app/export/CategorySelectionTree.h"
#include "data/model/ActorCategory.h"
#include "data/model/VanrikSystem.h"
#include "data/viewmodel/export/VanrikSystemSelectionViewModel.h"
#include "utility/ManualRelayCommand.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

struct Tree
{
    std::shared_ptr<ActorCategory> doors = std::make_shared<ActorCategory>(QStringLiteral("Türen"), 1);
    std::shared_ptr<VanrikSystem> west = std::make_shared<VanrikSystem>(QStringLiteral("West"));
    std::shared_ptr<VanrikSystem> wing = std::make_shared<VanrikSystem>(QStringLiteral("Flügel"));
    std::shared_ptr<VanrikSystem> unused = std::make_shared<VanrikSystem>(QStringLiteral("Leer"));
    std::shared_ptr<VanrikSystem> east = std::make_shared<VanrikSystem>(QStringLiteral("Ost"));
    VanrikSystemSelectionViewModel::Ptr wingItem = std::make_shared<VanrikSystemSelectionViewModel>(wing, false, true, 1);
    VanrikSystemSelectionViewModel::Ptr unusedItem = std::make_shared<VanrikSystemSelectionViewModel>(unused, false, false, 0);
    VanrikSystemSelectionViewModel::Ptr westItem =
        std::make_shared<VanrikSystemSelectionViewModel>(west, false, true, 1, std::vector{wingItem, unusedItem});
    VanrikSystemSelectionViewModel::Ptr eastItem = std::make_shared<VanrikSystemSelectionViewModel>(east, false, false, 0);
    ActorCategorySelectionViewModel::Ptr category =
        std::make_shared<ActorCategorySelectionViewModel>(doors, false, true, 2, std::vector{westItem, eastItem});
    ObservableCollection<ActorCategorySelectionViewModel::Ptr> items{std::vector{category}};
    CategorySelectionTree control;

    Tree()
    {
        for (const auto& system : {west, wing, unused, east})
            system->setName(system->OnSiteKey());
        category->setEnabled(true);
        control.SetCategories(&items);
        control.SetCategorySelectionEnabled(true);
        control.resize(300, 400);
        control.show();
        // Entries made while the tree shows appear at the next turn of the event loop.
        QCoreApplication::processEvents();
    }

    QCheckBox* box(const std::shared_ptr<VanrikSystem>& system) const
    {
        return control.EntryBox(system->NameWithoutFirstSuperSystem());
    }
};

void click(QCheckBox* box)
{
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCoreApplication::processEvents();
}

} // namespace

TEST(CategorySelectionTreeTest, ATickSelectsTheEnabledSystemsAndUntickingClearsAll)
{
    Tree t;
    QCheckBox* category = t.control.EntryBox(QStringLiteral("Türen"));
    ASSERT_TRUE(category);
    EXPECT_FALSE(t.box(t.wing)->isVisible());
    click(category);
    EXPECT_TRUE(t.category->Selected());
    EXPECT_TRUE(t.westItem->Selected());
    EXPECT_TRUE(t.wingItem->Selected());
    EXPECT_FALSE(t.eastItem->Selected());
    EXPECT_FALSE(t.unusedItem->Selected());
    EXPECT_TRUE(t.box(t.west)->isChecked());
    EXPECT_FALSE(t.box(t.east)->isEnabled());
    // The subsystems of a ticked system show, ticked where enabled.
    EXPECT_TRUE(t.box(t.wing)->isVisible());
    EXPECT_TRUE(t.box(t.wing)->isChecked());
    EXPECT_FALSE(t.box(t.unused)->isChecked());

    click(t.box(t.wing));
    EXPECT_FALSE(t.wingItem->Selected());
    click(category);
    for (const auto& item : {t.westItem, t.wingItem, t.eastItem, t.unusedItem})
        EXPECT_FALSE(item->Selected());
    EXPECT_FALSE(t.box(t.west)->isChecked());
    EXPECT_FALSE(t.box(t.wing)->isVisible());
}

TEST(CategorySelectionTreeTest, TheSwitchAndTheCommands)
{
    Tree t;
    bool switched = true;
    QObject::connect(&t.control, &CategorySelectionTree::CategorySelectionEnabledChanged, [&](bool on) { switched = on; });
    int all = 0;
    t.control.SetSelectAllCommand(std::make_shared<ManualRelayCommand>([&](const QVariant&) { ++all; }, true));
    QTest::mouseClick(t.control.SelectAllButton(), Qt::LeftButton);
    EXPECT_EQ(all, 1);
    // Unset commands do nothing.
    QTest::mouseClick(t.control.InvertButton(), Qt::LeftButton);
    QTest::mouseClick(t.control.FilterBox(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(switched);
    EXPECT_FALSE(t.control.SelectAllButton()->isEnabled());
    t.control.SetCategorySelectionEnabled(true);
    EXPECT_TRUE(t.control.FilterBox()->isChecked());
    EXPECT_TRUE(t.control.InvertButton()->isEnabled());
}

TEST(CategorySelectionTreeTest, HiddenItListensToNothingAndShowsTheCurrentStateAgain)
{
    Tree t;
    t.control.hide();
    EXPECT_FALSE(t.control.IsBound());
    EXPECT_EQ(t.category->PropertyChanged.handlerCount(), 0u);
    t.category->setSelected(true);
    t.doors->setName(QStringLiteral("Tore"));
    t.control.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.control.IsBound());
    QCheckBox* category = t.control.EntryBox(QStringLiteral("Tore"));
    ASSERT_TRUE(category);
    EXPECT_TRUE(category->isChecked());
    EXPECT_TRUE(t.box(t.west)->isChecked());
    // Renames show while bound.
    t.doors->setName(QStringLiteral("Türen"));
    EXPECT_EQ(category->text(), QStringLiteral("Türen"));
}
