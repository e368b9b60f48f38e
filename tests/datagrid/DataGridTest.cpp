#include "FakeGridHost.h"
#include "TestSources.h"

#include "datagrid/DataGrid.h"
#include "datagrid/EnumerableCollectionView.h"
#include "datagrid/ISupportIncrementalLoading.h"
#include "datagrid/ListCollectionView.h"
#include "datagrid/ObservableCollectionSource.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <coroutine>
#include <set>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using Things = ObservableCollection<std::shared_ptr<Thing>>;

class DataGridFixture : public ::testing::Test
{
protected:
    FakeHost host;
    DataGrid grid{&host};
    std::shared_ptr<Things> things = std::make_shared<Things>();
    QStringList events;
    ScopedConnection selectionConnection;
    ScopedConnection currentCellConnection;

    void SetUp() override
    {
        grid.Columns().Add(std::make_shared<DataGridColumn>());
        grid.SetAvailableSize(QSizeF(800, 440));
        selectionConnection = grid.SelectionChanged.connect([this](const SelectionChangedEventArgs& args) {
            events << QStringLiteral("SelectionChanged+%1-%2").arg(args.AddedItems.size()).arg(args.RemovedItems.size());
        });
        currentCellConnection = grid.CurrentCellChanged.connect([this] { events << QStringLiteral("CurrentCellChanged"); });
    }

    void show(int count)
    {
        for (int i = 0; i < count; ++i)
            things->Add(std::make_shared<Thing>(QString::number(i)));
        grid.SetItemsSource(std::make_shared<ObservableCollectionSource<Thing>>(things));
        layout();
        events.clear();
    }

    void layout()
    {
        grid.layoutNow();
        checkInvariants();
    }

    DataItem item(int index) const { return things->at(index); }

    void checkInvariants()
    {
        const auto& dd = grid.DisplayData();
        EXPECT_EQ(grid.SlotCount(), grid.DataConnection().Count() + grid.RowGroupHeadersTable().IndexCount());
        EXPECT_EQ(grid.VisibleSlotCount(),
                  grid.SlotCount() - grid.CollapsedSlotsTable().GetIndexCount(0, grid.SlotCount() - 1));
        if (dd.FirstScrollingSlot == -1) {
            EXPECT_EQ(dd.LastScrollingSlot, -1);
            EXPECT_EQ(dd.NumDisplayedScrollingElements(), 0);
        } else {
            EXPECT_LE(dd.FirstScrollingSlot, dd.LastScrollingSlot);
            EXPECT_LT(dd.LastScrollingSlot, grid.SlotCount());
            EXPECT_EQ(dd.NumDisplayedScrollingElements(), dd.LastScrollingSlot - dd.FirstScrollingSlot + 1);
            int slot = dd.FirstScrollingSlot;
            for (const auto& element : dd.GetScrollingElements()) {
                ASSERT_TRUE(element->IsRow());
                const auto& row = static_cast<const DataGridRow&>(*element);
                EXPECT_EQ(row.Slot(), slot);
                EXPECT_EQ(row.Index(), grid.RowIndexFromSlot(slot));
                EXPECT_EQ(row.DataContext(), grid.DataConnection().GetDataItem(row.Index()));
                ++slot;
            }
        }
        EXPECT_GE(grid.FirstElementHiddenHeight(), 0);
        EXPECT_GE(grid.VerticalOffset() + 1e-9, grid.FirstElementHiddenHeight());
        if (dd.FirstScrollingSlot == 0) {
            EXPECT_NEAR(grid.VerticalOffset(), grid.FirstElementHiddenHeight(), 1e-9);
        }
        EXPECT_GE(grid.RowHeightEstimate(), 1);
        // Nothing is realised beyond the displayed rows and the rows waiting for reuse.
        const std::size_t kept = std::size_t(dd.NumDisplayedScrollingElements()) + dd.RecycledRows.size()
            + dd.FullyRecycledRows.size() + (grid.EditingRow() ? 1 : 0) + (grid.FocusedRow() ? 1 : 0);
        EXPECT_LE(grid.RowsPresenter().Children().size(), kept);
        EXPECT_EQ(host.children.size(), grid.RowsPresenter().Children().size());
    }

    double coveredHeight() const
    {
        double total = -grid.FirstElementHiddenHeight();
        for (const auto& element : grid.DisplayData().GetScrollingElements())
            total += element->DesiredHeight();
        return total;
    }

};

} // namespace

