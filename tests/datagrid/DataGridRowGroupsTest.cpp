#include "FakeGridHost.h"
#include "GroupedSource.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridDataTemplate.h"
#include "datagrid/DoubleUtil.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <random>

using namespace vanrik;
using namespace vanrik::test;

namespace {

struct ExpectedHeader
{
    int slot = 0;
    int last = 0;
    int level = 0;
    const ICollectionViewGroup* group = nullptr;
};

// The header slots a grouping should give: each group's header, then its items or its subgroups.
void expectedHeaders(const GroupEntries& entries, int& slot, int level, std::vector<ExpectedHeader>& out)
{
    for (std::size_t i = 0; i < entries.items.size(); ++i) {
        if (!entries.groups[i]) {
            ++slot;
            continue;
        }
        const std::size_t k = out.size();
        out.push_back({slot++, 0, level, entries.groups[i].get()});
        expectedHeaders(entries.groups[i]->entries, slot, level + 1, out);
        out[k].last = slot - 1;
    }
}

class DataGridRowGroupsTest : public ::testing::Test
{
protected:
    FakeHost host;
    DataGrid grid{&host};
    std::shared_ptr<GroupedView> view;

    void SetUp() override
    {
        grid.Columns().Add(std::make_shared<DataGridColumn>());
        grid.SetAvailableSize(QSizeF(800, 440));
    }

    void show(std::shared_ptr<GroupedView> source)
    {
        view = std::move(source);
        grid.SetItemsSource(view);
        layout();
    }

    void layout()
    {
        grid.layoutNow();
        checkSlots();
    }

    std::shared_ptr<ICollectionViewGroup> groupAt(const GroupEntries& entries, int index)
    {
        return entries.groups[std::size_t(index)];
    }

    std::vector<int> collapsedSlots() const { return grid.CollapsedSlotsTable().GetIndexes(); }

    std::vector<int> displayedSlots() const
    {
        std::vector<int> slots;
        for (const auto& element : grid.DisplayData().GetScrollingElements())
            slots.push_back(element->Slot());
        return slots;
    }

    // The slot tables agree with the source's groups, and every displayed element shows its slot.
    void checkSlots()
    {
        std::vector<ExpectedHeader> expected;
        int slots = 0;
        expectedHeaders(view->top, slots, 0, expected);
        EXPECT_EQ(grid.SlotCount(), slots);
        EXPECT_EQ(grid.RowGroupHeadersTable().IndexCount(), int(expected.size()));
        for (const ExpectedHeader& e : expected) {
            bool found = false;
            const auto info = grid.RowGroupHeadersTable().GetValueAt(e.slot, &found);
            ASSERT_TRUE(found && info) << "no header at slot " << e.slot;
            EXPECT_EQ(info->Slot, e.slot);
            EXPECT_EQ(info->LastSubItemSlot, e.last) << "header at slot " << e.slot;
            EXPECT_EQ(info->Level, e.level);
            EXPECT_EQ(info->CollectionViewGroup.get(), e.group);
        }
        EXPECT_EQ(grid.VisibleSlotCount(),
                  grid.SlotCount() - grid.CollapsedSlotsTable().GetIndexCount(0, grid.SlotCount() - 1));
        // The selection holds rows only, each with its item.
        for (int selected : grid.SelectedItems().SelectedSlotsTable().GetIndexes()) {
            EXPECT_LT(selected, grid.SlotCount());
            EXPECT_FALSE(grid.RowGroupHeadersTable().Contains(selected));
        }
        EXPECT_EQ(int(grid.SelectedItems().SelectedItemsCache().size()), grid.SelectedItems().Count());
        if (grid.CurrentSlot() != -1) {
            EXPECT_LT(grid.CurrentSlot(), grid.SlotCount());
        }
        // No displayed element waits for reuse at the same time.
        const auto& dd = grid.DisplayData();
        for (const auto& element : dd.GetScrollingElements()) {
            const auto waiting = [&](const auto& stack) {
                return std::any_of(stack.begin(), stack.end(), [&](const auto& e) { return e.get() == element.get(); });
            };
            EXPECT_FALSE(waiting(dd.RecycledGroupHeaders) || waiting(dd.FullyRecycledGroupHeaders)
                         || waiting(dd.RecycledRows) || waiting(dd.FullyRecycledRows))
                << "slot " << element->Slot();
        }
        int slot = grid.DisplayData().FirstScrollingSlot;
        for (const auto& element : grid.DisplayData().GetScrollingElements()) {
            EXPECT_FALSE(grid.CollapsedSlotsTable().Contains(slot));
            EXPECT_EQ(element->Slot(), slot);
            EXPECT_EQ(element->IsRow(), !grid.RowGroupHeadersTable().Contains(slot)) << "slot " << slot;
            if (element->IsRow()) {
                const auto& row = static_cast<const DataGridRow&>(*element);
                EXPECT_EQ(row.Index(), grid.RowIndexFromSlot(slot));
                EXPECT_EQ(row.DataContext(), view->GetAt(row.Index())) << "slot " << slot;
            } else {
                EXPECT_EQ(static_cast<const DataGridRowGroupHeader&>(*element).RowGroupInfo,
                          grid.RowGroupHeadersTable().GetValueAt(slot));
            }
            slot = grid.GetNextVisibleSlot(slot);
        }
    }
};

} // namespace

