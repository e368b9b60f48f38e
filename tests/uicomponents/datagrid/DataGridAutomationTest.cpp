#include "uicomponents/datagrid/DataGridViewFixture.h"

#include "datagrid/GroupedSource.h"
#include "uicomponents/datagrid/DataGridCellAutomationPeer.h"
#include "uicomponents/datagrid/DataGridGroupItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class DataGridAutomationTest : public DataGridViewFixture
{
protected:
    QAccessibleInterface* table() { return QAccessible::queryAccessibleInterface(&view); }
};

} // namespace

TEST_F(DataGridAutomationTest, TheViewAnswersAsATableOfItsItems)
{
    fill(30, 3);
    QAccessibleInterface* grid = table();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* t = grid->tableInterface();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rowCount(), 30);
    EXPECT_EQ(t->columnCount(), 3);
    QAccessibleInterface* cell = t->cellAt(0, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), recordOf(list->GetAt(0)).Cells[1]);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(grid->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(grid->child(0)->text(QAccessible::Name), QStringLiteral("Spalte 1"));
}

TEST_F(DataGridAutomationTest, ScrollPercentsAndViewSizes)
{
    fill(100, 3);
    DataGridAutomationPeer& peer = view.automationPeer();
    // Three columns fit: nothing scrolls sideways.
    EXPECT_FALSE(peer.HorizontallyScrollable());
    EXPECT_EQ(peer.HorizontalViewSize(), 100);
    EXPECT_EQ(peer.HorizontalScrollPercent(), DataGridAutomationPeer::kNoScroll);
    EXPECT_TRUE(peer.VerticallyScrollable());
    EXPECT_EQ(messageOf([&] { peer.Scroll(ScrollAmount::SmallIncrement, ScrollAmount::NoAmount); }),
              QStringLiteral("Cannot perform the operation."));

    for (int c = 3; c < 12; ++c)
        view.grid().Columns().Add(recordColumn(c, DataGridLength(100)));
    settle();
    ASSERT_TRUE(peer.HorizontallyScrollable());
    peer.SetScrollPercent(50, DataGridAutomationPeer::kNoScroll);
    settle();
    EXPECT_DOUBLE_EQ(view.grid().HorizontalScrollBarValue(), view.grid().HorizontalScrollBarMaximum() / 2);
    EXPECT_DOUBLE_EQ(peer.HorizontalScrollPercent(), 50);
    EXPECT_EQ(view.grid().VerticalOffset(), 0);
    EXPECT_EQ(messageOf([&] { peer.SetScrollPercent(100.5, DataGridAutomationPeer::kNoScroll); }),
              QStringLiteral("Cannot perform the operation."));
    const double before = view.grid().VerticalOffset();
    peer.Scroll(ScrollAmount::NoAmount, ScrollAmount::LargeIncrement);
    settle();
    EXPECT_GT(view.grid().VerticalOffset(), before);
}

TEST_F(DataGridAutomationTest, HeaderHelpTextNamesTheSortDirection)
{
    fill(5, 2);
    QAccessibleInterface* header = table()->child(0);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->text(QAccessible::Help).isEmpty());
    view.grid().Columns().Item(0)->SetSortDirection(DataGridSortDirection::Ascending);
    EXPECT_EQ(header->text(QAccessible::Help), QStringLiteral("Ascending"));
    view.grid().Columns().Item(0)->SetSortDirection(DataGridSortDirection::Descending);
    EXPECT_EQ(header->text(QAccessible::Help), QStringLiteral("Descending"));
}