TEST(DataGridPropertiesTest, FreshGridDefaults)
{
    DataGrid grid;
    EXPECT_EQ(grid.SelectedIndex(), -1);
    EXPECT_EQ(grid.SelectedItem(), nullptr);
    EXPECT_EQ(grid.SelectionMode(), DataGridSelectionMode::Extended);
    EXPECT_EQ(grid.HeadersVisibility(), DataGridHeadersVisibility::Column);
    EXPECT_EQ(grid.GridLinesVisibility(), DataGridGridLinesVisibility::None);
    EXPECT_EQ(grid.ClipboardCopyMode(), DataGridClipboardCopyMode::ExcludeHeader);
    EXPECT_EQ(grid.MinColumnWidth(), 20);
    EXPECT_TRUE(std::isinf(grid.MaxColumnWidth()));
    EXPECT_EQ(grid.DataFetchSize(), 3);
    EXPECT_EQ(grid.IncrementalLoadingThreshold(), 3);
    EXPECT_TRUE(std::isnan(grid.RowHeight()));
    EXPECT_TRUE(std::isnan(grid.RowHeaderWidth()));
    EXPECT_TRUE(std::isnan(grid.ColumnHeaderHeight()));
    EXPECT_TRUE(grid.AreRowGroupHeadersFrozen());
    EXPECT_FALSE(grid.AreRowDetailsFrozen());
    EXPECT_TRUE(grid.IsValid());
    EXPECT_FALSE(grid.IsReadOnly());
    EXPECT_EQ(grid.HorizontalScrollBarVisibility(), ScrollBarVisibility::Auto);
    EXPECT_EQ(grid.VerticalScrollBarVisibility(), ScrollBarVisibility::Auto);
    EXPECT_EQ(grid.IncrementalLoadingTriggerValue(), IncrementalLoadingTrigger::Edge);
    EXPECT_EQ(grid.FrozenColumnCount(), 0);
    EXPECT_EQ(grid.CurrentColumn(), nullptr);
    EXPECT_EQ(grid.ColumnWidth().UnitType(), DataGridLengthUnitType::Auto);
    EXPECT_EQ(grid.RowDetailsVisibilityMode(), DataGridRowDetailsVisibilityMode::VisibleWhenSelected);
    EXPECT_EQ(grid.RowHeightEstimate(), 22);
}

TEST_F(DataGridFixture, RejectedValuesKeepTheOldValueAndNameTheRule)
{
    struct Case
    {
        std::function<void()> set;
        const char* message;
    };
    grid.SetMaxColumnWidth(25);
    const Case cases[] = {
        {[&] { grid.SetColumnHeaderHeight(3.5); }, "ColumnHeaderHeight must be greater than or equal to 4."},
        {[&] { grid.SetColumnHeaderHeight(32768.5); }, "ColumnHeaderHeight must be less than or equal to 32768."},
        {[&] { grid.SetRowHeight(65536.5); }, "RowHeight must be less than or equal to 65536."},
        {[&] { grid.SetRowHeight(-1); }, "RowHeight must be greater than or equal to 0."},
        {[&] { grid.SetMinColumnWidth(30); }, "MinColumnWidth must be less than or equal to MaxColumnWidth."},
        {[&] { grid.SetMinColumnWidth(std::nan("")); }, "MinColumnWidth cannot be set to double.NAN."},
        {[&] { grid.SetMaxColumnWidth(10); }, "MaxColumnWidth must be greater than or equal to MinColumnWidth."},
        {[&] { grid.SetDataFetchSize(-1); }, "DataFetchSize must be greater than or equal to 0."},
        {[&] { grid.SetFrozenColumnCount(-1); }, "FrozenColumnCount must be greater than or equal to 0."},
        {[&] { grid.SetRowHeaderWidth(3); }, "RowHeaderWidth must be greater than or equal to 4."},
        {[&] { grid.SetIsValid(false); }, "IsValid cannot be set because the underlying property is read only."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf(c.set), QString::fromLatin1(c.message));
    EXPECT_TRUE(std::isnan(grid.ColumnHeaderHeight()));
    EXPECT_TRUE(std::isnan(grid.RowHeight()));
    EXPECT_EQ(grid.MinColumnWidth(), 20);
    EXPECT_EQ(grid.MaxColumnWidth(), 25);
    EXPECT_EQ(grid.DataFetchSize(), 3);
    EXPECT_TRUE(grid.IsValid());

    try {
        grid.SetColumnHeaderHeight(3.5);
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), QStringLiteral("value"));
    }
    grid.SetColumnHeaderHeight(4);
    grid.SetColumnHeaderHeight(32768);
    grid.SetRowHeight(65536);
    EXPECT_EQ(grid.RowHeight(), 65536);
}

TEST_F(DataGridFixture, ASourceChangeWhileARowLoadsIsRefused)
{
    show(30);
    const auto source = grid.ItemsSource();
    QString message = QStringLiteral("<not loaded>");
    ScopedConnection c = grid.LoadingRow.connect([&](DataGridRow&) {
        message = messageOf([&] { grid.SetItemsSource(nullptr); });
        EXPECT_EQ(messageOf([&] { things->Add(std::make_shared<Thing>(QStringLiteral("x"))); }),
                  QStringLiteral("Items cannot be added, removed or reset while rows are loading or unloading."));
    });
    grid.ProcessVerticalScroll(22);
    grid.layoutNow();
    EXPECT_EQ(message, QStringLiteral("Items cannot be added, removed or reset while rows are loading or unloading."));
    EXPECT_EQ(grid.ItemsSource(), source);
    c.disconnect();
    grid.SetItemsSource(std::make_shared<ObservableCollectionSource<Thing>>(std::make_shared<Things>()));
    things->Insert(0, std::make_shared<Thing>(QStringLiteral("y")));
}

