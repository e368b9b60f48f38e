#include "uicomponents/datagrid/DataGridViewFixture.h"

#include "uicomponents/datagrid/DataGridView.h"

#include "datagrid/DataGridTemplateColumn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// Timers the test fires by hand.
struct ManualTimers
{
    struct Timer
    {
        int milliseconds = 0;
        std::function<void()> callback;
        bool stopped = false;
    };
    std::vector<std::shared_ptr<Timer>> started;

    DataGridView::TimerFactory factory()
    {
        return [this](int milliseconds, std::function<void()> callback) {
            auto timer = std::make_shared<Timer>(Timer{milliseconds, std::move(callback), false});
            started.push_back(timer);
            return std::function<void()>([timer] { timer->stopped = true; });
        };
    }
    std::shared_ptr<Timer> running() const
    {
        for (auto it = started.rbegin(); it != started.rend(); ++it) {
            if (!(*it)->stopped)
                return *it;
        }
        return nullptr;
    }
};

class DataGridViewTest : public DataGridViewFixture
{
protected:
    ManualTimers timers;

    void SetUp() override
    {
        view.setTimerFactory(timers.factory());
        DataGridViewFixture::SetUp();
    }

    bool wheel(QPoint angle)
    {
        const QPointF at(200, 200);
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
        const bool accepted = event.isAccepted();
        settle();
        return accepted;
    }

    QPoint headerPoint(int column, double fromRight) const
    {
        const QRectF rect = view.headerRect(*view.grid().Columns().Item(column));
        return QPointF(rect.right() - fromRight, rect.center().y()).toPoint();
    }
};

TEST_F(DataGridViewTest, BarsShowOnlyWhenNeededAndAForcedBarIsDisabled)
{
    fill(3, 2);
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view.grid().TopRightCornerHeaderVisible());
    EXPECT_FALSE(view.grid().BottomRightCornerVisible());

    view.grid().SetVerticalScrollBarVisibility(ScrollBarVisibility::Visible);
    settle();
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view.verticalScrollBar()->isEnabled());
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

TEST_F(DataGridViewTest, WheelScrollsThirtyPixelsANotchAndLeavesAnUnmovedWheelToOthers)
{
    fill(200, 12);
    EXPECT_FALSE(wheel(QPoint(0, 120))) << "at the top nothing moves";
    EXPECT_EQ(view.grid().VerticalOffset(), 0);
    EXPECT_TRUE(wheel(QPoint(0, -120)));
    EXPECT_DOUBLE_EQ(view.grid().VerticalOffset(), 30);
    EXPECT_EQ(view.verticalScrollBar()->value(), 30);

    EXPECT_FALSE(wheel(QPoint(120, 0))) << "at the left edge nothing moves";
    EXPECT_TRUE(wheel(QPoint(-240, 0)));
    EXPECT_DOUBLE_EQ(view.grid().HorizontalOffset(), 60) << "a notch of -120 scrolls right, as in a scroll area";
    EXPECT_TRUE(wheel(QPoint(120, 0)));
    EXPECT_DOUBLE_EQ(view.grid().HorizontalOffset(), 30);

    view.grid().SetVerticalScrollBarVisibility(ScrollBarVisibility::Disabled);
    settle();
    EXPECT_TRUE(wheel(QPoint(0, -120)));
    EXPECT_DOUBLE_EQ(view.grid().HorizontalOffset(), 60) << "without a vertical bar the wheel scrolls sideways";
    EXPECT_DOUBLE_EQ(view.grid().VerticalOffset(), 30);
}

