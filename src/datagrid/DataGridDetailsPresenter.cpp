#include "datagrid/DataGridDetailsPresenter.h"

#include "datagrid/DataGrid.h"

#include <cmath>

namespace vanrik {

DataGrid* DataGridDetailsPresenter::OwningGrid() const
{
    return m_owningRow ? m_owningRow->OwningGrid() : nullptr;
}

double DataGridDetailsPresenter::EffectiveHeight() const
{
    return std::isnan(m_contentHeight) || m_contentHeight < 0 ? 0 : m_contentHeight;
}

namespace {
double spacerWidth(const DataGrid& grid)
{
    const DataGridColumn& spacer = grid.Columns().RowGroupSpacerColumn();
    return spacer.IsRepresented() ? spacer.Width().Value() : 0;
}
} // namespace

double DataGridDetailsPresenter::AvailableWidth() const
{
    const DataGrid* grid = OwningGrid();
    if (!grid)
        return 0;
    const double width = grid->AreRowDetailsFrozen()
        ? grid->CellsWidth()
        : std::max(grid->CellsWidth(), grid->Columns().VisibleEdgedColumnsWidth());
    return std::max(0.0, width - spacerWidth(*grid));
}

QSizeF DataGridDetailsPresenter::Measure() const
{
    if (!OwningGrid() || !m_hasContent)
        return {0, 0};
    return {AvailableWidth(), EffectiveHeight()};
}

DataGridDetailsPresenter::Arrangement DataGridDetailsPresenter::Arrange() const
{
    const DataGrid* grid = OwningGrid();
    if (!grid)
        return {};
    const double spacer = spacerWidth(*grid);
    double clipLeft = grid->AreRowGroupHeadersFrozen() ? spacer : 0;
    double left = spacer;
    double width;
    if (grid->AreRowDetailsFrozen()) {
        // The row moves left by the offset; the details move back to stay in place.
        left += grid->HorizontalOffset();
        width = grid->CellsWidth();
    } else {
        clipLeft += grid->HorizontalOffset();
        width = std::max(grid->CellsWidth(), grid->Columns().VisibleEdgedColumnsWidth());
    }
    width -= spacer;
    const double height = EffectiveHeight();
    Arrangement arrangement;
    arrangement.Content = QRectF(left, 0, width, height);
    if (!grid->AreRowDetailsFrozen())
        arrangement.Clip = QRectF(clipLeft, 0, std::max(0.0, width - clipLeft + spacer), height);
    return arrangement;
}

} // namespace vanrik