TEST_F(DataGridRowGroupsTest, AViewWithoutGroupsStaysUngrouped)
{
    auto list = std::make_shared<ManualList>();
    list->items = {thing("a"), thing("b")};
    grid.SetItemsSource(list);
    grid.layoutNow();
    EXPECT_TRUE(grid.RowGroupHeadersTable().IsEmpty());
    EXPECT_TRUE(grid.RowGroupHeightsByLevel().empty());
    EXPECT_FALSE(grid.Columns().RowGroupSpacerColumn().IsRepresented());
}

TEST_F(DataGridRowGroupsTest, GroupsCollapseAndExpandOnTheirSlots)
{
    show(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 3)), group("B", things("b", 2))}));
    EXPECT_EQ(grid.SlotCount(), 7);
    EXPECT_EQ(grid.RowGroupHeadersTable().GetIndexes(), (std::vector<int>{0, 4}));
    EXPECT_EQ(grid.RowGroupHeadersTable().GetValueAt(0)->LastSubItemSlot, 3);
    EXPECT_EQ(grid.RowGroupHeadersTable().GetValueAt(4)->LastSubItemSlot, 6);
    EXPECT_TRUE(grid.Columns().RowGroupSpacerColumn().IsRepresented());
    EXPECT_EQ(grid.Columns().RowGroupSpacerColumn().Width().Value(), 20);
    EXPECT_EQ(displayedSlots(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    grid.CollapseRowGroup(groupAt(view->top, 0), false);
    layout();
    EXPECT_EQ(collapsedSlots(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(grid.VisibleSlotCount(), 4);
    EXPECT_EQ(displayedSlots(), (std::vector<int>{0, 4, 5, 6}));
    EXPECT_EQ(grid.RowGroupHeadersTable().GetValueAt(0)->GroupVisibility, Visibility::Collapsed);

    grid.ExpandRowGroup(groupAt(view->top, 0), false);
    layout();
    EXPECT_TRUE(collapsedSlots().empty());
    EXPECT_EQ(grid.VisibleSlotCount(), 7);
    EXPECT_EQ(displayedSlots(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(DataGridRowGroupsTest, AnInnerGroupStaysCollapsedWhenItsParentOpens)
{
    auto inner = group("I1", things("x", 2));
    auto outer = group("O", {inner, group("I2", things("y", 1))});
    show(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{outer, group("P", things("p", 1))}));
    grid.CollapseRowGroup(inner, false);
    grid.CollapseRowGroup(outer, false);
    layout();
    EXPECT_EQ(collapsedSlots(), (std::vector<int>{1, 2, 3, 4, 5}));
    grid.ExpandRowGroup(outer, false);
    layout();
    EXPECT_EQ(collapsedSlots(), (std::vector<int>{2, 3}));
    EXPECT_EQ(grid.VisibleSlotCount(), 6);
    EXPECT_EQ(displayedSlots(), (std::vector<int>{0, 1, 4, 5, 6, 7}));
    EXPECT_EQ(grid.RowGroupHeadersTable().GetValueAt(1)->GroupVisibility, Visibility::Collapsed);
}

TEST_F(DataGridRowGroupsTest, CollapsingAGroupAboveTheWindowLowersTheOffsetByItsEstimate)
{
    struct Case
    {
        double firstGroupRowHeight;
        double scroll;
    };
    for (const Case c : {Case{22, 300}, Case{1, 30}}) {
        SCOPED_TRACE(c.scroll);
        host.heightOf = [&](const DataGridElement& e) {
            const auto* row = dynamic_cast<const DataGridRow*>(&e);
            return row && row->Index() < 3 ? c.firstGroupRowHeight : 22.0;
        };
        show(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{
            group("A", things("a", 3)), group("B", things("b", 40))}));
        grid.ProcessVerticalScroll(c.scroll);
        layout();
        const int first = grid.DisplayData().FirstScrollingSlot;
        ASSERT_GT(first, 3);
        const double before = grid.VerticalOffset();
        const double estimate = grid.GetHeightEstimate(1, 3);
        grid.CollapseRowGroup(groupAt(view->top, 0), false);
        EXPECT_DOUBLE_EQ(grid.VerticalOffset(), std::max(DoubleUtil::kEpsilon, before - estimate));
        EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, first);
        EXPECT_EQ(grid.VisibleSlotCount(), 42);
        layout();
    }
}

TEST_F(DataGridRowGroupsTest, InsertionsFollowTheGroups)
{
    show(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 3)), group("B", things("b", 2))}));
    grid.CollapseRowGroup(groupAt(view->top, 0), false);
    layout();
    const std::size_t children = grid.RowsPresenter().Children().size();
    // Into a collapsed group: one more slot, none more shown, nothing realised.
    view->top.groups[0]->entries.insert(1, thing("new"));
    EXPECT_EQ(grid.SlotCount(), 8);
    EXPECT_EQ(grid.VisibleSlotCount(), 4);
    EXPECT_EQ(grid.RowsPresenter().Children().size(), children);
    layout();
    EXPECT_EQ(collapsedSlots(), (std::vector<int>{1, 2, 3, 4}));

    // A group with content arriving in a read-only grid is shown like anywhere else.
    grid.SetIsReadOnly(true);
    view->top.insert(1, group("N", things("n", 2)));
    layout();
    EXPECT_EQ(grid.SlotCount(), 11);
    EXPECT_EQ(grid.VisibleSlotCount(), 7);
    EXPECT_EQ(displayedSlots(), (std::vector<int>{0, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(grid.GroupListenerCount(), 4);

    // An item at the end of the last group.
    view->top.groups[2]->entries.insert(2, thing("b-last"));
    layout();
    EXPECT_EQ(displayedSlots().back(), 11);
}

TEST_F(DataGridRowGroupsTest, RemovedGroupsTakeAllTheirSlotsWithThem)
{
    auto sub = group("S", {group("S1", things("s", 2)), group("S2", things("t", 1))});
    show(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{
        group("A", things("a", 3)), sub, group("C", things("c", 2))}));
    QStringList unloaded;
    ScopedConnection rows = grid.UnloadingRow.connect([&](DataGridRow& row) { unloaded << nameOf(row.DataContext()); });
    ScopedConnection headers = grid.UnloadingRowGroup.connect([&](DataGridRowGroupHeader& header) {
        unloaded << nameOf(header.RowGroupInfo->CollectionViewGroup->Group());
    });

    // A leaf group: its items one by one, then its header.
    view->top.remove(0);
    EXPECT_EQ(unloaded, (QStringList{"a0", "a1", "a2", "A"}));
    layout();
    EXPECT_EQ(grid.SlotCount(), 9);

    // A group of groups loses every slot down to its last one.
    unloaded.clear();
    view->top.remove(0);
    EXPECT_EQ(unloaded, (QStringList{"S1", "s0", "s1", "S2", "t0", "S"}));
    layout();
    EXPECT_EQ(grid.SlotCount(), 3);
    EXPECT_EQ(grid.GroupListenerCount(), 2);

    // An item of the last group.
    unloaded.clear();
    view->top.groups[0]->entries.remove(0);
    layout();
    EXPECT_EQ(unloaded, (QStringList{"c0"}));
    EXPECT_EQ(grid.RowGroupHeadersTable().GetValueAt(0)->LastSubItemSlot, 1);
}

TEST_F(DataGridRowGroupsTest, ThreeLevelsKeepTheirSlotsThroughChanges)
{
    auto l2c = group("L2c", things("c", 3));
    auto l1a = group("L1a", {group("L2a", things("a", 2)), group("L2b", things("b", 1))});
    auto l1b = group("L1b", {l2c});
    show(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{
        group("L0", {l1a, l1b}), group("M0", {group("M1", {group("M2", things("m", 1))})})}));
    EXPECT_EQ(grid.RowGroupHeightsByLevel().size(), 3u);
    EXPECT_EQ(grid.RowGroupSublevelIndents(), (std::vector<double>{20, 40, 60}));
    EXPECT_EQ(grid.Columns().RowGroupSpacerColumn().Width().Value(), 60);

    grid.CollapseRowGroup(l1a, false);
    layout();
    EXPECT_EQ(collapsedSlots(), (std::vector<int>{2, 3, 4, 5, 6}));
    l2c->entries.insert(3, thing("c3"));
    layout();
    l1a->entries.remove(1);
    layout();
    l1b->entries.insert(0, group("L2new", things("n", 2)));
    layout();
    grid.ExpandRowGroup(l1a, false);
    layout();
    EXPECT_TRUE(collapsedSlots().empty());
    EXPECT_EQ(grid.VisibleSlotCount(), grid.SlotCount());
    for (int slot : grid.RowGroupHeadersTable().GetIndexes()) {
        if (auto element = grid.DisplayData().GetDisplayedElement(slot)) {
            const auto& header = static_cast<const DataGridRowGroupHeader&>(*element);
            EXPECT_EQ(header.TotalIndent, header.Level() == 0 ? 0 : grid.RowGroupSublevelIndents()[header.Level() - 1]);
        }
    }
}