TEST_F(DataGridViewTest, DownArrowScrollsTheFirstRowOutExactly)
{
    fill(200, 3);
    ASSERT_TRUE(view.verticalScrollBar()->isVisible());
    ASSERT_TRUE(wheel(QPoint(0, -40))) << "part of the first row hidden first";
    const double firstHeight = view.grid().DisplayData().GetScrollingElements().front()->DesiredHeight();
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    EXPECT_EQ(view.grid().DisplayData().FirstScrollingSlot, 1);
    EXPECT_DOUBLE_EQ(view.grid().FirstElementHiddenHeight(), 0);
    EXPECT_DOUBLE_EQ(view.grid().VerticalOffset(), firstHeight);
}

TEST_F(DataGridViewTest, PressNearTheRightEdgeResizesAndAClickWithinTwoPixelsSorts)
{
    fill(20, 4);
    QStringList sorted;
    ScopedConnection c = view.grid().Sorting.connect(
        [&](const DataGridColumnEventArgs& args) { sorted << args.Column->Header(); });
    DataGridColumn* first = view.grid().Columns().Item(0);
    const double width = first->ActualWidth();

    const QPoint edge = headerPoint(0, 3);
    QTest::mouseMove(view.viewport(), edge);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    EXPECT_EQ(view.grid().ColumnHeaderInteractionInfo().DragMode, DataGridColumnHeaderDragMode::Resize);
    QTest::mouseMove(view.viewport(), edge + QPoint(25, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(25, 0));
    settle();
    EXPECT_DOUBLE_EQ(first->ActualWidth(), width + 25);
    EXPECT_EQ(first->Width().UnitType(), DataGridLengthUnitType::Pixel);
    EXPECT_TRUE(sorted.isEmpty()) << "a resize is no click";

    // Six pixels from the edge is outside the mouse's zone: the press is a click.
    const QPoint inside = headerPoint(1, 6);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(view.grid().ColumnHeaderInteractionInfo().DragMode, DataGridColumnHeaderDragMode::MouseDown);
    QTest::mouseMove(view.viewport(), inside + QPoint(-2, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, inside + QPoint(-2, 0));
    EXPECT_TRUE(sorted.isEmpty()) << "the sort is queued";
    settle();
    EXPECT_EQ(sorted, QStringList{QStringLiteral("Spalte 2")});
}

TEST_F(DataGridViewTest, TouchResizeZoneIsNinePixels)
{
    fill(20, 4);
    DataGridColumnHeader* header = view.grid().Columns().Item(0)->HeaderCell();
    DataGridColumnHeader::Pointer pointer;
    pointer.InHeader = QPointF(header->ArrangeRect().width() - 8, 10);
    pointer.InPresenter = pointer.InHeader + header->ArrangeRect().topLeft();
    pointer.IsTouch = true;
    EXPECT_TRUE(header->OnPointerPressed(pointer));
    EXPECT_EQ(view.grid().ColumnHeaderInteractionInfo().DragMode, DataGridColumnHeaderDragMode::Resize);
    pointer.LeftButton = false;
    header->OnPointerReleased(pointer);
    pointer.IsTouch = false;
    pointer.LeftButton = true;
    EXPECT_FALSE(header->OnPointerPressed(pointer)) << "eight pixels is outside the mouse's zone";
    EXPECT_EQ(view.grid().ColumnHeaderInteractionInfo().DragMode, DataGridColumnHeaderDragMode::MouseDown);
}

TEST_F(DataGridViewTest, TouchPressWithinNinePixelsOfTheEdgeResizes)
{
    fill(20, 4);
    static QPointingDevice* const touchScreen = QTest::createTouchDevice();
    DataGridColumn* first = view.grid().Columns().Item(0);
    const double width = first->ActualWidth();
    const QPoint edge = headerPoint(0, 8);
    QTest::touchEvent(view.viewport(), touchScreen).press(0, edge);
    EXPECT_EQ(view.grid().ColumnHeaderInteractionInfo().DragMode, DataGridColumnHeaderDragMode::Resize)
        << "eight pixels lie inside the touch zone";
    QTest::touchEvent(view.viewport(), touchScreen).move(0, edge + QPoint(30, 0));
    QTest::touchEvent(view.viewport(), touchScreen).release(0, edge + QPoint(30, 0));
    settle();
    EXPECT_DOUBLE_EQ(first->ActualWidth(), width + 30);

    // The same distance with the mouse is a press for a click.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, headerPoint(1, 8));
    EXPECT_EQ(view.grid().ColumnHeaderInteractionInfo().DragMode, DataGridColumnHeaderDragMode::MouseDown);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, headerPoint(1, 8));
}

TEST_F(DataGridViewTest, TemplateWidgetsShowTheItemOfTheirRowAfterScrolling)
{
    fill(300, 2);
    auto column = std::make_shared<DataGridTemplateColumn>();
    column->SetHeader(QStringLiteral("Nummer"));
    column->SetCellTemplate(std::make_shared<DataGridDataTemplate>(
        [] { return std::shared_ptr<void>(std::make_shared<QLabel>()); },
        [](const std::shared_ptr<void>& content, const DataItem& item) {
            static_cast<QLabel*>(content.get())->setText(item ? QString::number(recordOf(item).Id) : QString());
        }));
    view.grid().Columns().Insert(0, column);
    settle();
    auto labelsMatchTheirRows = [&] {
        int checked = 0;
        for (const auto& element : view.grid().DisplayData().GetScrollingElements()) {
            const auto& row = static_cast<const DataGridRow&>(*element);
            const auto* label = static_cast<QLabel*>(row.Cells().at(column->Index())->Content().get());
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->text(), QString::number(recordOf(row.DataContext()).Id));
            ++checked;
        }
        return checked;
    };
    EXPECT_GT(labelsMatchTheirRows(), 5);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    settle();
    ASSERT_GT(view.grid().DisplayData().FirstScrollingSlot, 100) << "the rows were reused for other items";
    EXPECT_GT(labelsMatchTheirRows(), 5);
}

