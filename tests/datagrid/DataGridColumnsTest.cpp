#include "TestSources.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridCellsPresenter.h"
#include "datagrid/DataGridColumnHeadersPresenter.h"
#include "datagrid/DataGridRowHeader.h"
#include "datagrid/DataGridTextColumn.h"
#include "datagrid/ObservableCollectionSource.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <limits>

using namespace vanrik;
using namespace vanrik::test;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Rows of 22 pixels; the queued work runs when the test says so.
class ColumnsHost : public IDataGridHost
{
public:
    std::vector<std::function<void()>> posted;
    double MeasureElementHeight(DataGridElement&) override { return 22; }
    void ScheduleLayout() override {}
    void Post(std::function<void()> work) override { posted.push_back(std::move(work)); }
    void runPosted()
    {
        for (auto work : std::exchange(posted, {}))
            work();
    }
};

std::shared_ptr<DataGridTextColumn> textColumn(const QString& header, DataGridLength width = DataGridLength::Auto())
{
    auto column = std::make_shared<DataGridTextColumn>();
    column->SetHeader(header);
    column->SetWidth(width);
    return column;
}

class DataGridColumnsTest : public ::testing::Test
{
protected:
    ColumnsHost host;
    DataGrid grid{&host};

    DataGridColumn* add(DataGridLength width)
    {
        auto column = textColumn(QStringLiteral("C%1").arg(grid.Columns().Count()), width);
        grid.Columns().Add(column);
        return column.get();
    }
};

TEST_F(DataGridColumnsTest, StarColumnMinimumIsNeverZero)
{
    grid.SetMinColumnWidth(0);
    DataGridColumn* star = add(DataGridLength(1, DataGridLengthUnitType::Star));
    star->SetMinWidth(0);
    EXPECT_EQ(star->ActualMinWidth(), 0.001);
    DataGridColumn* pixel = add(DataGridLength(50));
    pixel->SetMinWidth(0);
    EXPECT_EQ(pixel->ActualMinWidth(), 0);
}

TEST_F(DataGridColumnsTest, StarColumnsShareTheFreeWidthWithinTheirLimits)
{
    struct Case
    {
        std::optional<double> firstMaximum;
        double first;
        double second;
    };
    for (const Case& c : {Case{std::nullopt, 100, 200}, Case{80, 80, 220}}) {
        SCOPED_TRACE(c.firstMaximum.value_or(-1));
        DataGrid starGrid(&host);
        starGrid.SetMinColumnWidth(0);
        auto one = textColumn(QStringLiteral("A"), DataGridLength(1, DataGridLengthUnitType::Star));
        auto two = textColumn(QStringLiteral("B"), DataGridLength(2, DataGridLengthUnitType::Star));
        starGrid.Columns().Add(one);
        starGrid.Columns().Add(two);
        if (c.firstMaximum)
            one->SetMaxWidth(*c.firstMaximum);
        starGrid.SetRowsPresenterAvailableSize(QSizeF(300, 100));
        starGrid.Columns().EnsureVisibleEdgedColumnsWidth();
        starGrid.AdjustColumnWidths(0, 300 - starGrid.Columns().VisibleEdgedColumnsWidth(), false);
        EXPECT_NEAR(one->ActualWidth(), c.first, 1e-9);
        EXPECT_NEAR(two->ActualWidth(), c.second, 1e-9);
    }
}

TEST_F(DataGridColumnsTest, StarColumnMeasuredWithoutWidthLimitGetsAtMostTenThousand)
{
    for (const double maximum : {kInfinity, 500.0}) {
        SCOPED_TRACE(maximum);
        DataGrid wide(&host);
        auto star = textColumn(QStringLiteral("A"), DataGridLength(1, DataGridLengthUnitType::Star));
        wide.Columns().Add(star);
        if (std::isfinite(maximum))
            star->SetMaxWidth(maximum);
        wide.SetRowsPresenterAvailableSize(QSizeF(kInfinity, 100));
        wide.ColumnHeadersPresenter().Measure(QSizeF(kInfinity, kInfinity));
        EXPECT_EQ(star->ActualWidth(), std::min(maximum, 10000.0));
    }
}