TEST_F(DataGridRowGroupsTest, KeysAndDoubleTapsToggleTheCurrentHeader)
{
    show(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 3)), group("B", things("b", 2))}));
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(1, 5, DataGridSelectionAction::SelectOnlyCurrent, false));
    EXPECT_EQ(grid.SelectedItems().Count(), 1);
    auto header = std::static_pointer_cast<DataGridRowGroupHeader>(grid.DisplayData().GetDisplayedElement(0));
    EXPECT_TRUE(header->IsExpanderChecked());
    EXPECT_TRUE(header->OnDoubleTapped(false));
    EXPECT_EQ(grid.CurrentSlot(), 0);
    EXPECT_EQ(grid.SelectedItems().Count(), 0);
    EXPECT_FALSE(header->IsExpanderChecked());
    EXPECT_EQ(header->ExpansionStates().front(), QStringLiteral("Collapsed"));
    EXPECT_EQ(grid.VisibleSlotCount(), 4);

    DataGridKeyEventArgs space{Qt::Key_Space};
    grid.DataGrid_KeyDown(space);
    EXPECT_TRUE(space.Handled);
    EXPECT_EQ(grid.VisibleSlotCount(), 7);
    EXPECT_TRUE(header->IsExpanderChecked());
    DataGridKeyEventArgs enter{Qt::Key_Return};
    grid.DataGrid_KeyDown(enter);
    EXPECT_EQ(grid.VisibleSlotCount(), 4);
    layout();

    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(1, 5, DataGridSelectionAction::SelectOnlyCurrent, false));
    EXPECT_FALSE(grid.ToggleRowGroup());
}