TEST_F(DataGridViewTest, TemplateWidgetsScrolledUnderAFrozenColumnShowOnlyTheirUncoveredPart)
{
    fill(20, 8, 150);
    auto column = std::make_shared<DataGridTemplateColumn>();
    column->SetHeader(QStringLiteral("Nummer"));
    column->SetWidth(DataGridLength(150));
    column->SetCellTemplate(std::make_shared<DataGridDataTemplate>(
        [] { return std::shared_ptr<void>(std::make_shared<QLabel>()); },
        [](const std::shared_ptr<void>& content, const DataItem& item) {
            static_cast<QLabel*>(content.get())->setText(item ? QString::number(recordOf(item).Id) : QString());
        }));
    view.grid().Columns().Insert(1, column);
    view.grid().SetFrozenColumnCount(1);
    settle();
    const auto firstLabel = [&] {
        const auto& row = static_cast<const DataGridRow&>(*view.grid().DisplayData().GetScrollingElements().front());
        return static_cast<QLabel*>(row.Cells().at(column->Index())->Content().get());
    };
    ASSERT_TRUE(firstLabel()->isVisible());
    EXPECT_TRUE(firstLabel()->mask().isEmpty());
    // Scrolled by 100 pixels, the first 100 of the label lie under the frozen column.
    view.horizontalScrollBar()->setValue(100);
    settle();
    QLabel* label = firstLabel();
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->mask().boundingRect(), QRect(100, 0, 50, label->height()));
    // Fully under it, the label is hidden; back in sight, it is whole again.
    view.horizontalScrollBar()->setValue(200);
    settle();
    EXPECT_FALSE(firstLabel()->isVisible());
    view.horizontalScrollBar()->setValue(0);
    settle();
    ASSERT_TRUE(firstLabel()->isVisible());
    EXPECT_TRUE(firstLabel()->mask().isEmpty());
}

