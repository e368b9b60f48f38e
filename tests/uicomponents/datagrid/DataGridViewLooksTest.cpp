#include "datagrid/GroupedSource.h"
#include "uicomponents/datagrid/DataGridViewFixture.h"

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

class DataGridViewLooksTest : public DataGridViewFixture
{
protected:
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

TEST_F(DataGridViewLooksTest, TheBackgroundsOfStylesRowsHeadersAndTheGridAreWhatIsPainted)
{
    fill(5, 3);
    DataGrid& grid = view.grid();
    const QColor rowColor(Qt::magenta), cellColor(Qt::red), ownCellColor(Qt::blue), headerColor(Qt::green),
        ownHeaderColor(Qt::yellow), rowHeaderColor(Qt::cyan), gridColor(255, 128, 0), borderColor(0, 90, 0);

    grid.SetRowStyle(style("DataGridRow", {{QStringLiteral("Background"), rowColor}}));
    EXPECT_TRUE(painted([&](const QImage& i) { return near(i.pixelColor(inCell(3, 1)), rowColor); }));

    grid.SetCellStyle(style("DataGridCell", {{QStringLiteral("Background"), cellColor}}));
    column(2).SetCellStyle(style("DataGridCell", {{QStringLiteral("Background"), QStringLiteral("#0000ff")}}));
    EXPECT_TRUE(painted([&](const QImage& i) {
        return near(i.pixelColor(inCell(3, 1)), cellColor) && near(i.pixelColor(inCell(3, 2)), ownCellColor);
    }));

    grid.SetColumnHeaderStyle(style("DataGridColumnHeader", {{QStringLiteral("Background"), headerColor}}));
    column(2).SetHeaderStyle(style("DataGridColumnHeader", {{QStringLiteral("Background"), ownHeaderColor}}));
    EXPECT_TRUE(painted([&](const QImage& i) {
        return near(i.pixelColor(inHeader(1)), headerColor) && near(i.pixelColor(inHeader(2)), ownHeaderColor);
    }));

    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    grid.SetRowHeaderStyle(style("DataGridRowHeader", {{QStringLiteral("Background"), rowHeaderColor}}));
    EXPECT_TRUE(painted([&](const QImage& i) {
        return grid.ActualRowHeaderWidth() > 6
            && near(i.pixelColor(QPointF(3, cell(3, 0).center().y()).toPoint()), rowHeaderColor);
    }));

    // Below the last row lies the grid's own background, inside its border.
    grid.SetBackground(QBrush(gridColor));
    grid.SetBorderBrush(QBrush(borderColor));
    grid.SetBorderThickness(QMarginsF(3, 3, 3, 3));
    EXPECT_TRUE(painted([&](const QImage& i) {
        return near(i.pixelColor(QPointF(200, cell(4, 0).bottom() + 20).toPoint()), gridColor);
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QImage whole = view.grab().toImage();
        const QRect inner = view.viewport()->geometry();
        return near(whole.pixelColor(inner.left() - 2, inner.center().y()), borderColor)
            && near(whole.pixelColor(inner.center().x(), inner.top() - 2), borderColor);
    }, 5000));
}

TEST_F(DataGridViewLooksTest, ACellsTextTakesItsStylesBrushFontAlignmentAndPadding)
{
    fill(5, 3, 160);
    DataGrid& grid = view.grid();
    const QColor red(Qt::red), blue(Qt::blue);
    grid.SetCellStyle(style("DataGridCell", {{QStringLiteral("Foreground"), red},
                                             {QStringLiteral("FontSize"), 16},
                                             {QStringLiteral("FontWeight"), QStringLiteral("Bold")}}));
    EXPECT_TRUE(painted([&](const QImage& i) { return countOf(i, cell(3, 1), red) > 20; }));
    // The larger font makes the rows taller.
    EXPECT_GT(QFontMetricsF(DataGridStyle::Font(grid.CellStyle().get(), view.font())).height(),
              QFontMetricsF(view.font()).height());
    EXPECT_GE(row(3).DesiredHeight(), QFontMetricsF(DataGridStyle::Font(grid.CellStyle().get(), view.font())).height());

    // The column's element style is nearer to the text than the cell's: its brush and alignment win.
    auto& text = static_cast<DataGridTextColumn&>(column(1));
    text.SetElementStyle(style("TextBlock", {{QStringLiteral("Foreground"), blue},
                                             {QStringLiteral("HorizontalAlignment"), QStringLiteral("Right")}}));
    EXPECT_TRUE(painted([&](const QImage& i) {
        const QRectF rect = cell(3, 1);
        const QRectF leftHalf(rect.left(), rect.top(), rect.width() / 2, rect.height());
        const QRectF leftEdge(rect.left(), rect.top(), 30, rect.height());
        return countOf(i, rect, red) == 0 && countOf(i, leftEdge, blue) == 0
            && countOf(i, rect, blue) > 2 * countOf(i, leftHalf, blue);
    }));
    // The other columns keep the cell style's brush.
    EXPECT_GT(countOf(image(), cell(3, 2), red), 20);

    // Padding keeps a left-aligned text away from the cell's edge.
    text.SetElementStyle(style("TextBlock", {{QStringLiteral("Foreground"), blue}}));
    grid.SetCellStyle(style("DataGridCell", {{QStringLiteral("Padding"), QStringLiteral("70,0,0,0")},
                                             {QStringLiteral("FontSize"), 16},
                                             {QStringLiteral("FontWeight"), QStringLiteral("Bold")}}));
    EXPECT_TRUE(painted([&](const QImage& i) {
        const QRectF rect = cell(3, 1);
        return countOf(i, rect, blue) > 20 && countOf(i, QRectF(rect.left(), rect.top(), 68, rect.height()), blue) == 0;
    }));
}

TEST_F(DataGridViewLooksTest, ARowStylesFontReachesTheTextOfItsCells)
{
    fill(5, 3, 200);
    DataGrid& grid = view.grid();
    const QColor text = view.palette().text().color();
    const double plainHeight = row(3).DesiredHeight();
    int plainInk = 0;
    ASSERT_TRUE(painted([&](const QImage& i) { return (plainInk = countOf(i, cell(3, 1), text)) > 10; }));

    grid.SetRowStyle(style("DataGridRow", {{QStringLiteral("FontSize"), 22}}));
    EXPECT_TRUE(painted([&](const QImage& i) {
        return row(3).DesiredHeight() > plainHeight && countOf(i, cell(3, 1), text) > 2 * plainInk;
    })) << "taller rows with larger letters";
}

TEST_F(DataGridViewLooksTest, RowHeadersShowTheirContentInTheirWidthWithTheirSeparator)
{
    const QColor red(Qt::red), green(Qt::green);
    DataGrid& grid = view.grid();
    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    grid.SetGridLinesVisibility(DataGridGridLinesVisibility::Horizontal);
    const auto headerStyle = style("DataGridRowHeader", {{QStringLiteral("Foreground"), red},
                                                         {QStringLiteral("FontSize"), 14},
                                                         {QStringLiteral("FontWeight"), QStringLiteral("Bold")},
                                                         {QStringLiteral("SeparatorBrush"), green}});
    grid.SetRowHeaderStyle(headerStyle);
    ScopedConnection numbering =
        grid.LoadingRow.connect([](DataGridRow& r) { r.SetHeader(QStringLiteral("R%1").arg(r.Index())); });
    fill(40, 3);
    const double widest = QFontMetricsF(DataGridStyle::Font(headerStyle.get(), view.font())).horizontalAdvance(
        QStringLiteral("R10"));
    EXPECT_TRUE(painted([&](const QImage& i) {
        const QRectF rowArea = *view.rowRect(row(3));
        const QRectF header(0, rowArea.top(), grid.ActualRowHeaderWidth(), rowArea.height());
        return grid.ActualRowHeaderWidth() >= widest && countOf(i, header, red) > 10
            && near(i.pixelColor(QPointF(4, rowArea.bottom() - 1).toPoint()), green);
    }));
    // The separator follows the row's bottom grid line.
    grid.SetGridLinesVisibility(DataGridGridLinesVisibility::None);
    EXPECT_TRUE(painted([&](const QImage& i) {
        return !near(i.pixelColor(QPointF(4, view.rowRect(row(3))->bottom() - 1).toPoint()), green);
    }));
}

TEST_F(DataGridViewLooksTest, GroupHeadersThatAreNotFrozenScrollTheirTitleUnderTheExpander)
{
    for (int c = 0; c < 8; ++c) {
        auto named = std::make_shared<DataGridTextColumn>();
        named->SetBinding(DataGridBinding(QStringLiteral("Name"), [](const DataItem& item) { return QVariant(nameOf(item)); }));
        named->SetWidth(DataGridLength(300));
        view.grid().Columns().Add(named);
    }
    auto groups = std::make_shared<GroupedView>();
    for (const char* name : {"A", "B"}) {
        auto g = group(name, things(name, 3));
        groups->top.items.push_back(g->asItem());
        groups->top.groups.push_back(g);
    }
    const QColor red(Qt::red);
    view.grid().SetRowGroupHeaderStyles(
        {style("DataGridRowGroupHeader", {{QStringLiteral("Foreground"), red}, {QStringLiteral("MinHeight"), 40}})});
    view.setGroupHeaderText([](const DataItem&) { return QStringLiteral("WWWWWWWW"); });
    view.grid().SetItemsSource(groups);
    show();
    auto* header = static_cast<DataGridRowGroupHeader*>(view.grid().DisplayData().GetDisplayedElement(0).get());
    ASSERT_FALSE(header->IsRow());
    const double top = view.grid().ColumnHeadersHeight();
    EXPECT_EQ(header->DesiredHeight(), 40) << "its style's minimum height";
    const QRectF right(30, top, 600, 40);
    view.grid().SetHorizontalOffset(1000);
    // Frozen headers stay where they are; the title is still there.
    EXPECT_TRUE(painted([&](const QImage& i) {
        return view.grid().HorizontalOffset() == 1000 && countOf(i, right, red) > 20;
    }));
    view.grid().SetAreRowGroupHeadersFrozen(false);
    EXPECT_TRUE(painted([&](const QImage& i) {
        return countOf(i, right, red) == 0 && countOf(i, QRectF(0, top, 30, 40), red) > 5;
    })) << "the title scrolled away, the expander stayed";
}

TEST_F(DataGridViewLooksTest, DetailsAreMeasuredAtThePresentersWidthAndEstimatedFromTheirTemplate)
{
    // A details widget that tells the width it was measured at.
    struct Details : QLabel
    {
        int* asked;
        explicit Details(int* asked) : asked(asked) { setFixedHeight(40); }
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int width) const override
        {
            *asked = width;
            return 40;
        }
    };
    int asked = -1;
    view.grid().SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode::Collapsed);
    view.grid().SetRowDetailsTemplate(std::make_shared<DataGridDataTemplate>(
        [&asked] { return std::static_pointer_cast<void>(std::make_shared<Details>(&asked)); }));
    fill(20, 8, 150);
    // No row shows its details; the estimate comes from the template.
    EXPECT_EQ(view.grid().RowDetailsHeightEstimate(), 40);
    EXPECT_EQ(asked, -1);

    view.grid().SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode::Visible);
    EXPECT_TRUE(painted([&](const QImage&) { return asked == 1200; })) << "the columns' width: " << asked;
    view.grid().SetAreRowDetailsFrozen(true);
    view.grid().InvalidateMeasure();
    EXPECT_TRUE(painted([&](const QImage&) { return asked == int(view.grid().CellsWidth()); }))
        << "frozen details are as wide as the visible cells: " << asked;
}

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