TEST_F(DataGridRowGroupsTest, ATapInARowsIndentKeepsTheCurrentColumn)
{
    grid.Columns().Add(std::make_shared<DataGridColumn>());
    show(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 3)), group("B", things("b", 2))}));
    const int spacer = grid.Columns().RowGroupSpacerColumn().Index();
    ASSERT_TRUE(grid.Columns().RowGroupSpacerColumn().IsRepresented());
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(2, 1, DataGridSelectionAction::SelectOnlyCurrent, false));
    ASSERT_EQ(grid.CurrentColumnIndex(), 2);

    EXPECT_TRUE(grid.UpdateStateOnTapped(spacer, 5, false, false, false));
    EXPECT_EQ(grid.CurrentSlot(), 5);
    EXPECT_EQ(grid.CurrentColumnIndex(), 2) << "the indent is no cell of its own";
    EXPECT_TRUE(grid.UpdateSelectionAndCurrency(spacer, 2, DataGridSelectionAction::SelectOnlyCurrent, false));
    EXPECT_EQ(grid.CurrentSlot(), 2);
    EXPECT_EQ(grid.CurrentColumnIndex(), 2);
}

TEST_F(DataGridRowGroupsTest, AfterARebuildTheGroupsAreStillFollowed)
{
    show(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 3)), group("B", things("b", 2))}));
    grid.CollapseRowGroup(groupAt(view->top, 1), false);
    grid.InitializeElements(true);
    layout();
    // Expansion does not survive a rebuild; each vector has one fresh listener.
    EXPECT_EQ(grid.VisibleSlotCount(), 7);
    EXPECT_EQ(grid.GroupListenerCount(), 3);
    view->top.groups[1]->entries.insert(0, thing("b-first"));
    layout();
    EXPECT_EQ(grid.SlotCount(), 8);
}