TEST_F(DataGridFixture, FirstMeasuredRowReplacesTheEstimate)
{
    host.rowHeight = 30;
    show(100);
    EXPECT_EQ(grid.RowHeightEstimate(), 30);
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 0);
    EXPECT_EQ(grid.DisplayData().LastScrollingSlot, 14); // 440 / 30: 14 rows and part of the 15th
    EXPECT_TRUE(grid.VerticalScrollBarShown());
    EXPECT_NEAR(grid.VerticalScrollBarMaximum(), 100 * 30 - 440, 1e-9);
}

TEST_F(DataGridFixture, TheEstimateNeverFallsBelowOnePixel)
{
    host.rowHeight = 0.25;
    show(5000);
    EXPECT_GE(grid.RowHeightEstimate(), 1);
}

TEST_F(DataGridFixture, ALargeScrollEstimatesTheTargetSlot)
{
    show(1000);
    grid.ProcessVerticalScroll(2200);
    layout();
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 101);
    EXPECT_EQ(grid.VerticalOffset(), 2200);
    EXPECT_NEAR(coveredHeight(), 440, 22);

    // Small steps walk the rows.
    grid.ProcessVerticalScroll(2200 + 11);
    layout();
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 101);
    EXPECT_EQ(grid.FirstElementHiddenHeight(), 11);
    grid.ProcessVerticalScroll(2200 + 50);
    layout();
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 103);
    EXPECT_NEAR(grid.FirstElementHiddenHeight(), 6, 1e-9);
    grid.ProcessVerticalScroll(0);
    layout();
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 0);
    EXPECT_EQ(grid.VerticalOffset(), 0);
}

TEST_F(DataGridFixture, InsertionAboveTheWindowRaisesTheOffsetByTheEstimate)
{
    show(1000);
    grid.ProcessVerticalScroll(2200);
    layout();
    // The estimate has learnt from the rows shown so far; what lies above the window is only estimated.
    double estimate = grid.RowHeightEstimate();
    things->Insert(10, std::make_shared<Thing>(QStringLiteral("new")));
    checkInvariants();
    EXPECT_DOUBLE_EQ(grid.VerticalOffset(), 2200 + estimate);
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 102);

    const double offset = grid.VerticalOffset();
    estimate = grid.RowHeightEstimate();
    things->RemoveAt(3);
    checkInvariants();
    EXPECT_DOUBLE_EQ(grid.VerticalOffset(), offset - estimate);
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 101);

    // An item inserted inside the window is realised there.
    things->Insert(105, std::make_shared<Thing>(QStringLiteral("inside")));
    layout();
    EXPECT_EQ(grid.DataConnection().GetDataItem(105), things->at(105));
}

TEST_F(DataGridFixture, RemovalAtTheBottomLowersTheOffset)
{
    show(100);
    grid.ProcessVerticalScroll(grid.VerticalScrollBarMaximum());
    layout();
    const double bottom = grid.VerticalOffset();
    EXPECT_EQ(grid.DisplayData().LastScrollingSlot, 99);
    EXPECT_NEAR(coveredHeight(), 440, 1e-9);
    things->RemoveAt(99);
    checkInvariants();
    EXPECT_EQ(grid.VerticalOffset(), bottom - 22);
    layout();
    EXPECT_EQ(grid.DisplayData().LastScrollingSlot, 98);
}

TEST_F(DataGridFixture, SettingSelectedItemRaisesCurrentCellThenSelectionOnce)
{
    show(10);
    grid.SetSelectedItem(item(4));
    EXPECT_EQ(events, (QStringList{"CurrentCellChanged", "SelectionChanged+1-0"}));
    EXPECT_EQ(grid.SelectedIndex(), 4);
    EXPECT_EQ(grid.CurrentSlot(), 4);
    EXPECT_EQ(grid.CurrentItem(), item(4));
    EXPECT_EQ(grid.SelectedItems().Count(), 1);

    events.clear();
    grid.SetSelectedItem(thing("stranger"));
    EXPECT_EQ(events, (QStringList{"SelectionChanged+0-1"}));
    EXPECT_EQ(grid.SelectedIndex(), -1);
    EXPECT_EQ(grid.SelectedItem(), nullptr);

    events.clear();
    grid.SetSelectedIndex(10);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(grid.SelectedItems().Count(), 0);
}

