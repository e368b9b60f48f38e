#include "FakeGridHost.h"
#include "GroupedSource.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridCellsPresenter.h"
#include "datagrid/DataGridDataTemplate.h"
#include "datagrid/DataGridTextColumn.h"
#include "datagrid/ObservableCollectionSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace vanrik;
using namespace vanrik::test;

namespace {

using Things = ObservableCollection<std::shared_ptr<Thing>>;

// Row headers measure ten pixels a character and four more; details templates measure as the test says.
class PartsHost : public FakeHost
{
public:
    std::map<const DataGridDataTemplate*, double> templateHeights;
    std::vector<DataItem> templateItems;

    QSizeF MeasureRowHeader(DataGridRowHeader& header, double) override
    {
        return QSizeF(10.0 * header.Content().size() + 4, 22);
    }
    double MeasureDetailsContent(const DataGridDataTemplate& detailsTemplate, const DataItem& item) override
    {
        templateItems.push_back(item);
        const auto it = templateHeights.find(&detailsTemplate);
        return it == templateHeights.end() ? -1 : it->second;
    }
};

std::shared_ptr<DataGridDataTemplate> detailsTemplate()
{
    return std::make_shared<DataGridDataTemplate>([] { return std::make_shared<int>(0); });
}

std::shared_ptr<DataGridStyle> style(const char* targetType, QVariantMap setters = {})
{
    return std::make_shared<DataGridStyle>(QString::fromLatin1(targetType), std::move(setters));
}

class DataGridRowPartsTest : public ::testing::Test
{
protected:
    PartsHost host;
    DataGrid grid{&host};
    std::shared_ptr<Things> things = std::make_shared<Things>();

    void SetUp() override
    {
        auto column = std::make_shared<DataGridTextColumn>();
        column->SetBinding(DataGridBinding(QStringLiteral("Name"),
                                           [](const DataItem& item) { return QVariant(nameOf(item)); }));
        grid.Columns().Add(column);
        grid.SetAvailableSize(QSizeF(800, 440));
    }

    void show(int count)
    {
        for (int i = 0; i < count; ++i)
            things->Add(std::make_shared<Thing>(QString::number(i)));
        grid.SetItemsSource(std::make_shared<ObservableCollectionSource<Thing>>(things));
        grid.layoutNow();
    }

    std::shared_ptr<DataGridRow> rowAt(int slot) const
    {
        auto element = grid.DisplayData().GetDisplayedElement(slot);
        return element && element->IsRow() ? std::static_pointer_cast<DataGridRow>(element) : nullptr;
    }
};

} // namespace

TEST_F(DataGridRowPartsTest, RowHeadersGrowWithTheirContentAndNeverShrink)
{
    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    ScopedConnection numbering =
        grid.LoadingRow.connect([](DataGridRow& row) { row.SetHeader(QString::number(row.Index())); });
    show(300);
    // "0" to "19" are shown: the widest asks for 24, and every header takes that width.
    EXPECT_EQ(grid.RowHeadersDesiredWidth(), 24);
    EXPECT_EQ(grid.ActualRowHeaderWidth(), 24);
    EXPECT_EQ(grid.CellsWidth(), 800 - 24);
    for (const auto& row : grid.DisplayData().GetScrollingRows())
        EXPECT_EQ(row->HeaderCell().DesiredSize().width(), 24) << row->Index();

    grid.ProcessVerticalScroll(2500);
    grid.layoutNow();
    ASSERT_GE(grid.DisplayData().FirstScrollingSlot, 100);
    EXPECT_EQ(grid.ActualRowHeaderWidth(), 34);
    grid.ProcessVerticalScroll(0);
    grid.layoutNow();
    EXPECT_EQ(grid.ActualRowHeaderWidth(), 34) << "narrower headers leave the width as it is";

    // A fixed width is every header's, whatever its content.
    grid.SetRowHeaderWidth(40);
    grid.layoutNow();
    EXPECT_EQ(grid.ActualRowHeaderWidth(), 40);
    for (const auto& row : grid.DisplayData().GetScrollingRows())
        EXPECT_EQ(row->HeaderCell().DesiredSize().width(), 40) << row->Index();

    // Hidden headers ask for nothing.
    grid.SetHeadersVisibility(DataGridHeadersVisibility::Column);
    grid.layoutNow();
    EXPECT_EQ(grid.ActualRowHeaderWidth(), 0);
    EXPECT_EQ(rowAt(0)->HeaderCell().DesiredSize(), QSizeF(0, 0));
}

