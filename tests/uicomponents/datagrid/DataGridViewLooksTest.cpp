#include "datagrid/GroupedSource.h"
#include "uicomponents/datagrid/RecordSource.h"

#include "datagrid/DataGridDataTemplate.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace vanrik;
using namespace vanrik::test;

namespace {

std::shared_ptr<DataGridStyle> style(const char* targetType, QVariantMap setters)
{
    return std::make_shared<DataGridStyle>(QString::fromLatin1(targetType), std::move(setters));
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 && std::abs(a.blue() - b.blue()) < 60;
}

// The pixels of a colour (or close to it) in a part of the image.
int countOf(const QImage& image, const QRectF& area, const QColor& color)
{
    int count = 0;
    const QRect rect = area.toAlignedRect().intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += near(image.pixelColor(x, y), color) ? 1 : 0;
    }
    return count;
}

class DataGridViewLooksTest : public ::testing::Test
{
protected:
    DataGridView view;
    std::shared_ptr<RecordList> list;

    void SetUp() override { view.resize(640, 400); }

    void fill(int rows, int columns, double columnWidth = 100)
    {
        for (int c = 0; c < columns; ++c)
            view.grid().Columns().Add(writableRecordColumn(c, DataGridLength(columnWidth)));
        list = std::make_shared<RecordList>(makeRecords(rows));
        view.grid().SetItemsSource(list);
        show();
    }

    void show()
    {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.layoutNow();
    }

    QImage image() const { return view.viewport()->grab().toImage(); }

    // Waits until the grid has laid itself out and painted what the check looks for.
    bool painted(const std::function<bool(const QImage&)>& check)
    {
        return QTest::qWaitFor(
            [&] {
                view.layoutNow();
                return check(image());
            },
            5000);
    }

    DataGridRow& row(int index) const { return *view.grid().DisplayData().GetDisplayedRow(index); }
    DataGridColumn& column(int index) const { return *view.grid().Columns().Item(index); }
    QRectF cell(int rowIndex, int columnIndex) const { return *view.cellRect(row(rowIndex), column(columnIndex)); }
    // A point near the right end of a cell, clear of its text.
    QPoint inCell(int rowIndex, int columnIndex) const
    {
        const QRectF rect = cell(rowIndex, columnIndex);
        return QPointF(rect.right() - 5, rect.center().y()).toPoint();
    }
    QPoint inHeader(int columnIndex) const
    {
        const QRectF rect = view.headerRect(column(columnIndex));
        return QPointF(rect.right() - 6, rect.top() + 3).toPoint();
    }
};

} // namespace

TEST_F(DataGridViewLooksTest, IndicatorsAndTheSeparatorTakeTheirAnimatedStatesWhenTheDesktopAnimates)
{
    const bool before = QApplication::isEffectEnabled(Qt::UI_General);
    struct Restore
    {
        bool value;
        ~Restore() { QApplication::setEffectEnabled(Qt::UI_General, value); }
    } restore{before};
    fill(200, 12);
    ASSERT_TRUE(view.verticalScrollBar()->isVisible() && view.horizontalScrollBar()->isVisible());
    const struct
    {
        bool animate;
        DataGrid::ScrollBarsSeparatorVisualState separator;
    } cases[] = {{true, DataGrid::ScrollBarsSeparatorVisualState::SeparatorCollapsed},
                 {false, DataGrid::ScrollBarsSeparatorVisualState::SeparatorCollapsedWithoutAnimation}};
    for (const auto& c : cases) {
        QApplication::setEffectEnabled(Qt::UI_General, c.animate);
        EXPECT_EQ(view.grid().AnimationsEnabled(), c.animate);
        view.grid().OnGridPointerEntered(false);
        EXPECT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::MouseIndicator);
        EXPECT_EQ(view.grid().SeparatorState(), c.separator) << c.animate;
    }
}