TEST_F(DataGridFixture, ANewSourceRaisesNothingBeforeTheNextLayout)
{
    for (int i = 0; i < 5; ++i)
        things->Add(std::make_shared<Thing>(QString::number(i)));
    grid.SetItemsSource(std::make_shared<ObservableCollectionSource<Thing>>(things));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(grid.CurrentSlot(), -1);
    layout();
    EXPECT_EQ(events, (QStringList{"CurrentCellChanged"}));
    EXPECT_EQ(grid.CurrentSlot(), 0);
    EXPECT_EQ(grid.CurrentColumnIndex(), 0);
    EXPECT_EQ(grid.SelectedItems().Count(), 0);
    EXPECT_EQ(grid.SelectionAnchorSlot(), 0);
}

TEST_F(DataGridFixture, ExtendFromAnchorSelectsTheRangeAndKeepsTheAnchor)
{
    show(10);
    grid.UpdateSelectionAndCurrency(0, 7, DataGridSelectionAction::SelectOnlyCurrent, false);
    EXPECT_EQ(grid.SelectionAnchorSlot(), 7);
    grid.UpdateSelectionAndCurrency(0, 3, DataGridSelectionAction::ExtendFromAnchor, false);
    EXPECT_EQ(grid.SelectedItems().Count(), 5);
    EXPECT_TRUE(grid.SelectedItems().ContainsAll(3, 7));
    EXPECT_EQ(grid.SelectionAnchorSlot(), 7);
    EXPECT_EQ(grid.CurrentSlot(), 3);
    // In Extended mode a selected current row is the selected item.
    EXPECT_EQ(grid.SelectedItem(), item(3));
    EXPECT_EQ(grid.SelectedItems().at(1), item(4));
    EXPECT_EQ(grid.SelectedItems().IndexOf(item(7)), 4);
    EXPECT_EQ(grid.SelectedItems().IndexOf(item(8)), -1);

    grid.SetSelectionMode(DataGridSelectionMode::Single);
    grid.UpdateSelectionAndCurrency(0, 7, DataGridSelectionAction::SelectOnlyCurrent, false);
    grid.UpdateSelectionAndCurrency(0, 3, DataGridSelectionAction::ExtendFromAnchor, false);
    EXPECT_EQ(grid.SelectedItems().Count(), 1);
    EXPECT_TRUE(grid.SelectedItems().ContainsSlot(3));
    EXPECT_EQ(grid.SelectionAnchorSlot(), 3);
}

TEST_F(DataGridFixture, AResetKeepsTheSelectedItems)
{
    auto list = std::make_shared<ManualList>();
    for (int i = 0; i < 10; ++i)
        list->items.push_back(thing(std::to_string(i).c_str()));
    grid.SetItemsSource(list);
    layout();
    grid.SetSelectedItem(list->items[2]);
    grid.SelectedItems().Add(list->items[5]);
    events.clear();
    std::vector<DataItem> reversed(list->items.rbegin(), list->items.rend());
    list->reset(reversed);
    layout();
    EXPECT_EQ(grid.SelectedItems().Count(), 2);
    EXPECT_TRUE(grid.SelectedItems().ContainsSlot(7));
    EXPECT_TRUE(grid.SelectedItems().ContainsSlot(4));
    EXPECT_TRUE(events.filter(QStringLiteral("SelectionChanged")).isEmpty());
}

TEST_F(DataGridFixture, AFailedRowCommitBlocksSelectedItemSilently)
{
    show(10);
    grid.SetSelectedItem(item(2));
    ASSERT_TRUE(grid.BeginRowEdit(grid.DisplayData().GetDisplayedRow(2)));
    ScopedConnection refuse = grid.RowEditEnding.connect([](DataGridRowEditEndingEventArgs& args) { args.Cancel = true; });
    events.clear();
    grid.SetSelectedItem(item(5));
    EXPECT_EQ(grid.SelectedItem(), item(2));
    EXPECT_EQ(grid.SelectedIndex(), 2);
    EXPECT_EQ(grid.CurrentSlot(), 2);
    EXPECT_EQ(grid.SelectedItems().Count(), 1);
    EXPECT_TRUE(events.isEmpty());

    refuse.disconnect();
    grid.SetSelectedItem(item(5));
    EXPECT_EQ(grid.SelectedIndex(), 5);
    EXPECT_EQ(grid.EditingRow(), nullptr);
}

TEST_F(DataGridFixture, SeveralItemsInOneChangeGiveOneRowEach)
{
    auto list = std::make_shared<ManualList>();
    for (int i = 0; i < 4; ++i)
        list->items.push_back(thing(std::to_string(i).c_str()));
    grid.SetItemsSource(list);
    layout();
    list->insert(1, {thing("a"), thing("b"), thing("c")});
    checkInvariants();
    EXPECT_EQ(grid.SlotCount(), 7);
    layout();
    EXPECT_EQ(nameOf(grid.DisplayData().GetDisplayedRow(3)->DataContext()), QStringLiteral("c"));
    list->remove(0, 3);
    checkInvariants();
    EXPECT_EQ(grid.SlotCount(), 4);
    list->replace(0, thing("z"));
    layout();
    EXPECT_EQ(nameOf(grid.DisplayData().GetDisplayedRow(0)->DataContext()), QStringLiteral("z"));
}