TEST_F(DataGridColumnsTest, FillerTakesOnlyMoreThanATenThousandthAndTheLastSeparatorFollowsIt)
{
    DataGridColumn* a = add(DataGridLength(100));
    DataGridColumn* b = add(DataGridLength(100));
    grid.Columns().EnsureVisibleEdgedColumnsWidth();
    struct Case
    {
        double finalWidth;
        double filler;
        Visibility lastSeparator;
    };
    for (const Case& c : {Case{200.00009, 0, Visibility::Collapsed}, Case{200, 0, Visibility::Collapsed},
                          Case{150, 0, Visibility::Collapsed}, Case{210, 10, Visibility::Visible}}) {
        SCOPED_TRACE(c.finalWidth);
        grid.OnFillerColumnWidthNeeded(c.finalWidth);
        EXPECT_NEAR(grid.Columns().FillerColumn().FillerWidth(), c.filler, 1e-9);
        b->HeaderCell()->UpdateSeparatorVisibility(b);
        a->HeaderCell()->UpdateSeparatorVisibility(b);
        EXPECT_EQ(b->HeaderCell()->SeparatorVisibility(), c.lastSeparator);
        EXPECT_EQ(a->HeaderCell()->SeparatorVisibility(), Visibility::Visible);
    }
}

TEST_F(DataGridColumnsTest, WidthsAreRoundedToDevicePixels)
{
    grid.SetMinColumnWidth(0);
    DataGridColumn* column = add(DataGridLength(10));
    grid.Columns().EnsureVisibleEdgedColumnsWidth();
    grid.SetLayoutScale(1.25);
    EXPECT_NEAR(column->ComputeLayoutRoundedWidth(0.5), 9.6, 1e-9);
    grid.SetUseLayoutRounding(false);
    EXPECT_EQ(column->ComputeLayoutRoundedWidth(0.5), 10);
}

TEST_F(DataGridColumnsTest, UserResizeTurnsANonStarWidthIntoPixels)
{
    for (const DataGridLength& width : {DataGridLength::Auto(), DataGridLength::SizeToCells(),
                                        DataGridLength::SizeToHeader(), DataGridLength(40)}) {
        SCOPED_TRACE(int(width.UnitType()));
        DataGrid g(&host);
        auto column = textColumn(QStringLiteral("A"), width);
        g.Columns().Add(column);
        g.Columns().EnsureVisibleEdgedColumnsWidth();
        const DataGridLength before = column->Width();
        column->Resize(before.Value(), before.UnitType(), before.DesiredValue(), 75, true);
        EXPECT_EQ(column->Width().UnitType(), DataGridLengthUnitType::Pixel);
        EXPECT_EQ(column->Width().Value(), 75);
        EXPECT_EQ(column->ActualWidth(), 75);
        EXPECT_FALSE(column->UsesGridColumnWidth());
    }
}

TEST_F(DataGridColumnsTest, MovingAColumnAnnouncesEveryShiftedColumnAndRefusesChangesMeanwhile)
{
    std::vector<DataGridColumn*> columns;
    for (int i = 0; i < 5; ++i)
        columns.push_back(add(DataGridLength(50)));
    QStringList announced;
    QStringList refusals;
    ScopedConnection c = grid.ColumnDisplayIndexChanged.connect([&](const DataGridColumnEventArgs& args) {
        announced << args.Column->Header();
        try {
            grid.Columns().Add(textColumn(QStringLiteral("late")));
        } catch (const InvalidOperationError& e) {
            refusals << e.message();
        }
    });
    columns[3]->SetDisplayIndex(0);
    announced.sort();
    EXPECT_EQ(announced, (QStringList{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"),
                                      QStringLiteral("C3")}));
    ASSERT_EQ(refusals.size(), 4);
    EXPECT_EQ(refusals.front(), QStringLiteral("Column collection cannot be changed while adjusting display indexes."));
    QStringList order;
    for (DataGridColumn* column : grid.Columns().GetDisplayedColumns())
        order << column->Header();
    EXPECT_EQ(order, (QStringList{QStringLiteral("C3"), QStringLiteral("C0"), QStringLiteral("C1"),
                                  QStringLiteral("C2"), QStringLiteral("C4")}));
    EXPECT_EQ(columns[0]->DisplayIndex(), 1);
    EXPECT_EQ(grid.Columns().Count(), 5);
}