TEST_F(DataGridViewTest, DetailsOfTheSelectedRowLieBelowItsCells)
{
    view.grid().SetRowDetailsTemplate(std::make_shared<DataGridDataTemplate>(
        [] {
            auto label = std::make_shared<QLabel>();
            label->setFixedHeight(40);
            return std::shared_ptr<void>(label);
        },
        [](const std::shared_ptr<void>& content, const DataItem& item) {
            static_cast<QLabel*>(content.get())->setText(item ? QStringLiteral("Details %1").arg(recordOf(item).Id)
                                                              : QString());
        }));
    fill(50, 3);
    const double top = view.grid().ColumnHeadersHeight();
    const double rowHeight = view.grid().DisplayData().GetDisplayedRow(0)->DesiredHeight();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, int(top + rowHeight * 2.5)));
    settle();
    ASSERT_EQ(view.grid().SelectedIndex(), 2);
    const auto row = view.grid().DisplayData().GetDisplayedRow(2);
    EXPECT_EQ(row->DetailsContentHeight(), 40);
    EXPECT_EQ(row->DesiredHeight(), rowHeight + 40);
    const auto labels = view.viewport()->findChildren<QLabel*>();
    const auto shown = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->isVisible(); });
    ASSERT_NE(shown, labels.end());
    EXPECT_EQ((*shown)->text(), QStringLiteral("Details 2"));
    EXPECT_EQ((*shown)->geometry().top(), int(top + 3 * rowHeight));
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](QLabel* l) { return l->isVisible(); }), 1);

    // Another row selected: the old details close, the next row's cells start right below the first's.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, int(top + rowHeight * 0.5)));
    settle();
    EXPECT_EQ(view.grid().DisplayData().GetDisplayedRow(2)->DesiredHeight(), rowHeight);
    EXPECT_EQ(view.grid().DisplayData().GetDisplayedRow(0)->DesiredHeight(), rowHeight + 40);
}

TEST_F(DataGridViewTest, CornersFollowTheBarsAndHeaders)
{
    view.grid().SetHeadersVisibility(DataGridHeadersVisibility::All);
    fill(200, 12);
    auto* topRight = view.findChild<QWidget*>(QStringLiteral("TopRightCornerHeader"));
    auto* bottomRight = view.findChild<QWidget*>(QStringLiteral("BottomRightCorner"));
    ASSERT_TRUE(topRight && bottomRight);
    EXPECT_EQ(topRight->isVisible(), view.grid().TopRightCornerHeaderVisible());
    EXPECT_TRUE(topRight->isVisible());
    EXPECT_EQ(topRight->height(), int(std::ceil(view.grid().ColumnHeadersHeight())));
    EXPECT_TRUE(bottomRight->isVisible());
    EXPECT_EQ(bottomRight->mapTo(&view, QPoint()).x(), view.verticalScrollBar()->mapTo(&view, QPoint()).x());
    EXPECT_EQ(topRight->mapTo(&view, QPoint()).y(), view.viewport()->mapTo(&view, QPoint()).y())
        << "above the vertical bar, beside the column headers";
}

TEST_F(DataGridViewTest, HeaderOfAnUnsortableColumnNeverRaisesSorting)
{
    fill(20, 3);
    view.grid().Columns().Item(1)->SetCanUserSort(false);
    int sortings = 0;
    ScopedConnection c = view.grid().Sorting.connect([&](const DataGridColumnEventArgs&) { ++sortings; });
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, headerPoint(1, 50));
    settle();
    EXPECT_EQ(sortings, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, headerPoint(2, 50));
    settle();
    EXPECT_EQ(sortings, 1);
}

TEST_F(DataGridViewTest, BarsHideTwoSecondsAfterThePointerLeaves)
{
    fill(200, 12);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(&view, &enter);
    EXPECT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::MouseIndicator);
    EXPECT_EQ(view.verticalScrollBar()->property("indicator").toString(), QStringLiteral("mouse"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    const auto timer = timers.running();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->milliseconds, 2000);
    EXPECT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::MouseIndicator);
    timer->callback();
    EXPECT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::NoIndicator);
    EXPECT_EQ(view.verticalScrollBar()->property("indicator").toString(), QStringLiteral("none"));
    EXPECT_EQ(view.horizontalScrollBar()->property("indicator").toString(), QStringLiteral("none"));
}

