// Layout and scrolling: measuring, the scroll bars and their indicators, vertical and horizontal
// offsets, bringing a cell into view, the wheel and touch panning.

#include "datagrid/DataGridInternal.h"

#include "datagrid/DoubleUtil.h"

#include <QtGlobal>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {
int toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    return int(value);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Layout

void DataGrid::SetAvailableSize(const QSizeF& size)
{
    if (m_hasAvailableSize && m_availableSize == size)
        return;
    m_availableSize = size;
    m_hasAvailableSize = true;
    InvalidateMeasure();
}

void DataGrid::InvalidateMeasure()
{
    m_measureValid = false;
    // One request until the layout runs; changes made by the layout itself need none.
    if (!m_layoutScheduled && !m_inLayout && m_host) {
        m_layoutScheduled = true;
        m_host->ScheduleLayout();
    }
}

void DataGrid::InvalidateRowsMeasure()
{
    InvalidateMeasure();
}

double DataGrid::CellsHeight() const
{
    return m_rowsPresenterAvailableSize ? m_rowsPresenterAvailableSize->height() : 0;
}

double DataGrid::CellsWidth() const
{
    double width = DoubleUtil::kInfinity;
    if (m_rowsPresenterAvailableSize)
        width = std::max(0.0, m_rowsPresenterAvailableSize->width() - ActualRowHeaderWidth());
    return std::isinf(width) ? m_columns.VisibleEdgedColumnsWidth() : width;
}

void DataGrid::layoutNow()
{
    doLayout();
}

void DataGrid::doLayout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_inLayout};
    m_layoutScheduled = false;
    m_measureValid = true;

    // Measure.
    if (!m_hasBeenMeasured) {
        m_hasBeenMeasured = true;
        RefreshRowsAndColumns(false);
        UpdateRowDetailsHeightEstimate();
        if (FrozenColumnCountWithFiller() > 0)
            CorrectColumnFrozenStates();
    }
    auto measureColumnHeaders = [this] {
        if (!m_hasAvailableSize)
            return;
        const QSizeF headers = m_columnHeadersPresenter.Measure(
            QSizeF(std::max(0.0, m_availableSize.width() - ActualRowHeaderWidth()), DoubleUtil::kInfinity));
        m_columnHeadersHeight = headers.height();
    };
    const double rowHeaderWidth = ActualRowHeaderWidth();
    // Row headers that grew while rows were measured leave the cells less room: all is measured once more.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && ActualRowHeaderWidth() == rowHeaderWidth)
            break;
        measureColumnHeaders();
        RowsPresenterMeasure();
        if (m_columns.InternalCount() == 0) {
            m_verticalBarVisible = false;
            m_horizontalBarVisible = false;
        } else {
            ComputeScrollBarsLayout();
        }
    }

    // Arrange.
    if (m_makeFirstDisplayedCellCurrentCellPending)
        MakeFirstDisplayedCellCurrentCell();
    if (m_hasAvailableSize) {
        m_columnHeadersPresenter.Arrange(QSizeF(CellsWidth(), m_columnHeadersHeight));
        // Arranging may end the auto-sizing, which hands the rest of the width to the columns.
        if (!m_measureValid) {
            m_columnHeadersPresenter.Measure(QSizeF(CellsWidth(), DoubleUtil::kInfinity));
            m_columnHeadersPresenter.Arrange(QSizeF(CellsWidth(), m_columnHeadersHeight));
        }
        OnFillerColumnWidthNeeded(CellsWidth());
    }
    m_measureValid = true;
    m_layoutScheduled = false;
    if (m_host)
        m_host->OnLayoutChanged();
}

void DataGrid::RowsPresenterMeasure()
{
    if (!m_hasAvailableSize)
        return;
    const QSizeF rows(m_availableSize.width(), std::max(0.0, m_availableSize.height() - m_columnHeadersHeight));
    if (rows.height() <= 0)
        return;
    SetRowsPresenterAvailableSize(rows);
    OnRowsMeasure();
    double total = -m_firstElementHiddenHeight;
    for (const auto& element : m_displayData.GetScrollingElements())
        total += MeasureElement(*element);
    m_availableDisplayHeight = m_availableSize.height() - total;
}