TEST_F(DataGridRowPartsTest, TheRowsOwnHeaderStyleAndBrushesWinOverTheGrids)
{
    show(5);
    auto row = rowAt(1);
    ASSERT_TRUE(row);

    const auto gridHeader = style("DataGridRowHeader");
    const auto ownHeader = style("DataGridRowHeader");
    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    grid.SetRowHeaderStyle(gridHeader);
    EXPECT_EQ(row->HeaderCell().Style(), gridHeader);
    row->SetHeaderStyle(ownHeader);
    EXPECT_EQ(row->HeaderCell().Style(), ownHeader);
    row->SetHeaderStyle(nullptr);
    EXPECT_EQ(row->HeaderCell().Style(), gridHeader);
    row->SetHeader(QStringLiteral("B"));
    EXPECT_EQ(row->HeaderCell().Content(), QStringLiteral("B"));

    // Row 1 is odd: the alternating background, unless the row has its own (or its style gives one).
    const QBrush alternate(Qt::yellow), plain(Qt::gray), own(Qt::green), styled(Qt::cyan);
    grid.SetAlternatingRowBackground(alternate);
    grid.SetRowBackground(plain);
    EXPECT_EQ(row->ComputedBackground(), alternate);
    EXPECT_EQ(rowAt(2)->ComputedBackground(), plain);
    row->SetBackground(own);
    EXPECT_EQ(row->ComputedBackground(), own);
    row->SetBackground(std::nullopt);
    grid.SetRowStyle(style("DataGridRow", {{QStringLiteral("Background"), QColor(Qt::cyan)}}));
    EXPECT_EQ(row->ComputedBackground(), styled);

    // The text: the grid's row brushes, else the row's own foreground.
    row->SetForeground(QBrush(Qt::red));
    EXPECT_EQ(row->ComputedForeground(), QBrush(Qt::red));
    grid.SetRowForeground(QBrush(Qt::blue));
    EXPECT_EQ(row->ComputedForeground(), QBrush(Qt::blue));
}

TEST_F(DataGridRowPartsTest, TheHeaderFollowsTheHeadersVisibilityAndItsSeparatorTheGridLines)
{
    show(5);
    auto row = rowAt(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->HeaderCell().HeaderVisibility(), Visibility::Collapsed) << "column headers only";
    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    EXPECT_EQ(row->HeaderCell().HeaderVisibility(), Visibility::Visible);

    const struct
    {
        DataGridGridLinesVisibility lines;
        Visibility separator;
    } cases[] = {{DataGridGridLinesVisibility::Vertical, Visibility::Collapsed},
                 {DataGridGridLinesVisibility::Horizontal, Visibility::Visible},
                 {DataGridGridLinesVisibility::None, Visibility::Collapsed},
                 {DataGridGridLinesVisibility::All, Visibility::Visible}};
    for (const auto& c : cases) {
        grid.SetGridLinesVisibility(c.lines);
        EXPECT_EQ(row->BottomGridLineVisibility(), c.separator) << int(c.lines);
        EXPECT_EQ(row->HeaderCell().SeparatorVisibility(), c.separator) << int(c.lines);
    }
}

TEST_F(DataGridRowPartsTest, IsValidIsReadOnlyAndTheDetailsVisibilityNeedsAGridAndAnItem)
{
    show(3);
    auto row = rowAt(0);
    EXPECT_EQ(messageOf([&] { row->SetIsValid(false); }),
              QStringLiteral("IsValid cannot be set because the underlying property is read only."));
    EXPECT_TRUE(row->IsValid());

    DataGridRow loose;
    EXPECT_EQ(messageOf([&] { (void)loose.ActualDetailsVisibility(); }),
              QStringLiteral("There is no instance of DataGrid assigned to this DataGridRow. Operation cannot be "
                             "completed."));
    loose.SetOwningGrid(&grid);
    EXPECT_EQ(messageOf([&] { (void)loose.ActualDetailsVisibility(); }),
              QStringLiteral("Invalid row index. Operation cannot be completed."));
    EXPECT_EQ(row->ActualDetailsVisibility(), Visibility::Collapsed);
    grid.SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode::Visible);
    EXPECT_EQ(row->ActualDetailsVisibility(), Visibility::Visible);
}