TEST_F(DataGridFixture, TheGridFollowsTheViewsCurrentItem)
{
    auto list = std::make_shared<ManualList>();
    for (int i = 0; i < 6; ++i)
        list->items.push_back(thing(std::to_string(i).c_str()));
    auto view = std::make_shared<ListCollectionView>(list);
    grid.SetItemsSource(view);
    layout();
    // A view given as the source brings its current item as the selected item.
    EXPECT_EQ(grid.SelectedItem(), list->items[0]);
    events.clear();
    view->MoveCurrentToPosition(4);
    EXPECT_EQ(grid.CurrentSlot(), 4);
    EXPECT_EQ(grid.SelectedItem(), list->items[4]);
    EXPECT_EQ(events, (QStringList{"CurrentCellChanged", "SelectionChanged+1-1"}));

    // And the view follows the grid.
    grid.SetSelectedItem(list->items[1]);
    EXPECT_EQ(view->CurrentPosition(), 1);
}

TEST_F(DataGridFixture, AHundredThousandRowsRealiseOnlyTheWindow)
{
    show(100000);
    EXPECT_LE(host.rowsCreated, 21);
    grid.SetRowsSelection(0, 99999);
    EXPECT_EQ(grid.SelectedItems().SelectedSlotsTable().RangeCount(), 1);
    EXPECT_EQ(grid.SelectedItems().Count(), 100000);
    EXPECT_EQ(events, (QStringList{"SelectionChanged+100000-0"}));

    grid.ProcessVerticalScroll(grid.VerticalScrollBarMaximum());
    layout();
    EXPECT_EQ(grid.DisplayData().LastScrollingSlot, 99999);
    EXPECT_NEAR(coveredHeight(), 440, 1e-9);
    EXPECT_LE(host.rowsCreated, 42);

    for (int step = 0; step < 50; ++step) {
        grid.ProcessVerticalScroll(grid.VerticalOffset() - 97);
        layout();
    }
    EXPECT_LE(host.children.size(), 60u);
}

TEST_F(DataGridFixture, SelectedItemsListRules)
{
    show(10);
    EXPECT_EQ(grid.SelectedItems().Add(item(6)), 0); // the first goes through SelectedItem
    EXPECT_EQ(grid.SelectedItem(), item(6));
    EXPECT_EQ(grid.SelectedItems().Add(item(2)), 0); // placed in slot order
    EXPECT_EQ(grid.SelectedItems().at(1), item(6));
    EXPECT_EQ(messageOf([&] { grid.SelectedItems().Add(thing("stranger")); }),
              QStringLiteral("The item is not contained in the ItemsSource."));
    EXPECT_EQ(messageOf([&] { grid.SelectedItems().at(2); }),
              QStringLiteral("Index must be greater than or equal to 0 and less than 2."));
    grid.SelectedItems().RemoveAt(0);
    EXPECT_FALSE(grid.SelectedItems().Contains(item(2)));

    grid.SetSelectionMode(DataGridSelectionMode::Single);
    const QString single = QStringLiteral("Can only change SelectedItems collection in Extended selection mode. Use "
                                          "SelectedItem property in Single selection mode.");
    EXPECT_EQ(messageOf([&] { grid.SelectedItems().Add(item(1)); }), single);
    EXPECT_EQ(messageOf([&] { grid.SelectedItems().Clear(); }), single);
}

TEST_F(DataGridFixture, RemovingASelectedRowReportsItAsRemoved)
{
    show(10);
    grid.UpdateSelectionAndCurrency(0, 3, DataGridSelectionAction::SelectOnlyCurrent, false);
    grid.UpdateSelectionAndCurrency(0, 5, DataGridSelectionAction::ExtendFromAnchor, false);
    const DataItem four = item(4);
    events.clear();
    things->RemoveAt(4);
    EXPECT_EQ(events.filter(QStringLiteral("SelectionChanged")), (QStringList{"SelectionChanged+0-1"}));
    EXPECT_EQ(grid.SelectedItems().Count(), 2);
    EXPECT_TRUE(grid.SelectedItems().ContainsAll(3, 4));
    EXPECT_FALSE(grid.SelectedItems().Contains(four));
    checkInvariants();
}