void DataGrid::ComputeScrollBarsLayout()
{
    double cellsWidth = CellsWidth();
    double cellsHeight = CellsHeight();
    const double thickness = m_host ? m_host->ScrollBarThickness() : 0;
    const bool forceH = m_horizontalScrollBarVisibility == ScrollBarVisibility::Visible;
    const bool allowH = forceH
        || (m_columns.VisibleColumnCount() > 0 && m_horizontalScrollBarVisibility != ScrollBarVisibility::Disabled
            && m_horizontalScrollBarVisibility != ScrollBarVisibility::Hidden);
    // The space a shown bar takes now is available to the cells when it goes.
    if (!forceH && m_horizontalBarVisible)
        cellsHeight += thickness;
    const double barHeight = thickness;
    const bool forceV = m_verticalScrollBarVisibility == ScrollBarVisibility::Visible;
    const bool allowV = forceV
        || (m_columns.InternalCount() > 0 && m_verticalScrollBarVisibility != ScrollBarVisibility::Disabled
            && m_verticalScrollBarVisibility != ScrollBarVisibility::Hidden);
    if (!forceV && m_verticalBarVisible)
        cellsWidth += thickness;
    const double barWidth = thickness;

    const double totalVisibleWidth = m_columns.VisibleEdgedColumnsWidth();
    const double totalVisibleFrozenWidth = m_columns.GetVisibleFrozenEdgedColumnsWidth();
    UpdateDisplayedRows(m_displayData.FirstScrollingSlot, CellsHeight());
    // With the first slot on top nothing lies above it: an offset estimated from rows that have gone since
    // is replaced by what is really hidden.
    if (m_displayData.FirstScrollingSlot == 0 && m_verticalOffset != m_firstElementHiddenHeight)
        SetVerticalOffset(m_firstElementHiddenHeight);
    const double totalVisibleHeight = EdgedRowsHeightCalculated();
    auto allRowsFit = [this] { return m_displayData.NumTotallyDisplayedScrollingElements == m_visibleSlotCount; };

    bool needH = false;
    bool needV = false;
    if (!forceH && !forceV) {
        bool needHWithoutV = false;
        if (allowH && DoubleUtil::GreaterThan(totalVisibleWidth, cellsWidth)
            && DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth)
            && DoubleUtil::LessThanOrClose(barHeight, cellsHeight)) {
            const double oldCellsHeight = cellsHeight;
            cellsHeight -= barHeight;
            needH = true;
            needHWithoutV = true;
            if (barWidth > 0 && allowV
                && (DoubleUtil::LessThanOrClose(totalVisibleWidth - cellsWidth, barWidth)
                    || DoubleUtil::LessThanOrClose(cellsWidth - totalVisibleFrozenWidth, barWidth))) {
                UpdateDisplayedRows(m_displayData.FirstScrollingSlot, cellsHeight);
                if (!allRowsFit())
                    needH = DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth - barWidth);
                if (!needH)
                    cellsHeight = oldCellsHeight;
            }
            needHWithoutV = needH;
        }
        const int firstSlot = m_displayData.FirstScrollingSlot;
        UpdateDisplayedRows(firstSlot, cellsHeight);
        if (allowV && DoubleUtil::GreaterThan(cellsHeight, 0) && DoubleUtil::LessThanOrClose(barWidth, cellsWidth)
            && !allRowsFit()) {
            cellsWidth -= barWidth;
            needV = true;
        }
        m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
        ComputeDisplayedColumns();
        if ((barWidth > 0 || barHeight > 0) && allowH && needV && !needH
            && DoubleUtil::GreaterThan(totalVisibleWidth, cellsWidth)
            && DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth)
            && DoubleUtil::LessThanOrClose(barHeight, cellsHeight)) {
            cellsWidth += barWidth;
            cellsHeight -= barHeight;
            needV = false;
            UpdateDisplayedRows(firstSlot, cellsHeight);
            if (cellsHeight > 0 && barWidth <= cellsWidth && !allRowsFit()) {
                cellsWidth -= barWidth;
                needV = true;
            }
            needH = needV ? true : needHWithoutV;
        }
    } else if (forceH && !forceV) {
        if (allowV) {
            if (cellsHeight > 0 && DoubleUtil::LessThanOrClose(barWidth, cellsWidth) && !allRowsFit()) {
                cellsWidth -= barWidth;
                needV = true;
            }
            m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
            ComputeDisplayedColumns();
        }
        needH = totalVisibleWidth > cellsWidth && totalVisibleFrozenWidth < cellsWidth;
    } else if (forceV && !forceH) {
        if (allowH) {
            if (cellsWidth > 0 && DoubleUtil::LessThanOrClose(barHeight, cellsHeight)
                && DoubleUtil::GreaterThan(totalVisibleWidth, cellsWidth)
                && DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth)) {
                cellsHeight -= barHeight;
                needH = true;
                UpdateDisplayedRows(m_displayData.FirstScrollingSlot, cellsHeight);
            }
            m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
            ComputeDisplayedColumns();
        }
        needV = !allRowsFit();
    } else {
        m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
        ComputeDisplayedColumns();
        needV = !allRowsFit();
        needH = totalVisibleWidth > cellsWidth && totalVisibleFrozenWidth < cellsWidth;
    }

    UpdateHorizontalScrollBar(needH, forceH, totalVisibleWidth, totalVisibleFrozenWidth, cellsWidth);
    UpdateVerticalScrollBar(needV, forceV, totalVisibleHeight, cellsHeight);
    const bool columnHeadersVisible = int(m_headersVisibility) & int(DataGridHeadersVisibility::Column);
    m_topRightCornerHeaderVisible = columnHeadersVisible && m_verticalBarVisible;
    m_bottomRightCornerVisible = m_verticalBarVisible && m_horizontalBarVisible;
    m_displayData.FullyRecycleElements();
}

void DataGrid::UpdateHorizontalScrollBar(bool needed, bool forced, double totalVisibleWidth,
                                         double totalVisibleFrozenWidth, double cellsWidth)
{
    if (needed || forced) {
        if (needed) {
            m_horizontalBarMaximum = totalVisibleWidth - cellsWidth;
            m_frozenColumnScrollBarSpacerWidth = totalVisibleFrozenWidth;
            m_horizontalBarViewport = std::max(0.0, cellsWidth - totalVisibleFrozenWidth);
            SetHorizontalScrollBarValue(m_horizontalOffset);
            m_horizontalBarEnabled = true;
        } else {
            m_horizontalBarMaximum = 0;
            m_horizontalBarViewport = 0;
            m_horizontalBarEnabled = false;
        }
        m_horizontalBarVisible = true;
    } else {
        m_horizontalBarMaximum = 0;
        m_horizontalBarVisible = false;
    }
}

void DataGrid::UpdateVerticalScrollBar(bool needed, bool forced, double totalHeight, double cellsHeight)
{
    if (needed || forced) {
        if (needed && std::isfinite(cellsHeight)) {
            m_verticalBarMaximum = totalHeight - cellsHeight;
            m_verticalBarViewport = cellsHeight;
            m_verticalBarValue = m_verticalOffset;
            m_verticalBarEnabled = true;
        } else {
            m_verticalBarMaximum = 0;
            m_verticalBarViewport = 0;
            m_verticalBarEnabled = false;
        }
        m_verticalBarVisible = true;
    } else {
        m_verticalBarMaximum = 0;
        m_verticalBarVisible = false;
    }
}

void DataGrid::UpdateVerticalScrollBar()
{
    if (!m_verticalBarVisible)
        return;
    const double cellsHeight = CellsHeight();
    const double totalHeight = EdgedRowsHeightCalculated();
    UpdateVerticalScrollBar(cellsHeight < totalHeight,
                            m_verticalScrollBarVisibility == ScrollBarVisibility::Visible, totalHeight, cellsHeight);
}