TEST_F(DataGridRowGroupsTest, CollapsingAGroupWhoseHeaderScrolledAwayShowsWhatFollows)
{
    show(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{
        group("A", things("a", 30)), group("B", things("b", 30))}));
    grid.ProcessVerticalScroll(100);
    layout();
    ASSERT_GT(grid.DisplayData().FirstScrollingSlot, 0);
    ASSERT_LT(grid.DisplayData().FirstScrollingSlot, 30);
    grid.CollapseRowGroup(groupAt(view->top, 0), false);
    layout();
    EXPECT_EQ(grid.VisibleSlotCount(), 32);
    const std::vector<int> shown = displayedSlots();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front() == 0 || shown.front() == 31) << shown.front();
    EXPECT_GE(grid.VerticalOffset(), 0);
    grid.ExpandRowGroup(groupAt(view->top, 0), false);
    layout();
    EXPECT_EQ(grid.VisibleSlotCount(), 62);
}

TEST_F(DataGridRowGroupsTest, ScrollingAHiddenItemIntoViewOpensTheGroupsAroundIt)
{
    auto inner = group("I", things("x", 2));
    auto outer = group("O", {inner});
    show(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{
        group("A", things("a", 30)), outer}));
    grid.CollapseRowGroup(inner, false);
    grid.CollapseRowGroup(outer, false);
    layout();
    grid.ScrollIntoView(inner->entries.items[1], nullptr);
    layout();
    EXPECT_TRUE(collapsedSlots().empty());
    EXPECT_TRUE(grid.SlotIsDisplayed(34));
    EXPECT_EQ(grid.DisplayData().LastScrollingSlot, 34);
}