TEST_F(DataGridColumnsTest, FrozenColumnsCountCollapsedOnes)
{
    std::vector<DataGridColumn*> columns;
    for (int i = 0; i < 4; ++i)
        columns.push_back(add(DataGridLength(50)));
    columns[1]->SetColumnVisibility(Visibility::Collapsed);
    grid.SetFrozenColumnCount(2);
    EXPECT_TRUE(columns[0]->IsFrozen());
    EXPECT_TRUE(columns[1]->IsFrozen());
    EXPECT_FALSE(columns[2]->IsFrozen());
    EXPECT_FALSE(columns[3]->IsFrozen());
}

TEST_F(DataGridColumnsTest, ScrollingCellsAreClippedUnderTheFrozenOnes)
{
    // Two frozen columns of 50 each, offset 30: the left edge of a scrolling cell is its place minus 30.
    const auto clip70 = DataGridCellsPresenter::CellClip(false, 100, 70, 60, 22);
    ASSERT_TRUE(clip70.has_value());
    EXPECT_EQ(*clip70, QRectF(30, 0, 30, 22));
    EXPECT_FALSE(DataGridCellsPresenter::CellClip(false, 100, 100, 60, 22).has_value());
    EXPECT_FALSE(DataGridCellsPresenter::CellClip(true, 100, 0, 50, 22).has_value());

    for (int i = 0; i < 5; ++i)
        add(DataGridLength(i < 2 ? 50 : 60));
    grid.SetFrozenColumnCount(2);
    grid.SetAvailableSize(QSizeF(200, 100));
    grid.layoutNow();
    grid.SetHorizontalOffset(30);
    EXPECT_EQ(grid.HorizontalOffset(), 30);
    const auto layout = DataGridCellsPresenter::Arrange(grid, 22);
    ASSERT_EQ(layout.Cells.size(), 5u);
    EXPECT_EQ(layout.Cells[0].X, 0);
    EXPECT_EQ(layout.Cells[1].X, 50);
    EXPECT_EQ(layout.Cells[2].X, 70);
    EXPECT_EQ(layout.Cells[2].Clip, QRectF(30, 0, 30, 22));
    EXPECT_EQ(layout.Cells[3].X, 130);
    EXPECT_FALSE(layout.Cells[3].Clip.has_value());
}

TEST_F(DataGridColumnsTest, HorizontalOffsetStaysWithinTheColumns)
{
    for (int i = 0; i < 4; ++i)
        add(DataGridLength(100));
    grid.SetAvailableSize(QSizeF(250, 100));
    grid.layoutNow();
    struct Case
    {
        double value;
        double expected;
    };
    for (const Case& c : {Case{-10, 0}, Case{60, 60}, Case{1000, 150}}) {
        grid.SetHorizontalOffset(c.value);
        EXPECT_EQ(grid.HorizontalOffset(), c.expected) << c.value;
    }
}

TEST_F(DataGridColumnsTest, RowHeadersOnlyGrow)
{
    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    grid.SetRowHeadersDesiredWidth(40);
    grid.SetRowHeadersDesiredWidth(30);
    EXPECT_EQ(grid.RowHeadersDesiredWidth(), 40);
    EXPECT_EQ(grid.ActualRowHeaderWidth(), 40);
    grid.SetHeadersVisibility(DataGridHeadersVisibility::Column);
    EXPECT_EQ(grid.ActualRowHeaderWidth(), 0);
}