TEST_F(DataGridFixture, DisplayDataKeepsSlotOrder)
{
    show(20);
    grid.ResetDisplayedRows();
    auto& dd = grid.DisplayData();
    std::vector<std::shared_ptr<DataGridRow>> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(std::make_shared<DataGridRow>());
    dd.LoadScrollingSlot(5, rows[1], true);
    dd.LoadScrollingSlot(6, rows[2], true);
    dd.LoadScrollingSlot(7, rows[3], true);
    dd.LoadScrollingSlot(4, rows[0], true);
    EXPECT_EQ(dd.FirstScrollingSlot, 4);
    EXPECT_EQ(dd.LastScrollingSlot, 7);
    const auto shown = dd.GetScrollingElements();
    ASSERT_EQ(shown.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown[std::size_t(i)], rows[std::size_t(i)]);
    dd.UnloadScrollingElement(4, true, false);
    EXPECT_EQ(dd.FirstScrollingSlot, 5);
    EXPECT_EQ(dd.GetDisplayedElement(7), rows[3]);
    dd.UnloadScrollingElement(7, true, false);
    dd.UnloadScrollingElement(6, true, false);
    dd.UnloadScrollingElement(5, true, false);
    EXPECT_EQ(dd.FirstScrollingSlot, -1);
    EXPECT_EQ(dd.LastScrollingSlot, -1);
}

namespace {
class CountingGrid : public DataGrid
{
public:
    using DataGrid::DataGrid;
    int groupChanges = 0;
    void CollectionViewGroupItems_VectorChanged(IObservableVector&, const IObservableVector::VectorChange&) override
    {
        ++groupChanges;
    }
};

class FakeVector : public IObservableVector
{
public:
    Signal<const VectorChange&> changed;
    int Count() const override { return 0; }
    DataItem GetAt(int) const override { return nullptr; }
    int IndexOf(const DataItem&) const override { return -1; }
    std::unique_ptr<IEnumerator> GetEnumerator() const override { return ManualList().GetEnumerator(); }
    Signal<const VectorChange&>& VectorChanged() override { return changed; }
};
} // namespace

TEST(DataGridGroupListenerTest, OneListenerPerGroupVector)
{
    FakeVector vector;
    {
        CountingGrid grid;
        grid.HookupVectorChangedListenerToGroup(&vector);
        grid.HookupVectorChangedListenerToGroup(&vector);
        grid.HookupVectorChangedListenerToGroup(nullptr);
        EXPECT_EQ(grid.GroupListenerCount(), 1);
        vector.changed.emit({IObservableVector::ChangeKind::ItemInserted, 0, nullptr});
        EXPECT_EQ(grid.groupChanges, 1);
    }
    // The grid is gone; the vector reaches nobody.
    vector.changed.emit({IObservableVector::ChangeKind::ItemInserted, 0, nullptr});
    EXPECT_EQ(vector.changed.handlerCount(), 0u);
}

TEST_F(DataGridFixture, LayoutIsAskedForOnceUntilItRuns)
{
    show(5);
    host.layoutRequests = 0;
    grid.SetRowHeight(30);
    grid.SetAvailableSize(QSizeF(800, 300));
    EXPECT_EQ(host.layoutRequests, 1);
    EXPECT_TRUE(grid.IsLayoutPending());
    layout();
    EXPECT_FALSE(grid.IsLayoutPending());
    EXPECT_EQ(grid.DisplayData().GetDisplayedRow(0)->DesiredHeight(), 30);
}

TEST_F(DataGridFixture, ScrollingASlotIntoView)
{
    show(100);
    grid.ScrollIntoView(item(5));
    layout();
    EXPECT_EQ(grid.VerticalOffset(), 0); // already inside the window

    grid.ScrollIntoView(item(50));
    layout();
    EXPECT_EQ(grid.DisplayData().LastScrollingSlot, 50);
    EXPECT_NEAR(coveredHeight(), 440, 1e-9);
    EXPECT_NEAR(grid.VerticalOffset(), 51 * 22 - 440, 1e-9);

    grid.ScrollIntoView(item(10));
    layout();
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 10);
    EXPECT_EQ(grid.FirstElementHiddenHeight(), 0);
    EXPECT_NEAR(grid.VerticalOffset(), 220, 1e-9);

    // Part of the first row hidden: it is shown whole by the next layout.
    grid.ProcessVerticalScroll(230);
    layout();
    EXPECT_EQ(grid.FirstElementHiddenHeight(), 10);
    grid.ScrollIntoView(item(10));
    layout();
    EXPECT_EQ(grid.FirstElementHiddenHeight(), 0);
    EXPECT_NEAR(grid.VerticalOffset(), 220, 1e-9);
}

TEST_F(DataGridFixture, RowsWithTheirOwnStyleOrTheCurrentCellAreNotRecycled)
{
    show(100);
    const auto own = std::make_shared<DataGridStyle>(QStringLiteral("DataGridRow"));
    auto row3 = grid.DisplayData().GetDisplayedRow(3);
    row3->SetStyle(own);
    grid.ProcessVerticalScroll(22 * 10);
    layout();
    EXPECT_FALSE(host.children.count(row3.get()));
    EXPECT_EQ(row3->Slot(), -1);

    // A new grid-wide style reaches the rows that still carry the old one only.
    const auto style = std::make_shared<DataGridStyle>(QStringLiteral("DataGridRow"));
    grid.SetRowStyle(style);
    for (const auto& row : grid.DisplayData().GetScrollingRows())
        EXPECT_EQ(row->Style(), style);
}

