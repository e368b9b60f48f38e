#include "datagrid/DataGridColumnHeadersPresenter.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridColumnHeader.h"
#include "datagrid/DoubleUtil.h"

#include <cmath>

namespace vanrik {

namespace {
void setDisplayWidthForMeasure(DataGrid& grid, DataGridColumn& column)
{
    if (grid.UsesStarSizing() && (column.ActualCanUserResize() || column.Width().IsStar()))
        return;
    const DataGridLength width = column.Width();
    if (width.IsStar())
        column.SetWidthDisplayValue(
            std::min(column.ActualMaxWidth(), DataGridColumnHeadersPresenter::kMaximumStarColumnWidth));
    else
        column.SetWidthDisplayValue(
            DoubleUtil::ClampMinWins(width.DesiredValue(), column.ActualMinWidth(), column.ActualMaxWidth()));
}
} // namespace

QSizeF DataGridColumnHeadersPresenter::Measure(const QSizeF& availableSize)
{
    if (!m_owningGrid)
        return {};
    DataGrid& grid = *m_owningGrid;
    if (!(int(grid.HeadersVisibility()) & int(DataGridHeadersVisibility::Column))) {
        m_desiredSize = {0, 0};
        return m_desiredSize;
    }
    const bool autoHeight = std::isnan(grid.ColumnHeaderHeight());
    double height = autoHeight ? 0 : grid.ColumnHeaderHeight();
    DataGridColumnCollection& columns = grid.Columns();
    columns.EnsureVisibleEdgedColumnsWidth();
    const DataGridColumn* lastVisible = columns.LastVisibleColumn();
    const std::vector<DataGridColumn*> visible = columns.GetVisibleColumns();
    double left = 0;
    for (DataGridColumn* column : visible) {
        DataGridColumnHeader* header = column->HeaderCell();
        if (column != lastVisible)
            header->UpdateSeparatorVisibility(lastVisible);
        setDisplayWidthForMeasure(grid, *column);
        const DataGridLength width = column->Width();
        QSizeF desired;
        if (width.IsAuto() || width.IsSizeToHeader()) {
            desired = grid.MeasureColumnHeader(*header, column->ActualMaxWidth());
            grid.AutoSizeColumn(*column, desired.width());
            column->ComputeLayoutRoundedWidth(left);
        } else if (!grid.UsesStarSizing()) {
            column->ComputeLayoutRoundedWidth(left);
            desired = grid.MeasureColumnHeader(*header, column->LayoutRoundedWidth());
        }
        if (autoHeight)
            height = std::max(height, desired.height());
        left += column->ActualWidth();
    }
    if (grid.UsesStarSizing() && !grid.AutoSizingColumns()) {
        const double amount = std::isinf(availableSize.width()) ? grid.CellsWidth() : availableSize.width() - left;
        grid.AdjustColumnWidths(0, amount, false);
        double starLeft = 0;
        for (DataGridColumn* column : visible) {
            column->ComputeLayoutRoundedWidth(starLeft);
            const QSizeF desired = grid.MeasureColumnHeader(*column->HeaderCell(), column->LayoutRoundedWidth());
            if (autoHeight)
                height = std::max(height, desired.height());
            starLeft += column->ActualWidth();
        }
    }
    DataGridFillerColumn& filler = columns.FillerColumn();
    if (!filler.IsRepresented()) {
        filler.HeaderCell()->SetSeparatorVisibility(Visibility::Collapsed);
        filler.SetIsRepresented(true);
        filler.HeaderCell()->SetVisibility(Visibility::Collapsed);
    }
    columns.EnsureVisibleEdgedColumnsWidth();
    m_desiredSize = {columns.VisibleEdgedColumnsWidth(), height};
    return m_desiredSize;
}

void DataGridColumnHeadersPresenter::Arrange(const QSizeF& finalSize)
{
    if (!m_owningGrid)
        return;
    DataGrid& grid = *m_owningGrid;
    if (grid.AutoSizingColumns()) {
        grid.SetAutoSizingColumns(false);
        return;
    }
    DataGridColumnCollection& columns = grid.Columns();
    double frozenLeft = 0;
    double scrollingLeft = -grid.HorizontalOffset();
    double dragIndicatorLeft = 0;
    for (DataGridColumn* column : columns.GetVisibleColumns()) {
        DataGridColumnHeader* header = column->HeaderCell();
        if (column->IsFrozen()) {
            header->SetArrangeRect(QRectF(frozenLeft, 0, column->LayoutRoundedWidth(), finalSize.height()));
            header->SetClip(std::nullopt);
            if (column == m_dragColumn && m_showsIndicators)
                dragIndicatorLeft = frozenLeft + m_dragIndicatorOffset;
            frozenLeft += column->ActualWidth();
        } else {
            header->SetArrangeRect(QRectF(scrollingLeft, 0, column->LayoutRoundedWidth(), finalSize.height()));
            header->SetClip(HeaderClip(frozenLeft, scrollingLeft, column->LayoutRoundedWidth(), finalSize.height()));
            if (column == m_dragColumn && m_showsIndicators)
                dragIndicatorLeft = scrollingLeft + m_dragIndicatorOffset;
        }
        scrollingLeft += column->ActualWidth();
    }
    if (m_showsIndicators && m_dragColumn) {
        const QRectF headerRect = m_dragColumn->HeaderCell()->ArrangeRect();
        m_dragIndicatorRect = QRectF(dragIndicatorLeft, 0, headerRect.width(), finalSize.height());
        m_dropLocationIndicatorRect = QRectF(m_dropLocationIndicatorOffset, 0, 2, finalSize.height());
        ClipIndicator(true, frozenLeft);
        ClipIndicator(false, frozenLeft);
    }
    grid.OnFillerColumnWidthNeeded(finalSize.width());
    DataGridFillerColumn& filler = columns.FillerColumn();
    m_fillerVisible = filler.FillerWidth() > 0;
    filler.HeaderCell()->SetVisibility(m_fillerVisible ? Visibility::Visible : Visibility::Collapsed);
    m_fillerRect = m_fillerVisible ? QRectF(scrollingLeft, 0, filler.FillerWidth(), finalSize.height()) : QRectF();
    filler.HeaderCell()->SetArrangeRect(m_fillerRect);
    if (DataGridColumn* last = columns.LastVisibleColumn())
        last->HeaderCell()->UpdateSeparatorVisibility(last);
}

void DataGridColumnHeadersPresenter::ClipIndicator(bool dragIndicator, double frozenWidth)
{
    const DataGrid& grid = *m_owningGrid;
    double leftLimit = 0;
    double rightLimit = grid.CellsWidth();
    if (m_dragColumn->IsFrozen()) {
        if (dragIndicator)
            rightLimit = std::min(rightLimit, frozenWidth);
    } else if (grid.FrozenColumnCount() > 0) {
        leftLimit = frozenWidth;
    }
    QRectF& rect = dragIndicator ? m_dragIndicatorRect : m_dropLocationIndicatorRect;
    (dragIndicator ? m_dragIndicatorClip : m_dropLocationIndicatorClip) =
        IndicatorClip(leftLimit, rightLimit, rect.left(), rect.width(), rect.height());
}

std::optional<QRectF> DataGridColumnHeadersPresenter::HeaderClip(double frozenWidth, double headerLeft, double width,
                                                                 double height)
{
    if (frozenWidth > headerLeft) {
        const double x = std::min(width, frozenWidth - headerLeft);
        return QRectF(x, 0, width - x, height);
    }
    return std::nullopt;
}

std::optional<QRectF> DataGridColumnHeadersPresenter::IndicatorClip(double leftLimit, double rightLimit, double left,
                                                                    double width, double height)
{
    std::optional<QRectF> clip;
    if (left < leftLimit) {
        const double x = std::min(width, leftLimit - left);
        clip = QRectF(x, 0, width - x, height);
    }
    if (left + width >= rightLimit) {
        const double start = clip ? clip->left() : 0;
        clip = QRectF(start, 0, std::max(0.0, rightLimit - left - start), height);
    }
    return clip;
}

} // namespace vanrik