double DataGrid::EdgedRowsHeightCalculated()
{
    if (m_displayData.LastScrollingSlot == -1 || std::isinf(m_availableDisplayHeight)) {
        if (m_lastRowsExtent > 0) {
            m_lastRowsExtent = 0;
            LoadMoreDataFromIncrementalItemsSource(0);
        }
        return 0;
    }
    double height = m_verticalOffset - m_firstElementHiddenHeight;
    for (const auto& element : m_displayData.GetScrollingElements())
        height += element->DesiredHeight() > 0 ? element->DesiredHeight() : MeasureElement(*element);
    int details = GetDetailsCountInclusive(0, m_displayData.LastScrollingSlot);
    height -= details * m_rowDetailsHeightEstimate;
    if (m_displayData.LastScrollingSlot >= m_lastEstimatedSlot) {
        m_lastEstimatedSlot = m_displayData.LastScrollingSlot;
        const int visibleSlots = m_lastEstimatedSlot + 1 - m_collapsedSlotsTable.GetIndexCount(0, m_lastEstimatedSlot);
        if (visibleSlots > 0)
            m_rowHeightEstimate = std::max(1.0, height / visibleSlots);
    }
    if (m_displayData.NumDisplayedScrollingElements() < m_visibleSlotCount) {
        const int last = m_displayData.LastScrollingSlot;
        const int after = m_slotCount - last - 1 - m_collapsedSlotsTable.GetIndexCount(last, m_slotCount - 1);
        height += m_rowHeightEstimate * after;
        details += GetDetailsCountInclusive(last + 1, m_slotCount - 1);
    }
    const double result = height + details * m_rowDetailsHeightEstimate;
    const double previous = m_lastRowsExtent;
    m_lastRowsExtent = result;
    if (result < previous)
        LoadMoreDataFromIncrementalItemsSource(result);
    return result;
}

void DataGrid::StoreVerticalOffset(double value)
{
    const bool grew = value > m_verticalOffset;
    m_verticalOffset = value;
    if (grew && m_dataConnection.HasMoreItems())
        LoadMoreDataFromIncrementalItemsSource(EdgedRowsHeightCalculated());
}

void DataGrid::SetVerticalOffset(double value)
{
    StoreVerticalOffset(value);
    if (!DoubleUtil::AreClose(m_verticalBarValue, m_verticalOffset)) {
        m_verticalBarValue = m_verticalOffset;
        // Scrolling by keys or code shows the bars as a pointer does; they fade again on their own.
        if (m_hasBeenMeasured)
            ShowScrollBars();
    }
}

