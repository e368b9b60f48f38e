#include "datagrid/DataGridCellsPresenter.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DoubleUtil.h"

#include <cmath>

namespace vanrik {

namespace {
// Whether a cell starting at left meets the band between the frozen columns and the cells width.
bool meetsVisibleBand(const DataGrid& grid, const DataGridColumn& column, double frozenLeftEdge, double left)
{
    if (!column.IsVisible())
        return false;
    const double right = left + column.ActualWidth();
    return DoubleUtil::GreaterThan(right, 0) && DoubleUtil::LessThanOrClose(left, grid.CellsWidth())
        && DoubleUtil::GreaterThan(right, frozenLeftEdge);
}
} // namespace

bool DataGridCellsPresenter::ShouldDisplayCell(const DataGrid& grid, const DataGridColumn& column,
                                               double frozenLeftEdge, double scrollingLeftEdge)
{
    return meetsVisibleBand(grid, column, frozenLeftEdge,
                            column.IsFrozen() ? frozenLeftEdge : scrollingLeftEdge + grid.ExtraHorizontalShift());
}

double DataGridCellsPresenter::Measure(DataGrid& grid, DataGridRow& row)
{
    const bool autoHeight = std::isnan(grid.RowHeight());
    double desiredHeight = autoHeight ? 0 : grid.RowHeight();
    double frozenLeft = 0;
    double scrollingLeft = -grid.HorizontalOffset();
    double totalDisplayWidth = 0;
    DataGridColumnCollection& columns = grid.Columns();
    columns.EnsureVisibleEdgedColumnsWidth();
    const std::vector<DataGridColumn*> visible = columns.GetVisibleColumns();
    for (DataGridColumn* column : visible) {
        const bool display = ShouldDisplayCell(grid, *column, frozenLeft, scrollingLeft) || row.Index() == 0;
        if (display) {
            if (!grid.UsesStarSizing() || (!column->ActualCanUserResize() && !column->Width().IsStar())) {
                const DataGridLength width = column->Width();
                if (width.IsStar())
                    column->SetWidthDisplayValue(std::min(column->ActualMaxWidth(), 10000.0));
                else
                    column->SetWidthDisplayValue(std::max(column->ActualMinWidth(),
                                                          std::min(width.DesiredValue(), column->ActualMaxWidth())));
            }
            const DataGridLength width = column->Width();
            if (width.IsAuto() || width.IsSizeToCells()) {
                const QSizeF desired = grid.MeasureCell(*column, row, column->ActualMaxWidth());
                grid.AutoSizeColumn(*column, desired.width());
                column->ComputeLayoutRoundedWidth(totalDisplayWidth);
                if (autoHeight)
                    desiredHeight = std::max(desiredHeight, desired.height());
            } else if (!grid.UsesStarSizing()) {
                column->ComputeLayoutRoundedWidth(scrollingLeft);
                const QSizeF desired = grid.MeasureCell(*column, row, column->LayoutRoundedWidth());
                if (autoHeight)
                    desiredHeight = std::max(desiredHeight, desired.height());
            }
        }
        if (column->IsFrozen())
            frozenLeft += column->ActualWidth();
        scrollingLeft += column->ActualWidth();
        totalDisplayWidth += column->ActualWidth();
    }
    if (grid.UsesStarSizing() && !grid.AutoSizingColumns()) {
        grid.AdjustColumnWidths(0, grid.CellsWidth() - totalDisplayWidth, false);
        double left = 0;
        for (DataGridColumn* column : visible) {
            column->ComputeLayoutRoundedWidth(left);
            const QSizeF desired = grid.MeasureCell(*column, row, column->LayoutRoundedWidth());
            if (autoHeight)
                desiredHeight = std::max(desiredHeight, desired.height());
            left += column->ActualWidth();
        }
    }
    columns.EnsureVisibleEdgedColumnsWidth();
    return desiredHeight;
}

DataGridCellsPresenter::RowLayout DataGridCellsPresenter::Arrange(DataGrid& grid, double height)
{
    RowLayout layout;
    double frozenLeft = 0;
    double scrollingLeft = -grid.HorizontalOffset();
    const std::vector<DataGridColumn*> visible = grid.Columns().GetVisibleColumns();
    layout.Cells.reserve(visible.size());
    for (DataGridColumn* column : visible) {
        CellLayout cell;
        cell.Column = column;
        const double left = column->IsFrozen() ? frozenLeft : scrollingLeft;
        // Arranged cells stand where they are drawn: the shift of the measure no longer applies.
        cell.Displayed = meetsVisibleBand(grid, *column, frozenLeft, left);
        if (column->IsFrozen())
            frozenLeft += column->ActualWidth();
        cell.X = left;
        cell.Width = column->LayoutRoundedWidth() > 0 ? column->LayoutRoundedWidth() : column->ActualWidth();
        cell.Clip = CellClip(column->IsFrozen(), frozenLeft, left, column->ActualWidth(), height);
        scrollingLeft += column->ActualWidth();
        column->SetIsInitialDesiredWidthDetermined(true);
        layout.Cells.push_back(cell);
    }
    layout.FillerX = scrollingLeft;
    layout.FillerWidth = grid.Columns().FillerColumn().FillerWidth();
    return layout;
}

std::optional<QRectF> DataGridCellsPresenter::CellClip(bool frozen, double frozenLeftEdge, double cellLeftEdge,
                                                       double width, double height)
{
    if (frozen || cellLeftEdge >= frozenLeftEdge)
        return std::nullopt;
    const double x = std::round(std::min(width, frozenLeftEdge - cellLeftEdge));
    return QRectF(x, 0, std::max(0.0, width - x), height);
}

} // namespace vanrik