namespace {
// Every group of the source, depth first.
void allGroups(const GroupEntries& entries, std::vector<std::shared_ptr<TestGroup>>& out)
{
    for (const auto& g : entries.groups) {
        if (g) {
            out.push_back(g);
            allGroups(g->entries, out);
        }
    }
}
} // namespace

TEST_F(DataGridRowGroupsTest, MixedChangesKeepTheSlotsInStep)
{
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return int(random() % unsigned(std::max(1, n))); };
        int made = 0;
        const auto leaf = [&](int items) { return group(QString::number(++made).toUtf8().constData(), things("i", items)); };
        // Selected rows show details of their own height.
        host.detailsHeight = 15;
        grid.SetRowDetailsTemplate(std::make_shared<DataGridDataTemplate>([] { return std::make_shared<int>(0); }));
        show(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{
            leaf(5), group("N", {leaf(3), leaf(20)}), leaf(12), group("M", {group("M1", {leaf(4)})})}));
        for (int step = 0; step < 300 && !HasFailure(); ++step) {
            std::vector<std::shared_ptr<TestGroup>> groups;
            allGroups(view->top, groups);
            const auto g = groups[std::size_t(pick(int(groups.size())))];
            const bool isLeaf = g->entries.items.empty() || !g->entries.groups.front();
            const int operation = pick(10);
            SCOPED_TRACE(QStringLiteral("step %1, operation %2").arg(step).arg(operation).toStdString());
            switch (operation) {
            case 0:
                grid.CollapseRowGroup(g, false);
                break;
            case 1:
                grid.ExpandRowGroup(g, pick(2) == 0);
                break;
            case 2:
                if (isLeaf)
                    g->entries.insert(pick(g->entries.Count() + 1), thing("new"));
                break;
            case 3:
                if (isLeaf && g->entries.Count() > 0)
                    g->entries.remove(pick(g->entries.Count()));
                break;
            case 4:
                view->top.insert(pick(view->top.Count() + 1), leaf(pick(6)));
                break;
            case 5:
                if (view->top.Count() > 2)
                    view->top.remove(pick(view->top.Count()));
                break;
            case 6:
                grid.ProcessVerticalScroll(pick(2000));
                break;
            case 7:
                if (!isLeaf)
                    g->entries.insert(pick(g->entries.Count() + 1), leaf(pick(4)));
                break;
            case 8:
                if (!isLeaf && g->entries.Count() > 1)
                    g->entries.remove(pick(g->entries.Count()));
                break;
            case 9:
                if (grid.SlotCount() > 0) {
                    const int slot = grid.GetNextVisibleSlot(pick(grid.SlotCount()) - 1);
                    if (slot < grid.SlotCount())
                        grid.UpdateSelectionAndCurrency(1, slot, DataGridSelectionAction::SelectOnlyCurrent, pick(2) == 0);
                }
                break;
            }
            layout();
        }
    }
}

TEST_F(DataGridRowGroupsTest, TheIndentOfGroupedRowsNeverBecomesTheCurrentColumn)
{
    show(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 3)), group("B", things("b", 2))}));
    ASSERT_TRUE(grid.Columns().RowGroupSpacerColumn().IsRepresented());
    const int first = grid.Columns().Item(0)->Index();
    EXPECT_EQ(grid.FirstDisplayedNonFillerColumnIndex(), first);

    // The view's current item goes away and comes back while the grid has no current cell.
    view->MoveCurrentToPosition(0);
    view->MoveCurrentToPosition(-1);
    ASSERT_EQ(grid.CurrentColumnIndex(), -1);
    view->MoveCurrentToPosition(3);
    EXPECT_EQ(grid.CurrentSlot(), 5);
    EXPECT_EQ(grid.CurrentColumnIndex(), first);
    EXPECT_EQ(grid.SelectedItem(), view->GetAt(3));
}
