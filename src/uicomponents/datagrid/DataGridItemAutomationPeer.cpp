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
    const int rowIndex = Grid().DataConnection().IndexOf(m_item);
    return rowIndex < 0 ? -1 : Grid().SlotFromRowIndex(rowIndex);
}

DataGridRow* DataGridItemAutomationPeer::OwningRow() const
{
    const int slot = Slot();
    if (slot < 0 || !Grid().IsSlotVisible(slot))
        return nullptr;
    const auto element = Grid().DisplayData().GetDisplayedElement(slot);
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

bool DataGridItemAutomationPeer::CommitPendingEdit(bool (DataGridItemAutomationPeer::*retry)())
{
    DataGrid& grid = Grid();
    if (grid.WaitForLostFocus(DataGridDeferredOperation(DataGridDeferredOperation::Kind::CellTap,
                                                        [this, retry] { (this->*retry)(); })))
        return false;
    if (!grid.CommitEdit())
        throw DataGridError::OperationCannotBePerformed();
    return true;
}

void DataGridItemAutomationPeer::Select()
{
    CheckEnabled();
    DoSelect();
}

bool DataGridItemAutomationPeer::DoSelect()
{
    DataGrid& grid = Grid();
    const int slot = Slot();
    if (slot < 0)
        return false;
    if (grid.EditingRow() && grid.EditingRow()->Slot() != slot && !CommitPendingEdit(&DataGridItemAutomationPeer::DoSelect))
        return false;
    return grid.UpdateSelectionAndCurrency(grid.CurrentColumnIndex(), slot, DataGridSelectionAction::SelectOnlyCurrent,
                                           false);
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
    DoRemove();
}

bool DataGridItemAutomationPeer::DoRemove()
{
    DataGrid& grid = Grid();
    const int slot = Slot();
    if (slot < 0)
        return false;
    if (grid.EditingRow() && grid.EditingRow()->Slot() == slot && !CommitPendingEdit(&DataGridItemAutomationPeer::DoRemove))
        return false;
    grid.SetRowSelection(slot, false, false);
    return true;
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
    DataGridRow* row = OwningRow();
    if (!row)
        return;
    if (grid.WaitForLostFocus(DataGridDeferredOperation(DataGridDeferredOperation::Kind::CellTap, [this] { Invoke(); })))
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