TEST_F(DataGridViewTest, BarsShownByScrollingOrByAPointerFadeTwoSecondsLater)
{
    fill(200, 12);
    if (const auto timer = timers.running())
        timer->callback();
    ASSERT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::NoIndicator);
    timers.started.clear();
    QTest::keyClick(&view, Qt::Key_PageDown);
    settle();
    ASSERT_GT(view.grid().VerticalOffset(), 0);
    EXPECT_NE(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::NoIndicator) << "the keys scrolled";
    EXPECT_NE(view.verticalScrollBar()->property("indicator").toString(), QStringLiteral("none"));
    auto timer = timers.running();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->milliseconds, 2000);
    timer->callback();
    EXPECT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::NoIndicator);

    // A pointer resting in the grid does not keep them either.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(&view, &enter);
    EXPECT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::MouseIndicator);
    timer = timers.running();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->milliseconds, 2000);
    timer->callback();
    EXPECT_EQ(view.grid().IndicatorState(), DataGrid::ScrollBarVisualState::NoIndicator);
}

TEST_F(DataGridViewTest, MouseDragInTheRowsDoesNotScroll)
{
    fill(200, 12);
    const QPoint start(300, 300);
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(view.viewport(), start - QPoint(step * 15, step * 20));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, start - QPoint(150, 200));
    settle();
    EXPECT_EQ(view.grid().VerticalOffset(), 0);
    EXPECT_EQ(view.grid().HorizontalOffset(), 0);
    EXPECT_EQ(view.grid().SelectedItems().Count(), 0) << "a drag is no tap";
}

TEST_F(DataGridViewTest, TapOnACellSelectsItsRowAndMakesItCurrent)
{
    fill(50, 4);
    const DataGridView::HitTest hit = view.hitTest(QPointF(150, view.grid().ColumnHeadersHeight() + 30));
    ASSERT_EQ(hit.Slot, 1);
    ASSERT_EQ(hit.ColumnIndex, 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(150, int(view.grid().ColumnHeadersHeight() + 30)));
    settle();
    EXPECT_EQ(view.grid().CurrentSlot(), 1);
    EXPECT_EQ(view.grid().CurrentColumnIndex(), 1);
    EXPECT_EQ(view.grid().SelectedIndex(), 1);
}

TEST_F(DataGridViewTest, HundredThousandRowsScrolledToTheMiddle)
{
    view.resize(1280, 800);
    DataGrid& grid = view.grid();
    for (int c = 0; c < Record::kColumns; ++c)
        grid.Columns().Add(recordColumn(c, c == 0 ? DataGridLength(110) : DataGridLength::Auto()));
    grid.SetFrozenColumnCount(1);
    grid.SetGridLinesVisibility(DataGridGridLinesVisibility::All);
    grid.SetHeadersVisibility(DataGridHeadersVisibility::All);
    grid.SetRowHeaderWidth(24);
    list = std::make_shared<RecordList>(makeRecords(100000));
    grid.SetItemsSource(list);
    ScopedConnection sorting = grid.Sorting.connect([&](const DataGridColumnEventArgs& args) {
        const int index = grid.Columns().IndexOf(args.Column);
        std::vector<DataItem> items = list->items();
        std::stable_sort(items.begin(), items.end(), [index](const DataItem& a, const DataItem& b) {
            const int order = recordOf(a).Cells[std::size_t(index)].compare(recordOf(b).Cells[std::size_t(index)]);
            return order != 0 ? order < 0 : recordOf(a).Id < recordOf(b).Id;
        });
        list->reset(std::move(items));
        for (int c = 0; c < grid.Columns().Count(); ++c)
            grid.Columns().Item(c)->SetSortDirection(c == index ? std::optional(DataGridSortDirection::Ascending)
                                                                : std::nullopt);
    });
    show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, headerPoint(2, 50));
    settle();
    ASSERT_EQ(grid.Columns().Item(2)->SortDirection(), DataGridSortDirection::Ascending);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    settle();
    ASSERT_TRUE(wheel(QPoint(-120, 0))) << "a sideways notch to the right";
    const int middle = grid.DisplayData().FirstScrollingSlot;
    EXPECT_GT(middle, 40000);
    EXPECT_LT(middle, 60000);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(400, int(grid.ColumnHeadersHeight() + 5 * 30)));
    settle();
    EXPECT_GT(grid.SelectedIndex(), 40000);
    EXPECT_TRUE(grid.Columns().Item(0)->IsFrozen());
    EXPECT_GT(grid.HorizontalOffset(), 0);
    QDir().mkpath(QStringLiteral("evidence"));
    ASSERT_TRUE(view.grab().save(QStringLiteral("evidence/datagrid-100k.png")));
}

} // namespace

