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
    FakeHost host;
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