TEST_F(DataGridRowPartsTest, ARowsOwnDetailsTemplateShowsWithoutTheGrids)
{
    host.detailsHeight = 30;
    QStringList loaded;
    ScopedConnection loading = grid.LoadingRowDetails.connect([&](DataGridRow& r) { loaded << nameOf(r.DataContext()); });
    show(5);
    auto row = rowAt(2);
    const auto own = detailsTemplate();
    row->SetDetailsTemplate(own);
    EXPECT_EQ(row->ActualDetailsTemplate(), own);
    row->SetDetailsVisibility(Visibility::Visible);
    grid.layoutNow();
    EXPECT_EQ(row->DetailsContentHeight(), 30);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("2")});
    // Another row has no template: its details show nothing.
    rowAt(3)->SetDetailsVisibility(Visibility::Visible);
    grid.layoutNow();
    EXPECT_EQ(rowAt(3)->DetailsContentHeight(), 0);
}

TEST_F(DataGridRowPartsTest, AnUnloadedRowAppliesItsNextDetailsVisibilityWhateverItIs)
{
    grid.SetRowDetailsTemplate(detailsTemplate());
    show(3);
    int announced = 0;
    ScopedConnection changed = grid.DetailsVisibilityChangedForRow.connect([&](DataGridRow&) { ++announced; });
    DataGridRow row;
    row.SetOwningGrid(&grid);
    row.SetDetailsVisibilityInternal(Visibility::Collapsed, true);
    EXPECT_EQ(announced, 0) << "collapsed is what a new row shows";
    row.DetachFromDataGrid(true);
    row.SetOwningGrid(&grid);
    row.SetDetailsVisibilityInternal(Visibility::Collapsed, true);
    EXPECT_EQ(announced, 1);
}

TEST_F(DataGridRowPartsTest, TheDetailsEstimateIsMeasuredForTheFirstItemAndRenewedWithTheTemplate)
{
    const auto first = detailsTemplate();
    const auto second = detailsTemplate();
    host.templateHeights = {{first.get(), 40}, {second.get(), 60}};
    grid.SetRowDetailsTemplate(first);
    EXPECT_EQ(grid.RowDetailsHeightEstimate(), 0) << "nothing is measured before the grid is";
    show(50);
    // No row is selected, so no details are shown; the estimate comes from the template itself.
    EXPECT_EQ(grid.RowDetailsHeightEstimate(), 40);
    ASSERT_FALSE(host.templateItems.empty());
    EXPECT_EQ(host.templateItems.back(), things->at(0));
    grid.SetRowDetailsTemplate(second);
    EXPECT_EQ(grid.RowDetailsHeightEstimate(), 60);
}

TEST_F(DataGridRowPartsTest, CellsThatAWiderAreaBringsBackCountAsDisplayedWhileRowsAreMeasured)
{
    for (int i = 0; i < 4; ++i) {
        auto column = std::make_shared<DataGridColumn>();
        column->SetWidth(DataGridLength(100));
        grid.Columns().Add(column);
    }
    grid.Columns().Item(0)->SetWidth(DataGridLength(100));
    grid.SetAvailableSize(QSizeF(300, 200));
    show(5);
    grid.SetHorizontalOffset(200);
    ASSERT_EQ(grid.HorizontalOffset(), 200);
    DataGridColumn& second = *grid.Columns().Item(1);
    // Its right edge lies at the left edge of the cells: out of view.
    EXPECT_FALSE(DataGridCellsPresenter::ShouldDisplayCell(grid, second, 0, 100 - 200));
    // The area grows by 100 and the offset will shrink by as much: the column comes back.
    grid.SetRowsPresenterAvailableSize(QSizeF(400, 200));
    EXPECT_EQ(grid.ExtraHorizontalShift(), 100);
    EXPECT_TRUE(DataGridCellsPresenter::ShouldDisplayCell(grid, second, 0, 100 - 200));
}