void DataGrid::LoadMoreDataFromIncrementalItemsSource(double totalVisibleHeight)
{
    if (m_incrementalLoadingTrigger != IncrementalLoadingTrigger::Edge || !m_dataConnection.HasMoreItems()
        || m_dataConnection.IsLoadPending())
        return;
    const double cellsHeight = CellsHeight();
    const double remaining = std::max(0.0, totalVisibleHeight - cellsHeight - m_verticalOffset);
    if (remaining <= cellsHeight * m_incrementalLoadingThreshold) {
        const int count = std::max(1, toInt32(cellsHeight * m_dataFetchSize / m_rowHeightEstimate));
        m_dataConnection.LoadMoreItems(count);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Scrolling

void DataGrid::ProcessVerticalScroll(double value)
{
    m_displayData.PendingVerticalScrollHeight = value - m_verticalOffset;
    InvalidateRowsMeasure();
}

bool DataGrid::ProcessScrollOffsetDelta(double delta, bool isForHorizontalScroll)
{
    if (!m_isEnabled || m_displayData.NumDisplayedScrollingElements() == 0)
        return false;
    if (isForHorizontalScroll) {
        const double maximum = std::max(0.0, m_columns.VisibleEdgedColumnsWidth() - CellsWidth());
        const double offset = std::max(0.0, std::min(maximum, m_horizontalOffset + delta));
        if (offset == m_horizontalOffset)
            return false;
        UpdateHorizontalOffset(offset);
        return true;
    }
    if (delta < 0) {
        delta = std::max(delta, -m_verticalOffset);
    } else if (delta > 0) {
        const double room = m_verticalScrollBarVisibility == ScrollBarVisibility::Visible
            ? m_verticalBarMaximum - m_verticalOffset
            : EdgedRowsHeightCalculated() - CellsHeight() - m_verticalOffset;
        delta = std::min(delta, std::max(0.0, room));
    }
    if (delta == 0)
        return false;
    m_displayData.PendingVerticalScrollHeight = delta;
    InvalidateRowsMeasure();
    return true;
}

void DataGrid::OnRowsMeasure()
{
    const double pending = m_displayData.PendingVerticalScrollHeight;
    if (m_slotCount == 0 || m_columns.Count() == 0) {
        // Nothing to scroll: the distance is dropped rather than kept as an offset without rows.
        m_displayData.PendingVerticalScrollHeight = 0;
        return;
    }
    if (!DoubleUtil::IsZero(pending)) {
        m_displayData.PendingVerticalScrollHeight = 0;
        ScrollSlotsByHeight(pending);
    }
}

void DataGrid::ScrollSlotsByHeight(double height)
{
    m_isScrollingByHeight = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_isScrollingByHeight};

    int first = m_displayData.FirstScrollingSlot;
    double newVerticalOffset = m_verticalOffset + height;
    const double cellsHeight = CellsHeight();
    const bool estimate = m_rowDetailsVisibilityMode != DataGridRowDetailsVisibilityMode::VisibleWhenSelected
        || !m_rowDetailsTemplate;
    double perRow = m_rowHeightEstimate;
    if (m_rowDetailsVisibilityMode == DataGridRowDetailsVisibilityMode::Visible)
        perRow += m_rowDetailsHeightEstimate;

    if (height > 0) {
        const int lastVisible = GetPreviousVisibleSlot(m_slotCount);
        if (m_verticalBarVisible && DoubleUtil::AreClose(m_verticalBarMaximum, newVerticalOffset)) {
            ResetDisplayedRows();
            UpdateDisplayedRowsFromBottom(lastVisible);
            first = m_displayData.FirstScrollingSlot;
        } else {
            double covered = GetSlotElementHeight(first) - m_firstElementHiddenHeight;
            if (DoubleUtil::LessThan(height, covered)) {
                m_firstElementHiddenHeight += height;
            } else {
                m_firstElementHiddenHeight = 0;
                if (height > 2 * cellsHeight && estimate) {
                    ResetDisplayedRows();
                    const double quotient = height / perRow;
                    const int rows = std::isnan(quotient) ? 0 : (quotient >= 2147483647.0 ? 2147483647 : int(quotient));
                    long long target = (long long)first + rows;
                    if (target > 2147483646)
                        target = 2147483646;
                    int targetSlot = int(target);
                    targetSlot += m_collapsedSlotsTable.GetIndexCount(first, targetSlot);
                    first = std::min(GetNextVisibleSlot(targetSlot), lastVisible);
                } else {
                    while (DoubleUtil::LessThanOrClose(covered, height)) {
                        if (first >= lastVisible) {
                            m_firstElementHiddenHeight = 0;
                            break;
                        }
                        if (IsSlotVisible(first))
                            RemoveDisplayedElement(m_displayData.GetDisplayedElement(first), first, false, true);
                        first = GetNextVisibleSlot(first);
                        const double h = GetExactSlotElementHeight(first);
                        if (DoubleUtil::LessThanOrClose(h, height - covered)) {
                            covered += h;
                        } else {
                            m_firstElementHiddenHeight = height - covered;
                            break;
                        }
                    }
                }
            }
        }
    } else {
        if (DoubleUtil::GreaterThanOrClose(height + m_firstElementHiddenHeight, 0)) {
            m_firstElementHiddenHeight += height;
        } else {
            double covered = -m_firstElementHiddenHeight;
            m_firstElementHiddenHeight = 0;
            if (height < -2 * cellsHeight && estimate) {
                if (newVerticalOffset == 0) {
                    first = 0;
                } else {
                    const double quotient = height / perRow;
                    const int rows = std::isnan(quotient) ? 0 : int(std::max(quotient, -2147483647.0));
                    int targetSlot = first + rows;
                    targetSlot -= m_collapsedSlotsTable.GetIndexCount(std::max(0, targetSlot), first);
                    if (targetSlot < 0)
                        targetSlot = 0;
                    first = m_collapsedSlotsTable.Contains(targetSlot) ? GetPreviousVisibleSlot(targetSlot) : targetSlot;
                    first = std::max(0, first);
                }
                ResetDisplayedRows();
            } else {
                int last = m_displayData.LastScrollingSlot;
                while (DoubleUtil::GreaterThan(covered, height)) {
                    if (first <= 0) {
                        m_firstElementHiddenHeight = 0;
                        break;
                    }
                    if (IsSlotVisible(last)) {
                        RemoveDisplayedElement(m_displayData.GetDisplayedElement(last), last, false, true);
                        last = GetPreviousVisibleSlot(last);
                    }
                    first = GetPreviousVisibleSlot(first);
                    const double h = GetExactSlotElementHeight(first);
                    const double rest = h + (height - covered);
                    if (DoubleUtil::LessThanOrClose(rest, 0)) {
                        covered -= h;
                    } else {
                        m_firstElementHiddenHeight = rest;
                        break;
                    }
                }
            }
        }
        if (DoubleUtil::LessThanOrClose(newVerticalOffset, 0) && first != 0) {
            ResetDisplayedRows();
            m_firstElementHiddenHeight = 0;
            UpdateDisplayedRows(0, cellsHeight);
            first = 0;
        }
    }

    if (first >= 0 && first < m_slotCount && GetExactSlotElementHeight(first) < m_firstElementHiddenHeight) {
        if (first < m_slotCount - 1)
            first = GetNextVisibleSlot(first);
        m_firstElementHiddenHeight = 0;
    }
    UpdateDisplayedRows(first, cellsHeight);

    const int top = m_displayData.FirstScrollingSlot;
    if (top >= 0) {
        int topSlot = top;
        while (topSlot > 0) {
            const auto topElement = m_displayData.GetDisplayedElement(topSlot);
            const double topHeight = topElement ? topElement->DesiredHeight() : 0;
            if (!(m_firstElementHiddenHeight > topHeight))
                break;
            const int previous = GetPreviousVisibleSlot(topSlot);
            if (previous < 0) {
                m_firstElementHiddenHeight = 0;
                StoreVerticalOffset(0);
                break;
            }
            m_firstElementHiddenHeight -= topHeight;
            StoreVerticalOffset(std::max(0.0, m_verticalOffset - topHeight));
            newVerticalOffset = std::max(0.0, newVerticalOffset - topHeight);
            topSlot = previous;
            GetExactSlotElementHeight(topSlot);
        }
        if (topSlot != top)
            UpdateDisplayedRows(topSlot, cellsHeight);
    }

    if (m_displayData.FirstScrollingSlot == 0)
        newVerticalOffset = m_firstElementHiddenHeight;
    else if (DoubleUtil::GreaterThan(m_firstElementHiddenHeight, newVerticalOffset))
        m_firstElementHiddenHeight = newVerticalOffset;
    SetVerticalOffset(newVerticalOffset);
    m_displayData.FullyRecycleElements();
}

bool DataGrid::ScrollSlotIntoView(int columnIndex, int slot, bool forCurrentCellChange, bool forceHorizontalScroll)
{
    // Moving away from the current cell commits its edit first; a refused commit moves nothing.
    if (m_currentColumnIndex != -1 && (columnIndex != m_currentColumnIndex || slot != m_currentSlot)) {
        if (!CommitEditForOperation(columnIndex, slot, forCurrentCellChange) || IsColumnOutOfBounds(columnIndex)
            || IsSlotOutOfBounds(slot))
            return false;
    }
    const double oldHorizontalOffset = m_horizontalOffset;
    if ((forceHorizontalScroll || (slot != -1 && !m_rowGroupHeadersTable.Contains(slot)))
        && !ScrollColumnIntoView(columnIndex))
        return false;
    if (!ScrollSlotIntoView(slot, oldHorizontalOffset != m_horizontalOffset))
        return false;
    m_displayData.FullyRecycleElements();
    return true;
}

bool DataGrid::ScrollSlotIntoView(int slot, bool scrolledHorizontally)
{
    if (slot < 0 || slot >= m_slotCount)
        return true;
    const double cellsHeight = CellsHeight();
    const int first = m_displayData.FirstScrollingSlot;
    const int last = m_displayData.LastScrollingSlot;
    if (scrolledHorizontally && slot >= first && slot <= last && first != -1) {
        for (const auto& element : m_displayData.GetScrollingElements())
            MeasureElement(*element);
        UpdateDisplayedRows(first, cellsHeight);
    }
    if (slot > first && slot < last)
        return true;
    if (slot == first && first != -1) {
        if (DoubleUtil::IsZero(m_firstElementHiddenHeight))
            return true;
        m_displayData.PendingVerticalScrollHeight = -m_firstElementHiddenHeight;
        InvalidateRowsMeasure();
        return true;
    }
    double distance = 0;
    if (slot < first) {
        distance = (DoubleUtil::IsZero(m_firstElementHiddenHeight) ? 0 : -m_firstElementHiddenHeight)
            - GetSlotElementsHeight(slot, first - 1);
        if (first - slot >= 2)
            ResetDisplayedRows();
        m_firstElementHiddenHeight = 0;
        UpdateDisplayedRows(slot, cellsHeight);
    } else {
        int start = last;
        if (last != -1) {
            const double lastHeight = GetExactSlotElementHeight(last);
            const double shown = lastHeight + m_availableDisplayHeight;
            if (DoubleUtil::AreClose(lastHeight, shown)) {
                if (slot == last)
                    return true;
                start = GetNextVisibleSlot(last);
            } else if (lastHeight > shown) {
                start = GetNextVisibleSlot(last);
                distance = lastHeight - shown;
            }
        }
        if (slot >= start && start >= 0)
            distance += GetSlotElementsHeight(start, slot);
        if (slot - last > 1)
            ResetDisplayedRows();
        if (DoubleUtil::GreaterThanOrClose(GetExactSlotElementHeight(slot), cellsHeight)) {
            m_firstElementHiddenHeight = 0;
            UpdateDisplayedRows(slot, cellsHeight);
        } else {
            UpdateDisplayedRowsFromBottom(slot);
        }
    }
    double offset = m_verticalOffset + distance;
    if (m_displayData.FirstScrollingSlot == 0) {
        offset = m_firstElementHiddenHeight;
    } else if (offset < m_firstElementHiddenHeight && m_displayData.FirstScrollingSlot > 0) {
        // The estimated distance overshot: rows still lie above the window, so the offset is at least their
        // estimated height plus the hidden part of the first one.
        offset = m_firstElementHiddenHeight + GetHeightEstimate(0, m_displayData.FirstScrollingSlot - 1);
    }
    SetVerticalOffset(offset);
    InvalidateMeasure();
    InvalidateRowsMeasure();
    return true;
}

bool DataGrid::ScrollIntoView(const DataItem& item, DataGridColumn* column)
{
    if ((!column && (!item || FirstDisplayedNonFillerColumnIndex() == -1))
        || (column && column->OwningGrid() != this))
        return false;
    if (!item)
        return ScrollSlotIntoView(column->Index(), m_displayData.FirstScrollingSlot, false, true);
    const auto group = RowGroupInfoFromItem(item);
    int slot = -1;
    if (group) {
        slot = group->Slot;
    } else {
        const int rowIndex = m_dataConnection.IndexOf(item);
        if (rowIndex < 0)
            return false;
        slot = SlotFromRowIndex(rowIndex);
    }
    const int columnIndex = column ? column->Index() : FirstDisplayedNonFillerColumnIndex();
    if (m_collapsedSlotsTable.Contains(slot)) {
        // A hidden slot is shown by opening the groups around it; the view then starts again at the top.
        if (group) {
            ExpandRowGroupParentChain(group->Level - 1, slot);
        } else if (const int header = m_rowGroupHeadersTable.GetPreviousIndex(slot); header != -1) {
            ExpandRowGroupParentChain(m_rowGroupHeadersTable.GetValueAt(header)->Level, header);
        }
        m_firstElementHiddenHeight = 0;
        SetVerticalOffset(0);
        ResetDisplayedRows();
        ComputeScrollBarsLayout();
    }
    // As a move of the current cell: the pending cell and row edit are committed first, and a refused commit
    // keeps the edited row where it is.
    return ScrollSlotIntoView(columnIndex, slot, true, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Horizontal scrolling

void DataGrid::SetHorizontalOffset(double value)
{
    const double maximum = std::max(0.0, m_columns.VisibleEdgedColumnsWidth() - CellsWidth());
    value = std::max(0.0, std::min(value, maximum));
    if (value == m_horizontalOffset)
        return;
    SetHorizontalScrollBarValue(value);
    m_horizontalOffset = value;
    m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
    ComputeDisplayedColumns();
}

void DataGrid::UpdateHorizontalOffset(double value)
{
    if (m_horizontalOffset == value)
        return;
    SetHorizontalOffset(value);
    ForEachRealisedRow([](DataGridRow& row) { row.InvalidateHorizontalArrange(); });
    InvalidateMeasure();
}

void DataGrid::SetHorizontalScrollBarValue(double value)
{
    if (m_horizontalBarValue == value)
        return;
    m_horizontalBarValue = value;
    if (m_hasBeenMeasured)
        ShowScrollBars();
}

void DataGrid::UpdateDisplayedColumns()
{
    m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
    ComputeDisplayedColumns();
}

int DataGrid::ComputeFirstVisibleScrollingColumn()
{
    if (m_columns.GetVisibleFrozenEdgedColumnsWidth() >= CellsWidth()) {
        m_firstColumnHiddenWidth = 0;
        return -1;
    }
    DataGridColumn* first = m_columns.FirstVisibleScrollingColumn();
    if (m_horizontalOffset == 0) {
        m_firstColumnHiddenWidth = 0;
        return first ? first->Index() : -1;
    }
    double total = 0;
    for (DataGridColumn* column = first; column; column = m_columns.GetNextColumn(column, {true, false, {}})) {
        total += column->ActualWidth();
        if (total > m_horizontalOffset) {
            m_firstColumnHiddenWidth = column->ActualWidth() - (total - m_horizontalOffset);
            return column->Index();
        }
    }
    if (!first) {
        m_firstColumnHiddenWidth = 0;
        return -1;
    }
    if (m_firstColumnHiddenWidth != m_horizontalOffset)
        m_firstColumnHiddenWidth = 0;
    return first->Index();
}

void DataGrid::ComputeDisplayedColumns()
{
    const double cellsWidth = CellsWidth();
    int firstDisplayed = m_displayData.FirstDisplayedScrollingCol;
    if (cellsWidth <= 0 || m_columns.VisibleColumnCount() == 0) {
        m_displayData.FirstDisplayedScrollingCol = -1;
        m_displayData.LastTotallyDisplayedScrollingCol = -1;
        return;
    }
    double width = 0;
    for (DataGridColumn* column : m_columns.GetVisibleFrozenColumns()) {
        width += column->ActualWidth();
        if (width >= cellsWidth)
            break;
    }
    int visibleScrollingColumnsTmp = 0;
    bool counted = false;
    if (width < cellsWidth && firstDisplayed >= 0) {
        DataGridColumn* column = m_columns.at(firstDisplayed);
        if (column->IsFrozen()) {
            column = m_columns.FirstVisibleScrollingColumn();
            m_firstColumnHiddenWidth = 0;
            if (!column) {
                m_displayData.FirstDisplayedScrollingCol = -1;
                m_displayData.LastTotallyDisplayedScrollingCol = -1;
                return;
            }
            firstDisplayed = column->Index();
        }
        counted = true;
        width -= m_firstColumnHiddenWidth;
        while (width < cellsWidth && column) {
            width += column->ActualWidth();
            ++visibleScrollingColumnsTmp;
            column = m_columns.GetNextVisibleColumn(column);
        }
        if (width < cellsWidth) {
            if (m_firstColumnHiddenWidth > 0) {
                if (cellsWidth - width > m_firstColumnHiddenWidth) {
                    width += m_firstColumnHiddenWidth;
                    m_horizontalOffset -= m_firstColumnHiddenWidth;
                    if (m_horizontalOffset < 0.0001)
                        m_horizontalOffset = 0;
                    m_firstColumnHiddenWidth = 0;
                } else {
                    m_horizontalOffset -= cellsWidth - width;
                    m_firstColumnHiddenWidth -= cellsWidth - width;
                    width = cellsWidth;
                }
                m_pendingHorizontalCorrection = std::min(m_pendingHorizontalCorrection, m_horizontalOffset);
            }
            DataGridColumn* previous = m_columns.GetPreviousVisibleScrollingColumn(m_columns.at(firstDisplayed));
            while (width < cellsWidth && m_horizontalOffset > 0 && previous
                   && width + previous->ActualWidth() <= cellsWidth) {
                firstDisplayed = previous->Index();
                ++visibleScrollingColumnsTmp;
                width += previous->ActualWidth();
                m_horizontalOffset -= previous->ActualWidth();
                previous = m_columns.GetPreviousVisibleScrollingColumn(previous);
            }
            if (width < cellsWidth && m_horizontalOffset > 0 && previous) {
                firstDisplayed = previous->Index();
                m_firstColumnHiddenWidth = previous->ActualWidth() - cellsWidth + width;
                m_horizontalOffset -= cellsWidth - width;
                ++visibleScrollingColumnsTmp;
                width = cellsWidth;
            }
        }
        int fully = visibleScrollingColumnsTmp - 1 - (width > cellsWidth ? 1 : 0);
        if (fully < 0) {
            m_displayData.LastTotallyDisplayedScrollingCol = -1;
        } else {
            DataGridColumn* column = m_columns.at(firstDisplayed);
            for (int i = 0; i < fully && column; ++i)
                column = m_columns.GetNextVisibleColumn(column);
            m_displayData.LastTotallyDisplayedScrollingCol = column ? column->Index() : -1;
        }
    }
    if (!counted)
        m_displayData.LastTotallyDisplayedScrollingCol = -1;
    m_displayData.FirstDisplayedScrollingCol = firstDisplayed;
}

double DataGrid::GetColumnXFromIndex(int index) const
{
    double x = 0;
    for (DataGridColumn* column : m_columns.GetVisibleColumns()) {
        if (column->Index() == index)
            break;
        x += column->ActualWidth();
    }
    return x;
}

bool DataGrid::ScrollColumnIntoView(int columnIndex)
{
    DataGridColumn* target = m_columns.at(columnIndex);
    const int first = m_displayData.FirstDisplayedScrollingCol;
    if (!target || first == -1 || target->IsFrozen()
        || (columnIndex == first && m_firstColumnHiddenWidth <= 0))
        return true;
    const int last = m_displayData.LastTotallyDisplayedScrollingCol;
    if (m_columns.DisplayInOrder(columnIndex, first)) {
        const int count = m_columns.GetColumnCount(true, false, columnIndex, first);
        ScrollColumns(-(count + (m_firstColumnHiddenWidth > 0 ? 1 : 0)));
        return true;
    }
    if (columnIndex == first) {
        ScrollColumns(-1);
        return true;
    }
    if (last == columnIndex || (last != -1 && m_columns.DisplayInOrder(columnIndex, last)))
        return true;
    const double left = GetColumnXFromIndex(columnIndex);
    const double right = left + target->ActualWidth();
    double change = right - m_horizontalOffset - CellsWidth();
    double remaining = change;
    DataGridColumn* newFirst = m_columns.at(first);
    double width = newFirst->ActualWidth() - m_firstColumnHiddenWidth;
    while (m_columns.GetNextVisibleColumn(newFirst) && remaining >= width) {
        remaining -= width;
        newFirst = m_columns.GetNextVisibleColumn(newFirst);
        width = newFirst->ActualWidth();
        m_firstColumnHiddenWidth = 0;
    }
    m_firstColumnHiddenWidth += remaining;
    m_displayData.LastTotallyDisplayedScrollingCol = columnIndex;
    if (newFirst == target) {
        m_firstColumnHiddenWidth = 0;
        const double frozenWidth = m_columns.GetVisibleFrozenEdgedColumnsWidth();
        if (target->ActualWidth() > CellsWidth() - frozenWidth) {
            m_displayData.LastTotallyDisplayedScrollingCol = -1;
            change = left - m_horizontalOffset - frozenWidth;
        }
    }
    m_displayData.FirstDisplayedScrollingCol = newFirst->Index();
    if (change != 0)
        UpdateHorizontalOffset(m_horizontalOffset + change);
    return true;
}

void DataGrid::ScrollColumns(int columns)
{
    DataGridColumn* newFirst = nullptr;
    DataGridColumn* first = m_columns.at(m_displayData.FirstDisplayedScrollingCol);
    if (columns > 0) {
        if (m_displayData.LastTotallyDisplayedScrollingCol >= 0) {
            DataGridColumn* column = m_columns.at(m_displayData.LastTotallyDisplayedScrollingCol);
            for (int i = 0; i < columns && column; ++i)
                column = m_columns.GetNextVisibleColumn(column);
            if (!column)
                return;
        }
        newFirst = first;
        for (int i = 0; i < columns && newFirst; ++i)
            newFirst = m_columns.GetNextVisibleColumn(newFirst);
    } else if (columns < 0) {
        if (!first)
            return;
        newFirst = first;
        int steps = m_firstColumnHiddenWidth > 0 ? 1 : 0;
        DataGridColumn* column = first;
        while (steps < -columns) {
            column = m_columns.GetPreviousVisibleScrollingColumn(column);
            if (!column)
                break;
            newFirst = column;
            ++steps;
        }
        if (steps < -columns && m_firstColumnHiddenWidth <= 0 && newFirst == first)
            return;
    } else {
        return;
    }
    double offset = 0;
    for (DataGridColumn* column : m_columns.GetVisibleScrollingColumns()) {
        if (column == newFirst)
            break;
        offset += column->ActualWidth();
    }
    UpdateHorizontalOffset(offset);
}

double DataGrid::GetHorizontalSmallScrollIncrease() const
{
    const DataGridColumn* first = m_columns.at(m_displayData.FirstDisplayedScrollingCol);
    return first ? first->ActualWidth() - m_firstColumnHiddenWidth : 0;
}

double DataGrid::GetHorizontalSmallScrollDecrease() const
{
    if (m_firstColumnHiddenWidth > 0)
        return m_firstColumnHiddenWidth;
    const DataGridColumn* previous =
        m_columns.GetPreviousVisibleScrollingColumn(m_columns.at(m_displayData.FirstDisplayedScrollingCol));
    return previous ? previous->ActualWidth() : 0;
}

double DataGrid::GetVerticalSmallScrollIncrease()
{
    if (m_displayData.FirstScrollingSlot < 0)
        return 0;
    return GetExactSlotElementHeight(m_displayData.FirstScrollingSlot) - m_firstElementHiddenHeight;
}

void DataGrid::ProcessHorizontalScroll(ScrollEventType type, double barValue)
{
    if (type == ScrollEventType::EndScroll)
        SetScrollBarDragging(true, false);
    else if (type == ScrollEventType::ThumbTrack)
        SetScrollBarDragging(true, true);
    if (m_horizontalScrollReentry > 0)
        return;
    double difference = 0;
    if (type == ScrollEventType::SmallIncrement)
        difference = GetHorizontalSmallScrollIncrease();
    else if (type == ScrollEventType::SmallDecrement)
        difference = -GetHorizontalSmallScrollDecrease();
    ++m_horizontalScrollReentry;
    struct Lower
    {
        int& count;
        ~Lower() { --count; }
    } lower{m_horizontalScrollReentry};
    m_horizontalBarValue = barValue;
    if (difference != 0)
        m_horizontalBarValue = std::max(0.0, std::min(m_horizontalBarMaximum, m_horizontalOffset + difference));
    UpdateHorizontalOffset(m_horizontalBarValue);
}

void DataGrid::ProcessVerticalScroll(ScrollEventType type, double barValue)
{
    if (type == ScrollEventType::EndScroll)
        SetScrollBarDragging(false, false);
    else if (type == ScrollEventType::ThumbTrack)
        SetScrollBarDragging(false, true);
    if (m_verticalScrollReentry > 0)
        return;
    ++m_verticalScrollReentry;
    struct Lower
    {
        int& count;
        ~Lower() { --count; }
    } lower{m_verticalScrollReentry};
    double pending = 0;
    if (type == ScrollEventType::SmallIncrement) {
        pending = GetVerticalSmallScrollIncrease();
        if (m_verticalOffset + pending > m_verticalBarMaximum)
            pending -= m_verticalOffset + pending - m_verticalBarMaximum;
    } else if (type == ScrollEventType::SmallDecrement) {
        if (DoubleUtil::GreaterThan(m_firstElementHiddenHeight, 0)) {
            pending = -m_firstElementHiddenHeight;
        } else {
            const int previous = m_displayData.FirstScrollingSlot > 0
                ? GetPreviousVisibleSlot(m_displayData.FirstScrollingSlot)
                : -1;
            if (previous >= 0)
                ScrollSlotIntoView(previous, false);
            return;
        }
    } else {
        pending = barValue - m_verticalOffset;
    }
    if (!DoubleUtil::IsZero(pending)) {
        m_displayData.PendingVerticalScrollHeight = pending;
        InvalidateRowsMeasure();
    }
}

bool DataGrid::OnPointerWheelChanged(int delta, bool horizontalWheel)
{
    const bool horizontal = horizontalWheel
        || (m_horizontalScrollBarVisibility != ScrollBarVisibility::Disabled
            && m_verticalScrollBarVisibility == ScrollBarVisibility::Disabled);
    const ScrollBarVisibility visibility = horizontal ? m_horizontalScrollBarVisibility : m_verticalScrollBarVisibility;
    if (visibility == ScrollBarVisibility::Disabled)
        return false;
    // Both wheels scroll as every other view of the desktop does: a positive turn towards the start.
    return ProcessScrollOffsetDelta(-delta * 0.25, horizontal);
}

// ---------------------------------------------------------------------------------------------------------------
// Scroll-bar indicators

void DataGrid::ShowScrollBars()
{
    if (!m_horizontalBarVisible && !m_verticalBarVisible) {
        m_indicatorState = ScrollBarVisualState::NoIndicator;
        m_separatorState = ScrollBarsSeparatorVisualState::SeparatorCollapsedWithoutAnimation;
        SwitchScrollBarsVisualStates(m_indicatorState, m_separatorState, false);
        return;
    }
    if (m_stopHideTimer)
        HideScrollBarsAfterDelay();
    if (m_preferMouseIndicators || m_mouseIndicatorsShown) {
        m_indicatorState = m_horizontalBarVisible && m_verticalBarVisible
                && (m_pointerOverHorizontalBar || m_pointerOverVerticalBar)
            ? ScrollBarVisualState::MouseIndicatorFull
            : ScrollBarVisualState::MouseIndicator;
        m_mouseIndicatorsShown = true;
    } else {
        m_indicatorState = ScrollBarVisualState::TouchIndicator;
    }
    const bool full = m_indicatorState == ScrollBarVisualState::MouseIndicatorFull;
    if (AnimationsEnabled()) {
        m_separatorState = m_isEnabled && full ? ScrollBarsSeparatorVisualState::SeparatorExpanded
                                               : ScrollBarsSeparatorVisualState::SeparatorCollapsed;
    } else if (full) {
        m_separatorState = m_isEnabled ? ScrollBarsSeparatorVisualState::SeparatorExpandedWithoutAnimation
                                       : ScrollBarsSeparatorVisualState::SeparatorCollapsed;
    } else {
        m_separatorState = m_isEnabled ? ScrollBarsSeparatorVisualState::SeparatorCollapsedWithoutAnimation
                                       : ScrollBarsSeparatorVisualState::SeparatorCollapsed;
    }
    SwitchScrollBarsVisualStates(m_indicatorState, m_separatorState, true);
}

void DataGrid::HideScrollBars(bool useTransitions)
{
    if (m_scrollBarsPinned)
        return;
    m_indicatorState = ScrollBarVisualState::NoIndicator;
    m_separatorState = AnimationsEnabled() ? ScrollBarsSeparatorVisualState::SeparatorCollapsed
                                           : ScrollBarsSeparatorVisualState::SeparatorCollapsedWithoutAnimation;
    SwitchScrollBarsVisualStates(m_indicatorState, m_separatorState, useTransitions);
}

void DataGrid::HideScrollBarsAfterDelay()
{
    if (m_scrollBarsPinned)
        return;
    StopHideScrollBarsTimer();
    if (m_host)
        m_stopHideTimer = m_host->StartTimer(kHideScrollBarsDelayMilliseconds, [this] {
            m_stopHideTimer = {};
            HideScrollBars(true);
        });
}

void DataGrid::StopHideScrollBarsTimer()
{
    if (auto stop = std::exchange(m_stopHideTimer, {}))
        stop();
}

void DataGrid::SwitchScrollBarsVisualStates(ScrollBarVisualState state, ScrollBarsSeparatorVisualState separator,
                                            bool useTransitions)
{
    Q_UNUSED(separator);
    Q_UNUSED(useTransitions);
    // Without a storyboard to wait for, hidden indicators are at once no mouse indicators.
    if (state == ScrollBarVisualState::NoIndicator)
        m_mouseIndicatorsShown = false;
    if (m_host)
        m_host->OnLayoutChanged();
    // A shown indicator has nothing to play: it counts as played at once, and the bars fade after the delay
    // unless they are held or the pointer rests on one.
    if (state != ScrollBarVisualState::NoIndicator && !m_scrollBarsPinned && !m_pointerOverHorizontalBar
        && !m_pointerOverVerticalBar)
        HideScrollBarsAfterDelay();
}

void DataGrid::OnGridPointerEntered(bool isTouch)
{
    if (isTouch)
        return;
    m_preferMouseIndicators = true;
    ShowScrollBars();
}

void DataGrid::OnGridPointerExited(bool isTouch)
{
    if (isTouch)
        return;
    m_pointerOverHorizontalBar = false;
    m_pointerOverVerticalBar = false;
    m_preferMouseIndicators = true;
    ShowScrollBars();
    HideScrollBarsAfterDelay();
}

void DataGrid::OnGridPointerMoved(bool isTouch)
{
    if (isTouch)
        return;
    m_preferMouseIndicators = true;
    ShowScrollBars();
    if (!AnimationsEnabled() && m_stopHideTimer && (m_pointerOverHorizontalBar || m_pointerOverVerticalBar))
        StopHideScrollBarsTimer();
}

void DataGrid::OnGridPointerPressed()
{
    ShowScrollBars();
}

void DataGrid::OnScrollBarPointerEntered(bool horizontal)
{
    (horizontal ? m_pointerOverHorizontalBar : m_pointerOverVerticalBar) = true;
    if (!AnimationsEnabled())
        HideScrollBarsAfterDelay();
}

void DataGrid::OnScrollBarPointerExited(bool horizontal)
{
    (horizontal ? m_pointerOverHorizontalBar : m_pointerOverVerticalBar) = false;
    HideScrollBarsAfterDelay();
}

void DataGrid::SetScrollBarDragging(bool horizontal, bool dragging)
{
    bool& flag = horizontal ? m_horizontalBarDragging : m_verticalBarDragging;
    if (flag == dragging)
        return;
    flag = dragging;
    m_scrollBarsPinned = dragging;
    if (dragging)
        ShowScrollBars();
    else
        HideScrollBars(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Touch panning

int DataGrid::ComputeManipulationMode(int mode, bool horizontalChanged, ScrollBarVisibility horizontal,
                                      bool verticalChanged, ScrollBarVisibility vertical)
{
    if (horizontalChanged) {
        if (horizontal != ScrollBarVisibility::Disabled)
            mode |= kTranslateX | kTranslateInertia;
        else
            mode &= ~(kTranslateX | kTranslateRailsX);
    }
    if (verticalChanged) {
        if (vertical != ScrollBarVisibility::Disabled)
            mode |= kTranslateY | kTranslateInertia;
        else
            mode &= ~(kTranslateY | kTranslateRailsY);
    }
    if ((mode & kTranslateX) && (mode & kTranslateY))
        mode |= kTranslateRailsX | kTranslateRailsY;
    if (!(mode & (kTranslateX | kTranslateY | kTranslateRailsX | kTranslateRailsY)))
        mode &= ~kTranslateInertia;
    return mode;
}

void DataGrid::UpdateRowsPresenterManipulationMode(bool horizontalChanged, bool verticalChanged)
{
    m_manipulationMode = ComputeManipulationMode(m_manipulationMode, horizontalChanged, m_horizontalScrollBarVisibility,
                                                 verticalChanged, m_verticalScrollBarVisibility);
}

void DataGrid::ProcessPan(double deltaX, double deltaY)
{
    if (!(m_manipulationMode & kTranslateX))
        deltaX = 0;
    if (!(m_manipulationMode & kTranslateY))
        deltaY = 0;
    // With rails on both axes a pan follows its main direction only.
    if ((m_manipulationMode & kTranslateRailsX) && (m_manipulationMode & kTranslateRailsY)) {
        if (std::abs(deltaX) >= std::abs(deltaY))
            deltaY = 0;
        else
            deltaX = 0;
    }
    if (deltaX != 0)
        ProcessScrollOffsetDelta(-deltaX, true);
    if (deltaY != 0)
        ProcessScrollOffsetDelta(-deltaY, false);
}

} // namespace vanrik