TEST_F(DataGridViewTest, TheRowAndCellUnderThePointerShowItAndForgetItWhenThePointerLeaves)
{
    fill(40, 3, 120);
    const auto row = view.grid().DisplayData().GetDisplayedRow(3);
    ASSERT_TRUE(row);
    const QRectF cell = *view.cellRect(*row, *view.grid().Columns().Item(1));
    const QImage before = view.viewport()->grab().toImage();
    QTest::mouseMove(view.viewport(), cell.center().toPoint());
    settle();
    EXPECT_TRUE(row->IsPointerOver());
    EXPECT_EQ(row->CurrentStates().value(0), QStringLiteral("PointerOver"));
    ASSERT_TRUE(row->Cells().at(1));
    EXPECT_TRUE(row->Cells().at(1)->IsPointerOver());
    EXPECT_EQ(row->Cells().at(1)->CurrentStates().value(0), QStringLiteral("PointerOver"));
    EXPECT_FALSE(row->Cells().at(0)->IsPointerOver());
    // The row is tinted, its cell under the pointer a little more; the other rows keep their look.
    const QImage over = view.viewport()->grab().toImage();
    const QPoint inRow(int(cell.left()) - 20, int(cell.center().y()));
    EXPECT_NE(over.pixel(inRow), before.pixel(inRow));
    EXPECT_NE(over.pixel(cell.center().toPoint() + QPoint(40, 0)), over.pixel(inRow));
    const QPoint otherRow(inRow.x(), inRow.y() + 3 * int(row->DesiredHeight()));
    EXPECT_EQ(over.pixel(otherRow), before.pixel(otherRow));

    // Moving to the next row hands the state over; a wheel turn brings other rows under the resting pointer.
    QTest::mouseMove(view.viewport(), (cell.center() + QPointF(0, row->DesiredHeight())).toPoint());
    settle();
    EXPECT_FALSE(row->IsPointerOver());
    EXPECT_FALSE(row->Cells().at(1)->IsPointerOver());
    EXPECT_TRUE(view.grid().DisplayData().GetDisplayedRow(4)->IsPointerOver());
    wheel(QPoint(0, -240)); // turned with the pointer at (200, 200)
    const DataGridView::HitTest hit = view.hitTest(QPointF(200, 200));
    const auto shown = view.grid().DisplayData().GetDisplayedRow(hit.Slot);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsPointerOver());
    int overCount = 0;
    for (const auto& r : view.grid().DisplayData().GetScrollingRows())
        overCount += r->IsPointerOver() ? 1 : 0;
    EXPECT_EQ(overCount, 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    for (const auto& r : view.grid().DisplayData().GetScrollingRows())
        EXPECT_FALSE(r->IsPointerOver()) << r->Slot();
}
