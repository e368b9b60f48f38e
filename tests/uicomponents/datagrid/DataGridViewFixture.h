#pragma once

#include "uicomponents/datagrid/DataGridView.h"
#include "uicomponents/datagrid/RecordSource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace vanrik::test {

// A shown grid view over generated records; settle() runs the queued events and layouts as a window does.
class DataGridViewFixture : public ::testing::Test
{
protected:
    DataGridView view;
    std::shared_ptr<RecordList> list;

    void SetUp() override { view.resize(640, 400); }

    void fill(int rows, int columns, double columnWidth = 100)
    {
        for (int c = 0; c < columns; ++c)
            view.grid().Columns().Add(recordColumn(c, DataGridLength(columnWidth)));
        list = std::make_shared<RecordList>(makeRecords(rows));
        view.grid().SetItemsSource(list);
        show();
    }

    void show()
    {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            view.layoutNow();
        }
    }
};

} // namespace vanrik::test
