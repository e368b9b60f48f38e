#include "uicomponents/datagrid/DataGridItemAutomationPeer.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"
#include "uicomponents/datagrid/DataGridAutomationPeer.h"
#include "uicomponents/datagrid/DataGridRowAutomationPeer.h"

namespace vanrik {

DataGridItemAutomationPeer::DataGridItemAutomationPeer(DataItem item, DataGridAutomationPeer* gridPeer)
    : m_item(std::move(item)), m_gridPeer(gridPeer)
{
    if (!m_item)
        throw ArgumentNullError(QStringLiteral("item"));
    if (!m_gridPeer)
        throw ArgumentNullError(QStringLiteral("dataGrid"));
}

DataGrid& DataGridItemAutomationPeer::Grid() const
{
    return m_gridPeer->Grid();
}

void DataGridItemAutomationPeer::CheckEnabled() const
{
    if (!m_gridPeer->IsEnabled)
        throw InvalidOperationError(QStringLiteral("The element is not enabled."));
}

int DataGridItemAutomationPeer::Slot() const
{
    return SlotOf(Grid(), m_item);
}

int DataGridItemAutomationPeer::SlotOf(const DataGrid& grid, const DataItem& item)
{
    const int rowIndex = grid.DataConnection().IndexOf(item);
    return rowIndex < 0 ? -1 : grid.SlotFromRowIndex(rowIndex);
}

DataGridRow* DataGridItemAutomationPeer::OwningRow() const
{
    return RowOf(Grid(), m_item);
}

DataGridRow* DataGridItemAutomationPeer::RowOf(const DataGrid& grid, const DataItem& item)
{
    const int slot = SlotOf(grid, item);
    if (slot < 0 || !grid.IsSlotVisible(slot))
        return nullptr;
    const auto element = grid.DisplayData().GetDisplayedElement(slot);
    return element && element->IsRow() ? static_cast<DataGridRow*>(element.get()) : nullptr;
}

QString DataGridItemAutomationPeer::Name() const
{
    if (DataGridRow* row = OwningRow()) {
        const QString name = DataGridRowAutomationPeer(*m_gridPeer, *row).Name();
        if (!name.isEmpty())
            return name;
    }
    return DataGridRowAutomationPeer::ItemType();
}

bool DataGridItemAutomationPeer::IsSelected() const
{
    const auto& selected = Grid().SelectedItems().SelectedItemsCache();
    return std::find(selected.begin(), selected.end(), m_item) != selected.end();
}

// The peers of items that leave the source are dropped, so a request kept for later keeps the grid and the item:
// the grid owns the queue and outlives it.
bool DataGridItemAutomationPeer::CommitPendingEdit(DataGrid& grid, std::function<void()> retry)
{
    // Run from the queue, a refused commit has no caller left to hear of it.
    const auto quietRetry = [retry = std::move(retry)] {
        try {
            retry();
        } catch (const VanrikError&) {
        }
    };
    if (grid.WaitForLostFocus(DataGridDeferredOperation(DataGridDeferredOperation::Kind::CellTap, quietRetry)))
        return false;
    if (!grid.CommitEdit())
        throw DataGridError::OperationCannotBePerformed();
    return true;
}

void DataGridItemAutomationPeer::Select()
{
    CheckEnabled();
    SelectItem(Grid(), m_item);
}

void DataGridItemAutomationPeer::SelectItem(DataGrid& grid, const DataItem& item)
{
    const int slot = SlotOf(grid, item);
    if (slot < 0)
        return;
    if (grid.EditingRow() && grid.EditingRow()->Slot() != slot
        && !CommitPendingEdit(grid, [&grid, item] { SelectItem(grid, item); }))
        return;
    grid.UpdateSelectionAndCurrency(grid.CurrentColumnIndex(), slot, DataGridSelectionAction::SelectOnlyCurrent, false);
}

void DataGridItemAutomationPeer::AddToSelection()
{
    CheckEnabled();
    DataGrid& grid = Grid();
    if (grid.SelectionMode() == DataGridSelectionMode::Single && grid.SelectedItems().Count() > 0 && !IsSelected())
        throw DataGridError::OperationCannotBePerformed();
    const int slot = Slot();
    if (slot < 0)
        throw DataGridError::OperationCannotBePerformed();
    grid.SetRowSelection(slot, true, false);
}

void DataGridItemAutomationPeer::RemoveFromSelection()
{
    CheckEnabled();
    RemoveItem(Grid(), m_item);
}

void DataGridItemAutomationPeer::RemoveItem(DataGrid& grid, const DataItem& item)
{
    const int slot = SlotOf(grid, item);
    if (slot < 0)
        return;
    if (grid.EditingRow() && grid.EditingRow()->Slot() == slot
        && !CommitPendingEdit(grid, [&grid, item] { RemoveItem(grid, item); }))
        return;
    grid.SetRowSelection(slot, false, false);
}

void DataGridItemAutomationPeer::ScrollIntoView()
{
    Grid().ScrollIntoView(m_item, nullptr);
}

void DataGridItemAutomationPeer::Invoke()
{
    CheckEnabled();
    DataGrid& grid = Grid();
    if (!OwningRow())
        grid.ScrollIntoView(m_item, nullptr);
    InvokeItem(grid, m_item);
}

void DataGridItemAutomationPeer::InvokeItem(DataGrid& grid, const DataItem& item)
{
    DataGridRow* row = RowOf(grid, item);
    if (!row)
        return;
    if (grid.WaitForLostFocus(
            DataGridDeferredOperation(DataGridDeferredOperation::Kind::CellTap, [&grid, item] { InvokeItem(grid, item); })))
        return;
    if (grid.EditingRow() == row) {
        grid.CommitEdit();
        return;
    }
    if (grid.UpdateSelectionAndCurrency(grid.CurrentColumnIndex(), row->Slot(), DataGridSelectionAction::SelectOnlyCurrent,
                                        false))
        grid.BeginEdit();
}

} // namespace vanrik