TEST_F(DataGridViewLooksTest, TheEditorTakesTheColumnsEditingElementStyle)
{
    for (int c = 0; c < 3; ++c)
        view.grid().Columns().Add(writableRecordColumn(c, DataGridLength(100)));
    list = std::make_shared<RecordList>(makeRecords(10));
    view.grid().SetItemsSource(list);
    show();
    auto& styled = static_cast<DataGridTextColumn&>(column(1));
    styled.SetEditingElementStyle(style("TextBox", {{QStringLiteral("Foreground"), QColor(Qt::red)},
                                                    {QStringLiteral("Background"), QColor(Qt::yellow)},
                                                    {QStringLiteral("HorizontalContentAlignment"),
                                                     QStringLiteral("Right")}}));
    DataGrid& grid = view.grid();
    auto edit = [&](int columnIndex) {
        EXPECT_TRUE(grid.UpdateSelectionAndCurrency(columnIndex, 2, DataGridSelectionAction::SelectOnlyCurrent, false));
        EXPECT_TRUE(grid.BeginEdit());
    };
    edit(1);
    QLineEdit* editor = view.textEditor();
    EXPECT_TRUE(editor->alignment() & Qt::AlignRight);
    EXPECT_EQ(editor->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::yellow));
    ASSERT_TRUE(grid.CommitEdit());
    // A column without one edits in the plain editor.
    edit(0);
    EXPECT_TRUE(editor->alignment() & Qt::AlignLeft);
    EXPECT_EQ(editor->palette().color(QPalette::Text), view.palette().color(QPalette::Text));
}