TEST_F(DataGridColumnsTest, VisualStatesFallBackInOrder)
{
    struct Case
    {
        QStringList chain;
        QStringList expected;
    };
    const Case cases[] = {
        {DataGridRow::StateChain(DataGridRow::kSelected, 0),
         {QStringLiteral("UnfocusedSelected"), QStringLiteral("NormalSelected"), QStringLiteral("Normal")}},
        {DataGridRow::StateChain(DataGridRow::kSelected, 3),
         {QStringLiteral("UnfocusedSelected"), QStringLiteral("NormalSelected"), QStringLiteral("NormalAlternatingRow")}},
        {DataGridRow::StateChain(DataGridRow::kPointerOver | DataGridRow::kFocused, -1),
         {QStringLiteral("PointerOver"), QStringLiteral("Normal")}},
        {DataGridRow::StateChain(15, 0),
         {QStringLiteral("PointerOverEditing"), QStringLiteral("NormalEditing"), QStringLiteral("NormalSelected"),
          QStringLiteral("Normal")}},
        {DataGridRowHeader::StateChain(13),
         {QStringLiteral("NormalEditingRow"), QStringLiteral("NormalCurrentRowSelected"),
          QStringLiteral("NormalCurrentRow"), QStringLiteral("Normal")}},
        {DataGridRowHeader::StateChain(26),
         {QStringLiteral("PointerOverUnfocusedCurrentRowSelected"), QStringLiteral("PointerOverCurrentRowSelected"),
          QStringLiteral("NormalSelected"), QStringLiteral("Normal")}},
        {DataGridCell::CurrencyStateNames(true, false, true),
         {QStringLiteral("CurrentWithFocus"), QStringLiteral("Current"), QStringLiteral("Regular")}},
        {DataGridCell::CurrencyStateNames(true, true, true), {QStringLiteral("Regular")}},
        {DataGridColumnHeader::SortStateNames(DataGridSortDirection::Descending),
         {QStringLiteral("SortDescending"), QStringLiteral("Unsorted")}},
        {DataGridColumnHeader::CommonStateNames(true, true, true), {QStringLiteral("Normal")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.chain, c.expected);
}

TEST_F(DataGridColumnsTest, ColumnErrorsKeepThePreviousState)
{
    DataGridColumn* column = add(DataGridLength(50));
    column->SetMaxWidth(100);
    struct Case
    {
        std::function<void()> change;
        const char* message;
    };
    const Case cases[] = {
        {[&] { column->SetMinWidth(120); }, "MinWidth must be less than or equal to MaxWidth."},
        {[&] { column->SetMinWidth(std::nan("")); }, "MinWidth cannot be set to double.NAN."},
        {[&] { column->SetMinWidth(kInfinity); }, "MinWidth cannot be set to infinity."},
        {[&] { column->SetMaxWidth(-1); }, "MaxWidth must be greater than or equal to 0."},
        {[&] { column->SetDisplayIndex(1); }, "DisplayIndex must be greater than or equal to 0 and less than 1."},
        {[&] { grid.Columns().SetItem(0, textColumn(QStringLiteral("X"))); }, "Specified method is not supported."},
    };
    for (const Case& c : cases) {
        try {
            c.change();
            ADD_FAILURE() << c.message;
        } catch (const VanrikError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
    EXPECT_EQ(column->MinWidth(), 0);
    EXPECT_EQ(column->MaxWidth(), 100);
    column->SetMaxWidth(column->ActualMinWidth());
    EXPECT_EQ(column->MaxWidth(), grid.MinColumnWidth());
}

TEST_F(DataGridColumnsTest, ClearingWhileGroupedForgetsTheSpacer)
{
    add(DataGridLength(50));
    DataGridColumnCollection& columns = grid.Columns();
    EXPECT_TRUE(columns.EnsureRowGrouping(true));
    EXPECT_TRUE(columns.RowGroupSpacerColumn().IsRepresented());
    EXPECT_EQ(columns.Item(0)->Index(), 1);
    EXPECT_EQ(columns.Item(0)->DisplayIndex(), 0);
    columns.Clear();
    EXPECT_FALSE(columns.RowGroupSpacerColumn().IsRepresented());
    DataGridColumn* next = add(DataGridLength(50));
    EXPECT_EQ(next->Index(), 0);
    EXPECT_EQ(columns.at(0), next);
}

TEST_F(DataGridColumnsTest, HeaderClickRaisesSortingAfterTheEditOnlyWhereAllowed)
{
    DataGridColumn* sortable = add(DataGridLength(50));
    DataGridColumn* fixed = add(DataGridLength(50));
    fixed->SetCanUserSort(false);
    QStringList sorted;
    ScopedConnection c = grid.Sorting.connect([&](const DataGridColumnEventArgs& args) {
        sorted << args.Column->Header();
        args.Column->SetSortDirection(DataGridSortDirection::Ascending);
    });
    sortable->HeaderCell()->InvokeProcessSort();
    fixed->HeaderCell()->InvokeProcessSort();
    EXPECT_TRUE(sorted.isEmpty()) << "the sort is queued";
    host.runPosted();
    EXPECT_EQ(sorted, QStringList{QStringLiteral("C0")});
    sortable->HeaderCell()->ApplyState(false);
    EXPECT_EQ(sortable->HeaderCell()->CurrentStates().last(), QStringLiteral("SortAscending"));
    grid.SetCanUserSortColumns(false);
    sortable->HeaderCell()->InvokeProcessSort();
    host.runPosted();
    EXPECT_EQ(sorted.size(), 1);
}

TEST_F(DataGridColumnsTest, RemovingTheCurrentColumnMovesTheCurrentCell)
{
    auto things = std::make_shared<ObservableCollection<std::shared_ptr<Thing>>>();
    for (int i = 0; i < 3; ++i)
        things->Add(std::make_shared<Thing>(QString::number(i)));
    DataGridColumn* a = add(DataGridLength(50));
    DataGridColumn* b = add(DataGridLength(50));
    grid.SetItemsSource(std::make_shared<ObservableCollectionSource<Thing>>(things));
    grid.SetAvailableSize(QSizeF(300, 200));
    grid.layoutNow();
    grid.SetCurrentColumn(b);
    EXPECT_EQ(grid.CurrentColumnIndex(), 1);
    grid.Columns().Insert(0, textColumn(QStringLiteral("front"), DataGridLength(50)));
    EXPECT_EQ(grid.CurrentColumn(), b) << "an insertion to the left keeps the cell";
    grid.Columns().Remove(b);
    EXPECT_EQ(grid.CurrentColumn(), a);
    grid.Columns().Clear();
    EXPECT_EQ(grid.CurrentColumnIndex(), -1);
    EXPECT_EQ(grid.DisplayData().NumDisplayedScrollingElements(), 0);
}

} // namespace

namespace {

TEST_F(DataGridColumnsTest, CellContentNeedsTheColumnsGrid)
{
    const auto loose = textColumn(QStringLiteral("loose"));
    DataGridRow row;
    try {
        loose->GetCellContent(&row);
        ADD_FAILURE() << "a column without grid has no cells";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("There is no instance of DataGrid assigned to this DataGridTextColumn. "
                                              "Operation cannot be completed."));
    }
    DataGridColumn* column = add(DataGridLength(50));
    EXPECT_EQ(column->GetCellContent(&row), nullptr) << "a row of another grid";
    EXPECT_THROW(column->GetCellContent(nullptr), ArgumentNullError);
}

} // namespace

TEST_F(DataGridColumnsTest, AHeaderOutsideAGridShowsItsSortAndDisablesWithoutOne)
{
    const struct
    {
        const char* what;
        std::function<std::shared_ptr<DataGridColumn>()> column;
    } cases[] = {
        {"never added", [] { return std::shared_ptr<DataGridColumn>(textColumn(QStringLiteral("A"))); }},
        {"removed from its grid",
         [this] {
             auto column = std::shared_ptr<DataGridColumn>(textColumn(QStringLiteral("B")));
             grid.Columns().Add(column);
             EXPECT_EQ(column->HeaderCell()->OwningGrid(), &grid);
             grid.Columns().Remove(column.get());
             return column;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<DataGridColumn> column = c.column();
        DataGridColumnHeader* header = column->HeaderCell();
        ASSERT_EQ(header->OwningGrid(), nullptr);
        column->SetSortDirection(DataGridSortDirection::Descending);
        EXPECT_EQ(header->CurrentStates(),
                  (QStringList{QStringLiteral("Normal"), QStringLiteral("Unfocused"), QStringLiteral("SortDescending")}));
        header->SetIsEnabled(false);
        EXPECT_FALSE(header->IsEnabled());
        EXPECT_EQ(header->CurrentStates().value(0), QStringLiteral("Normal"));
    }
}

TEST_F(DataGridColumnsTest, ColumnsAnnounceEachChangeOfTheirItemsButNotTheSpacer)
{
    DataGridColumnCollection& columns = grid.Columns();
    QStringList heard;
    ScopedConnection listening = columns.CollectionChanged.connect([&](const DataGridColumnCollection::ColumnChange& c) {
        const auto names = [](const std::vector<std::shared_ptr<DataGridColumn>>& items) {
            QStringList result;
            for (const auto& item : items)
                result << item->Header();
            return result.join(QLatin1Char(','));
        };
        switch (c.action) {
        case CollectionChangeAction::Add:
            heard << QStringLiteral("add %1 at %2").arg(names(c.newItems)).arg(c.newStartingIndex);
            break;
        case CollectionChangeAction::Remove:
            heard << QStringLiteral("remove %1 at %2").arg(names(c.oldItems)).arg(c.oldStartingIndex);
            break;
        case CollectionChangeAction::Reset:
            heard << QStringLiteral("reset, %1 left").arg(columns.Count());
            break;
        default:
            heard << QStringLiteral("other");
        }
    });
    DataGridColumn* a = add(DataGridLength(50));
    ASSERT_TRUE(columns.EnsureRowGrouping(true));
    columns.Insert(0, textColumn(QStringLiteral("B")));
    ASSERT_TRUE(columns.EnsureRowGrouping(false));
    columns.Remove(a);
    columns.Clear();
    columns.Clear();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("add C0 at 0"), QStringLiteral("add B at 0"),
                                  QStringLiteral("remove C0 at 1"), QStringLiteral("reset, 0 left")}));
}

TEST_F(DataGridColumnsTest, TheFirstDisplayedColumnIsTheFirstScrolledIntoViewUnlessAColumnIsFrozen)
{
    EXPECT_EQ(grid.FirstDisplayedNonFillerColumnIndex(), -1) << "no column";
    for (int i = 0; i < 4; ++i)
        add(DataGridLength(100));
    grid.SetAvailableSize(QSizeF(250, 100));
    grid.layoutNow();
    EXPECT_EQ(grid.FirstDisplayedNonFillerColumnIndex(), 0);
    grid.SetHorizontalOffset(150);
    ASSERT_EQ(grid.FirstDisplayedScrollingColumn(), 1);
    EXPECT_EQ(grid.FirstDisplayedNonFillerColumnIndex(), 1);
    grid.SetFrozenColumnCount(1);
    EXPECT_EQ(grid.FirstDisplayedNonFillerColumnIndex(), 0);
}