TEST_F(DataGridFixture, TheCurrentCellFollowsItsItemThroughInsertionsAndRemovals)
{
    show(10);
    grid.SetSelectedItem(item(5));
    events.clear();
    things->Insert(0, std::make_shared<Thing>(QStringLiteral("first")));
    EXPECT_EQ(grid.CurrentSlot(), 6);
    EXPECT_EQ(grid.CurrentItem(), item(6));
    EXPECT_EQ(grid.SelectedIndex(), 6);
    EXPECT_TRUE(grid.SelectedItems().ContainsSlot(6));
    EXPECT_TRUE(events.isEmpty());

    // The current item goes: the view makes the item now at its place current, and the grid follows.
    const DataItem next = item(7);
    things->RemoveAt(6);
    checkInvariants();
    EXPECT_EQ(grid.CurrentItem(), next);
    EXPECT_EQ(grid.CurrentSlot(), 6);
    EXPECT_EQ(grid.SelectedItem(), next);
    EXPECT_EQ(events.filter(QStringLiteral("CurrentCellChanged")).size(), 2);
}

TEST_F(DataGridFixture, APlainSequenceIsShownThroughASnapshot)
{
    auto source = std::make_shared<NotifyingSequence>();
    for (int i = 0; i < 30; ++i)
        source->add(thing(std::to_string(i).c_str()));
    grid.SetItemsSource(source);
    layout();
    EXPECT_NE(dynamic_cast<EnumerableCollectionView*>(grid.DataConnection().DataSource().get()), nullptr);
    EXPECT_EQ(grid.SlotCount(), 30);
    const DataItem added = thing("new");
    source->items.insert(source->items.begin() + 2, added);
    source->changed.emit(ItemChange::add({added}, 2));
    layout();
    EXPECT_EQ(grid.SlotCount(), 31);
    EXPECT_EQ(grid.DisplayData().GetDisplayedRow(2)->DataContext(), added);
    // A move is followed: one row out, one row in.
    source->changed.emit(ItemChange::move(added, 2, 0));
    layout();
    EXPECT_EQ(grid.DisplayData().GetDisplayedRow(0)->DataContext(), added);
    EXPECT_EQ(grid.SlotCount(), 31);
}

TEST_F(DataGridFixture, AResetKeepsTheScrollPosition)
{
    auto list = std::make_shared<ManualList>();
    for (int i = 0; i < 500; ++i)
        list->items.push_back(thing(std::to_string(i).c_str()));
    grid.SetItemsSource(list);
    layout();
    grid.ProcessVerticalScroll(660);
    layout();
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 30);
    list->reset(list->items);
    layout();
    EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 30);
    EXPECT_NEAR(grid.VerticalOffset(), 660, 1e-9);
}

namespace {
struct EditableThing : IEditableObject
{
    QStringList calls;
    void BeginEdit() override { calls << QStringLiteral("begin"); }
    void EndEdit() override { calls << QStringLiteral("end"); }
    void CancelEdit() override { calls << QStringLiteral("cancel"); }
};
} // namespace

TEST(DataGridEditTest, RowEditsBracketEditableItems)
{
    FakeHost host;
    DataGrid grid(&host);
    grid.Columns().Add(std::make_shared<DataGridColumn>());
    grid.SetAvailableSize(QSizeF(400, 200));
    auto items = std::make_shared<ObservableCollection<std::shared_ptr<EditableThing>>>();
    for (int i = 0; i < 3; ++i)
        items->Add(std::make_shared<EditableThing>());
    grid.SetItemsSource(std::make_shared<ObservableCollectionSource<EditableThing>>(items));
    grid.layoutNow();
    QStringList ended;
    ScopedConnection c = grid.RowEditEnded.connect([&](DataGridRow& row, DataGridEditAction action) {
        ended << QStringLiteral("%1:%2").arg(row.Index()).arg(int(action));
    });

    ASSERT_TRUE(grid.BeginRowEdit(grid.DisplayData().GetDisplayedRow(1)));
    EXPECT_TRUE(grid.CommitEdit());
    EXPECT_EQ(items->at(1)->calls, (QStringList{"begin", "end"}));
    EXPECT_EQ(ended, (QStringList{"1:1"}));

    ASSERT_TRUE(grid.BeginRowEdit(grid.DisplayData().GetDisplayedRow(2)));
    grid.SetIsReadOnly(true); // ends the running edit
    EXPECT_EQ(items->at(2)->calls, (QStringList{"begin", "end"}));
    EXPECT_EQ(grid.EditingRow(), nullptr);
}