TEST_F(DataGridAutomationTest, GroupedCellsCountColumnsWithoutTheSpacer)
{
    auto column = std::make_shared<DataGridTextColumn>();
    column->SetHeader(QStringLiteral("Name"));
    column->SetBinding(DataGridBinding(QStringLiteral("name"), [](const DataItem& item) { return QVariant(nameOf(item)); }));
    view.grid().Columns().Add(column);
    auto a = group("A", things("a", 2));
    auto view_ = std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{a, group("B", things("b", 1))});
    view.grid().SetItemsSource(view_);
    show();
    DataGridAutomationPeer& peer = view.automationPeer();
    EXPECT_EQ(peer.ColumnCount(), 1);
    const auto item = peer.GetItem(0, 0);
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, std::make_pair(1, 1)); // slot 1 (after the header), grid column 1 (after the spacer)
    EXPECT_FALSE(peer.GetItem(3, 0)) << "rows are bounded by the items, not the slots";
    EXPECT_EQ(DataGridCellAutomationPeer(peer, 1, 1).ColumnIndex(), 0);

    QAccessibleInterface* cell = table()->tableInterface()->cellAt(0, 0);
    ASSERT_TRUE(cell && cell->tableCellInterface());
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 0);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("a0"));

    // A group answers as expanded and collapses through its action.
    QAccessibleInterface* groupChild = table()->child(table()->childCount() - 2);
    ASSERT_TRUE(groupChild);
    EXPECT_EQ(groupChild->role(), QAccessible::Grouping);
    EXPECT_TRUE(groupChild->state().expanded);
    groupChild->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_EQ(peer.GetOrCreateGroupPeer(a).State(), DataGridGroupItemAutomationPeer::ExpandCollapseState::Collapsed);
    EXPECT_TRUE(groupChild->state().collapsed);
    peer.GetOrCreateGroupPeer(a).Expand();
    EXPECT_EQ(view.grid().VisibleSlotCount(), 5);
}

TEST_F(DataGridAutomationTest, SelectionThroughItemPeersAndItsAnnouncements)
{
    fill(10, 2);
    DataGrid& grid = view.grid();
    DataGridAutomationPeer& peer = view.automationPeer();
    peer.IsListening = [](AutomationEvent) { return true; };
    std::vector<AutomationEventRecord> events;
    ScopedConnection recording = peer.EventRaised.connect([&](const AutomationEventRecord& r) {
        if (r.Event != AutomationEvent::ScrollPropertyChanged)
            events.push_back(r);
    });
    DataGridItemAutomationPeer& first = peer.GetOrCreateItemPeer(list->GetAt(0));
    DataGridItemAutomationPeer& second = peer.GetOrCreateItemPeer(list->GetAt(1));

    second.Select();
    // The new current cell, then the item: ElementSelected on each, nothing added or removed.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Event, AutomationEvent::ElementSelected);
    EXPECT_EQ(events[0].Slot, 1);
    EXPECT_FALSE(events[0].Item);
    EXPECT_EQ(events[1].Event, AutomationEvent::ElementSelected);
    EXPECT_EQ(events[1].Item, list->GetAt(1));

    events.clear();
    first.AddToSelection();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Event, AutomationEvent::ElementAddedToSelection);
    EXPECT_EQ(events[0].Item, list->GetAt(0));
    EXPECT_EQ(peer.GetSelection().size(), 2u);

    grid.SetSelectionMode(DataGridSelectionMode::Single);
    first.Select();
    EXPECT_EQ(messageOf([&] { second.AddToSelection(); }), QStringLiteral("Cannot perform the operation."));
    EXPECT_EQ(messageOf([&] { first.AddToSelection(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(first.Name(), recordOf(list->GetAt(0)).Cells[0]);
}

TEST_F(DataGridAutomationTest, InvokingACellEditsItAndInvokingItAgainCommits)
{
    fill(5, 2);
    DataGridAutomationPeer& peer = view.automationPeer();
    peer.IsListening = [](AutomationEvent) { return true; };
    int invoked = 0;
    ScopedConnection recording = peer.EventRaised.connect([&](const AutomationEventRecord& r) {
        if (r.Event == AutomationEvent::Invoked && r.Slot == 1)
            ++invoked;
    });
    DataGridCellAutomationPeer cell(peer, 1, 0);
    EXPECT_EQ(cell.Name(), recordOf(list->GetAt(1)).Cells[0]);
    cell.Invoke();
    settle();
    EXPECT_EQ(view.grid().EditingColumnIndex(), 0);
    EXPECT_EQ(invoked, 1);
    cell.Invoke();
    settle();
    EXPECT_EQ(view.grid().EditingColumnIndex(), -1);
    EXPECT_EQ(invoked, 2);
    EXPECT_EQ(messageOf([&] { cell.RemoveFromSelection(); }), QStringLiteral("Cannot perform the operation."));
}