TEST_F(DataGridRowPartsTest, ElementStylesReachEveryRowsCellAndTheEditor)
{
    auto& column = static_cast<DataGridTextColumn&>(*grid.Columns().Item(0));
    const auto shown = style("TextBlock");
    const auto editing = style("TextBox");
    column.SetElementStyle(shown);
    column.SetEditingElementStyle(editing);
    show(30);
    for (const auto& row : grid.DisplayData().GetScrollingRows())
        EXPECT_EQ(row->Cells().at(0)->ContentStyle(), shown) << row->Index();

    const auto other = style("TextBlock");
    column.SetElementStyle(other);
    for (const auto& row : grid.GetAllRows())
        EXPECT_EQ(row->Cells().at(0)->ContentStyle(), other) << row->Index();

    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(0, 2, DataGridSelectionAction::SelectOnlyCurrent, false));
    ASSERT_TRUE(grid.BeginEdit());
    EXPECT_EQ(grid.EditingCell()->ContentStyle(), editing);
    ASSERT_TRUE(grid.CommitEdit());
    EXPECT_EQ(rowAt(2)->Cells().at(0)->ContentStyle(), other);

    // A style that names no target type is not taken.
    column.SetElementStyle(style(""));
    EXPECT_EQ(rowAt(0)->Cells().at(0)->ContentStyle(), other);
}

TEST_F(DataGridRowPartsTest, GridWideHeaderAndCellStylesReachExistingHeadersAndCells)
{
    show(5);
    auto withOwn = std::make_shared<DataGridColumn>();
    const auto ownHeader = style("DataGridColumnHeader");
    const auto ownCells = style("DataGridCell");
    withOwn->SetHeaderStyle(ownHeader);
    withOwn->SetCellStyle(ownCells);
    grid.Columns().Add(withOwn);
    grid.layoutNow();
    DataGridColumn& plain = *grid.Columns().Item(0);
    ASSERT_TRUE(plain.HasHeaderCell());

    const auto headers = style("DataGridColumnHeader");
    grid.SetColumnHeaderStyle(headers);
    EXPECT_EQ(plain.HeaderCell()->Style(), headers);
    EXPECT_EQ(withOwn->HeaderCell()->Style(), ownHeader);
    EXPECT_EQ(grid.Columns().FillerColumn().HeaderCell()->Style(), headers);
    const auto replaced = style("DataGridColumnHeader");
    grid.SetColumnHeaderStyle(replaced);
    EXPECT_EQ(plain.HeaderCell()->Style(), replaced);

    const auto cells = style("DataGridCell");
    grid.SetCellStyle(cells);
    for (const auto& row : grid.GetAllRows()) {
        EXPECT_EQ(row->Cells().at(plain.Index())->Style(), cells) << row->Index();
        EXPECT_EQ(row->Cells().at(withOwn->Index())->Style(), ownCells) << row->Index();
    }
}

TEST(DataGridGroupHeaderReuseTest, HeadersPutAsideWaitForReuseWithoutTheirTitles)
{
    FakeHost host;
    DataGrid grid(&host);
    grid.Columns().Add(std::make_shared<DataGridColumn>());
    grid.SetAvailableSize(QSizeF(800, 440));
    auto view = std::make_shared<GroupedView>();
    for (int i = 0; i < 60; ++i) {
        auto g = group(QStringLiteral("G%1").arg(i).toUtf8().constData(), things("x", 2));
        view->top.items.push_back(g->asItem());
        view->top.groups.push_back(g);
    }
    grid.SetItemsSource(view);
    grid.layoutNow();
    auto headers = [&] {
        int count = 0;
        for (const auto& child : grid.RowsPresenter().Children())
            count += child->IsRow() ? 0 : 1;
        return count;
    };
    const int shown = headers();
    ASSERT_GT(shown, 0);

    // Headers scrolled out are reused for the groups scrolled in.
    for (int step = 1; step <= 5; ++step) {
        grid.ProcessVerticalScroll(step * 300.0);
        grid.layoutNow();
    }
    EXPECT_LE(headers(), shown + 1);

    // Emptying the window puts the headers aside in the same way: their titles go with their groups.
    std::shared_ptr<DataGridRowGroupHeader> first;
    for (const auto& element : grid.DisplayData().GetScrollingElements()) {
        if (!element->IsRow() && !first)
            first = std::static_pointer_cast<DataGridRowGroupHeader>(element);
    }
    ASSERT_TRUE(first);
    first->SetPropertyName(QStringLiteral("Floor"));
    first->SetPropertyValue(QStringLiteral("1"));
    grid.ResetDisplayedRows();
    EXPECT_TRUE(first->IsRecycled());
    EXPECT_TRUE(first->PropertyName().isEmpty());
    EXPECT_TRUE(first->PropertyValue().isEmpty());
}