// Random insertions, removals, scrolls, selections and scrolls into view on rows of three heights; the
// invariants of the slot model are checked after every step.
class DataGridMixTest : public DataGridFixture, public ::testing::WithParamInterface<int>
{
};
INSTANTIATE_TEST_SUITE_P(Seeds, DataGridMixTest, ::testing::Range(0, 12));
TEST_P(DataGridMixTest, InvariantsHoldThroughAMixOfChanges)
{
    constexpr int kSteps = 1500;
    const std::uint32_t kSeed = std::uint32_t(GetParam());
    host.heightOf = [](const DataGridElement& element) {
        const auto& row = static_cast<const DataGridRow&>(element);
        return 18.0 + double(nameOf(row.DataContext()).size() % 5) * 7; // 18, 24 or 30
    };
    show(200);
    std::uint32_t seed = kSeed;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    for (int step = 0; step < kSteps; ++step) {
        const int op = next(7);
        SCOPED_TRACE(QStringLiteral("step %1 op %2 offset %3 first %4 hidden %5")
                         .arg(step)
                         .arg(op)
                         .arg(grid.VerticalOffset())
                         .arg(grid.DisplayData().FirstScrollingSlot)
                         .arg(grid.FirstElementHiddenHeight())
                         .toStdString());
        switch (op) {
        case 0:
            things->Insert(next(things->Count() + 1), std::make_shared<Thing>(QString(next(5) + 1, QLatin1Char('n'))));
            break;
        case 1:
            if (things->Count() > 1)
                things->RemoveAt(next(things->Count()));
            break;
        case 2:
            grid.ProcessVerticalScroll(std::max(0.0, grid.VerticalOffset() + next(400) - 200));
            break;
        case 3:
            grid.ProcessVerticalScroll(next(int(std::max(1.0, grid.VerticalScrollBarMaximum())) + 1));
            break;
        case 4:
            grid.UpdateSelectionAndCurrency(0, next(grid.SlotCount()), DataGridSelectionAction(next(5)), next(2) == 0);
            break;
        case 5:
            grid.SetSelectedItem(things->at(next(things->Count())));
            break;
        case 6:
            grid.ScrollIntoView(things->at(next(things->Count())));
            break;
        }
        checkInvariants();
        layout();
        if (grid.CurrentSlot() != -1) {
            EXPECT_LT(grid.CurrentSlot(), grid.SlotCount());
        }
        for (int slot : grid.SelectedItems().SelectedSlotsTable().GetIndexes())
            EXPECT_LT(slot, grid.SlotCount());
        EXPECT_EQ(int(grid.SelectedItems().SelectedItemsCache().size()), grid.SelectedItems().Count());
        if (HasFailure())
            break;
    }
}

namespace {
// Suspends a load until the test lets it go on. The awaited object may be copied on the way; the waiting
// coroutine is kept in the shared state.
struct Gate
{
    struct State
    {
        std::coroutine_handle<> waiter;
        bool open = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    bool await_ready() const noexcept { return state->open; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { state->waiter = handle; }
    void await_resume() const noexcept {}
    void release() const
    {
        state->open = true;
        if (auto handle = std::exchange(state->waiter, nullptr))
            handle.resume();
    }
};

// A list that fetches more items on request; the test decides when a load ends.
class PagedList : public ManualList, public ISupportIncrementalLoading
{
public:
    bool more = true;
    QList<int> requests;
    Gate gate;
    bool HasMoreItems() const override { return more; }
    QCoro::Task<int> LoadMoreItemsAsync(int count) override
    {
        requests << count;
        gate = Gate();
        co_await gate;
        co_return 0;
    }
    void finish() { gate.release(); }
};
} // namespace

TEST_F(DataGridFixture, NearTheEndMoreItemsAreAskedForOnceAtATime)
{
    auto list = std::make_shared<PagedList>();
    for (int i = 0; i < 40; ++i)
        list->items.push_back(thing(std::to_string(i).c_str()));
    grid.SetItemsSource(list);
    layout();
    EXPECT_TRUE(list->requests.isEmpty()); // asked only as the offset grows
    grid.ProcessVerticalScroll(22);
    layout();
    EXPECT_EQ(list->requests, (QList<int>{60})); // 440 x 3 / 22
    grid.ProcessVerticalScroll(44);
    layout();
    EXPECT_EQ(list->requests.size(), 1); // a load is still running
    EXPECT_TRUE(grid.DataConnection().IsLoadPending());
    list->finish();
    EXPECT_FALSE(grid.DataConnection().IsLoadPending());
    grid.ProcessVerticalScroll(66);
    layout();
    EXPECT_EQ(list->requests.size(), 2);
}

TEST_F(DataGridFixture, RowsWithoutHeightStillAskForAMeasuredNumberOfItems)
{
    host.rowHeight = 0;
    auto list = std::make_shared<PagedList>();
    for (int i = 0; i < 5; ++i)
        list->items.push_back(thing(std::to_string(i).c_str()));
    grid.SetItemsSource(list);
    layout();
    grid.SetIncrementalLoadingThreshold(4); // a larger threshold asks at once
    ASSERT_EQ(list->requests.size(), 1);
    EXPECT_GE(list->requests.front(), 1);
    EXPECT_LT(list->requests.front(), 2147483647);
    list->finish();
}
