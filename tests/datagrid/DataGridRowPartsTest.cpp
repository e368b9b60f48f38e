#include "FakeGridHost.h"
#include "GroupedSource.h"

#include "datagrid/DataGrid.h"

#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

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
