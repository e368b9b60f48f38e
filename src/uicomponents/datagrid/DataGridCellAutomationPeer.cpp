#include "uicomponents/datagrid/DataGridCellAutomationPeer.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"
#include "datagrid/DataGridTextColumn.h"
#include "uicomponents/datagrid/DataGridAutomationPeer.h"

namespace vanrik {

DataGridCellAutomationPeer::DataGridCellAutomationPeer(DataGridAutomationPeer& gridPeer, int slot, int column)
    : m_gridPeer(gridPeer), m_slot(slot), m_column(column)
{
}

DataGridRow* DataGridCellAutomationPeer::Row() const
{
    return RowAt(m_gridPeer.Grid(), m_slot);
}

DataGridRow* DataGridCellAutomationPeer::RowAt(const DataGrid& grid, int slot)
{
    if (slot < 0 || slot >= grid.SlotCount() || !grid.IsSlotVisible(slot))
        return nullptr;
    const auto element = grid.DisplayData().GetDisplayedElement(slot);
    return element && element->IsRow() ? static_cast<DataGridRow*>(element.get()) : nullptr;
}

DataGridCell* DataGridCellAutomationPeer::Cell() const
{
    DataGridRow* row = Row();
    return row ? row->Cells().at(m_column) : nullptr;
}

int DataGridCellAutomationPeer::RowIndex() const
{
    const DataGridRow* row = Row();
    return row ? row->Index() : -1;
}

int DataGridCellAutomationPeer::ColumnIndex() const
{
    // Grouped rows begin with the spacer column, which no client sees.
    return m_column < 0 ? m_column : m_column - m_gridPeer.SpacerOffset();
}

bool DataGridCellAutomationPeer::IsTextCell() const
{
    return dynamic_cast<const DataGridTextColumn*>(m_gridPeer.Grid().Columns().at(m_column)) != nullptr;
}

DataItem DataGridCellAutomationPeer::Item() const
{
    const DataGrid& grid = m_gridPeer.Grid();
    if (m_slot < 0 || m_slot >= grid.SlotCount() || grid.RowGroupHeadersTable().Contains(m_slot))
        return nullptr;
    const int rowIndex = grid.RowIndexFromSlot(m_slot);
    return rowIndex >= 0 && rowIndex < grid.DataConnection().Count() ? grid.DataConnection().GetDataItem(rowIndex)
                                                                       : nullptr;
}

QString DataGridCellAutomationPeer::Name() const
{
    const DataGridColumn* column = m_gridPeer.Grid().Columns().at(m_column);
    if (!column)
        return {};
    // A displayed row already holds its item; any other is read from the source.
    if (const DataGridRow* row = Row())
        return column->GetCellText(row->DataContext());
    const DataItem item = Item();
    return item ? column->GetCellText(item) : QString();
}

DataGridColumnHeader* DataGridCellAutomationPeer::GetColumnHeaderItems() const
{
    DataGridColumn* column = m_gridPeer.Grid().Columns().at(m_column);
    if (!m_gridPeer.ShowsColumnHeaders() || !column || column->IsFillerColumn() || !column->HasHeaderCell())
        return nullptr;
    return column->HeaderCell();
}

DataGridRowHeader* DataGridCellAutomationPeer::GetRowHeaderItems() const
{
    DataGridRow* row = Row();
    return row && m_gridPeer.ShowsRowHeaders() ? &row->HeaderCell() : nullptr;
}

bool DataGridCellAutomationPeer::IsCurrent() const
{
    const DataGrid& grid = m_gridPeer.Grid();
    return grid.CurrentSlot() == m_slot && grid.CurrentColumnIndex() == m_column;
}

void DataGridCellAutomationPeer::CheckEnabled() const
{
    if (!m_gridPeer.IsEnabled)
        throw InvalidOperationError(QStringLiteral("The element is not enabled."));
}

bool DataGridCellAutomationPeer::IsSelected() const
{
    const DataGridRow* row = Row();
    if (!row)
        throw DataGridError::OperationCannotBePerformed();
    return row->IsSelected();
}

void DataGridCellAutomationPeer::Select()
{
    CheckEnabled();
    SelectCell(m_gridPeer.Grid(), m_slot, m_column);
}

// A peer lives only as long as the client's question, so a press kept for later keeps the grid and the cell's
// place: the grid owns the queue and outlives it.
void DataGridCellAutomationPeer::SelectCell(DataGrid& grid, int slot, int column)
{
    if (grid.WaitForLostFocus(DataGridDeferredOperation(DataGridDeferredOperation::Kind::CellTap,
                                                        [&grid, slot, column] { SelectCell(grid, slot, column); })))
        return;
    grid.UpdateSelectionAndCurrency(column, slot, DataGridSelectionAction::SelectOnlyCurrent, false);
}

void DataGridCellAutomationPeer::AddToSelection()
{
    CheckEnabled();
    if (!IsCurrent())
        throw DataGridError::OperationCannotBePerformed();
}

void DataGridCellAutomationPeer::RemoveFromSelection()
{
    CheckEnabled();
    if (IsCurrent())
        throw DataGridError::OperationCannotBePerformed();
}

void DataGridCellAutomationPeer::Invoke()
{
    CheckEnabled();
    InvokeCell(m_gridPeer.Grid(), m_slot, m_column);
}

void DataGridCellAutomationPeer::InvokeCell(DataGrid& grid, int slot, int column)
{
    if (grid.WaitForLostFocus(DataGridDeferredOperation(DataGridDeferredOperation::Kind::CellTap,
                                                        [&grid, slot, column] { InvokeCell(grid, slot, column); })))
        return;
    DataGridRow* row = RowAt(grid, slot);
    if (!row)
        return;
    if (grid.EditingRow() == row && grid.EditingColumnIndex() == column) {
        grid.EndCellEdit(DataGridEditAction::Commit, true, true, true);
        return;
    }
    if (grid.UpdateSelectionAndCurrency(column, slot, DataGridSelectionAction::SelectOnlyCurrent, true))
        grid.BeginEdit();
}

void DataGridCellAutomationPeer::ScrollIntoView()
{
    const DataGridRow* row = Row();
    if (!row)
        throw DataGridError::OperationCannotBePerformed();
    m_gridPeer.Grid().ScrollIntoView(row->DataContext(), m_gridPeer.Grid().Columns().at(m_column));
}

} // namespace vanrik
