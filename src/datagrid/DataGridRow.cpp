#include "datagrid/DataGridRow.h"

#include "datagrid/DataGrid.h"

namespace vanrik {

bool DataGridRow::IsSelected() const
{
    const DataGrid* grid = OwningGrid();
    return grid && Slot() != -1 && grid->m_selectedItems.ContainsSlot(Slot());
}

bool DataGridRow::IsRecyclable() const
{
    const DataGrid* grid = OwningGrid();
    return !grid || grid->IsRowRecyclable(*this);
}

bool DataGridRow::IsEditing() const
{
    const DataGrid* grid = OwningGrid();
    return grid && grid->EditingRow() == this;
}

void DataGridRow::DetachFromDataGrid(bool recycle)
{
    SetSlot(-1);
    if (!recycle)
        return;
    SetIsRecycled(true);
    if (DataGrid* grid = OwningGrid(); grid && grid->Host())
        grid->Host()->OnRowRecycled(*this);
}

void DataGridRow::SetDetailsVisibilityInternal(Visibility visibility, bool animate)
{
    Q_UNUSED(animate);
    if (m_detailsVisibility == visibility)
        return;
    m_detailsVisibility = visibility;
    Refresh(int(IDataGridHost::ElementAspect::Details));
}

void DataGridRow::ApplyState(bool animate)
{
    Q_UNUSED(animate);
    Refresh(int(IDataGridHost::ElementAspect::State));
}

void DataGridRow::ApplyCellsState(bool animate)
{
    Q_UNUSED(animate);
    Refresh(int(IDataGridHost::ElementAspect::CellsState));
}

void DataGridRow::EnsureBackground()
{
    Refresh(int(IDataGridHost::ElementAspect::Background));
}

void DataGridRow::EnsureForeground()
{
    Refresh(int(IDataGridHost::ElementAspect::Foreground));
}

void DataGridRow::EnsureGridLines()
{
    Refresh(int(IDataGridHost::ElementAspect::GridLines));
}

void DataGridRow::EnsureHeaderStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    Q_UNUSED(previousStyle);
    Refresh(int(IDataGridHost::ElementAspect::HeaderStyle));
}

void DataGridRow::InvalidateHorizontalArrange()
{
    Refresh(int(IDataGridHost::ElementAspect::Arrange));
}

void DataGridRow::Refresh(int aspect)
{
    if (DataGrid* grid = OwningGrid())
        grid->RefreshElement(*this, IDataGridHost::ElementAspect(aspect));
}

} // namespace vanrik
