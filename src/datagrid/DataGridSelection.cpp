// The grid's selection and its current cell: what a tap, a key or the items source selects, and the
// events that report it once the suppressing scopes have closed.

#include "datagrid/DataGridInternal.h"

#include "datagrid/DataGridError.h"

#include <QtGlobal>

namespace vanrik {

// ---------------------------------------------------------------------------------------------------------------
// Selection and currency

bool DataGrid::UpdateSelectionAndCurrency(int columnIndex, int slot, DataGridSelectionAction action,
                                          bool scrollIntoView)
{
    m_successfullyUpdatedSelection = false;
    SuppressScope scope(*this, true, true);
    // The indent of grouped rows is no cell: a tap there keeps the current column.
    if (const DataGridFillerColumn& spacer = m_columns.RowGroupSpacerColumn();
        spacer.IsRepresented() && columnIndex == spacer.Index())
        columnIndex = -1;
    if (IsSlotOutOfSelectionBounds(slot) || (columnIndex != -1 && IsColumnOutOfBounds(columnIndex)))
        return false;
    int rowIndex = -1;
    const DataItem item = ItemFromSlot(slot, rowIndex);
    // Leaving the edited row commits its cell and then the row itself.
    if (m_editingRow && m_editingRow->Slot() != slot
        && !(EndCellEdit(DataGridEditAction::Commit, true, m_hasFocusWithin, true)
             && EndRowEdit(DataGridEditAction::Commit, true, true)))
        return false;
    ICollectionView* view = m_dataConnection.CollectionView();
    if (view && view->CurrentPosition() != rowIndex)
        m_dataConnection.MoveCurrentTo(item, slot, columnIndex, action, scrollIntoView);
    else
        ProcessSelectionAndCurrency(columnIndex, item, slot, action, scrollIntoView);
    return m_successfullyUpdatedSelection;
}

bool DataGrid::UpdateStateOnTapped(int columnIndex, int slot, bool allowEdit, bool shift, bool ctrl)
{
    if (slot < 0 || IsSlotOutOfBounds(slot))
        return true;
    if (m_editingColumnIndex != -1 && (columnIndex != m_editingColumnIndex || slot != m_currentSlot)
        && WaitForLostFocus(DataGridDeferredOperation(DataGridDeferredOperation::Kind::CellTap,
                                                      [this, columnIndex, slot, allowEdit, shift, ctrl] {
                                                          UpdateStateOnTapped(columnIndex, slot, allowEdit, shift, ctrl);
                                                      })))
        return true;
    bool beginEdit = false;
    {
        SuppressScope scope(*this, true, false);
        if (columnIndex == -1)
            columnIndex = m_currentColumnIndex != -1 ? m_currentColumnIndex : FirstDisplayedNonFillerColumnIndex();
        else
            beginEdit = allowEdit && slot == m_currentSlot
                && (m_editingColumnIndex != -1 || columnIndex == m_currentColumnIndex)
                && !IsColumnOutOfBounds(columnIndex) && !GetColumnEffectiveReadOnlyState(*m_columns.at(columnIndex));
        const bool extended = m_selectionMode == DataGridSelectionMode::Extended;
        DataGridSelectionAction action;
        if (extended && shift)
            action = DataGridSelectionAction::ExtendFromAnchor;
        else if (m_selectedItems.ContainsSlot(slot)) {
            if (!ctrl && extended && m_selectedItems.Count() > 0)
                action = DataGridSelectionAction::SelectOnlyCurrent;
            else if (ctrl && !m_editingRow)
                action = DataGridSelectionAction::RemoveFromSelection;
            else
                action = DataGridSelectionAction::NoSelectionChange;
        } else if (m_selectionMode == DataGridSelectionMode::Single || !ctrl) {
            action = DataGridSelectionAction::SelectOnlyCurrent;
        } else {
            action = DataGridSelectionAction::AddToSelection;
        }
        UpdateSelectionAndCurrency(columnIndex, slot, action, false);
    }
    if (m_successfullyUpdatedSelection && beginEdit && BeginCellEdit(DataGridEditingTrigger::Tap()))
        FocusEditingCell(true);
    return true;
}

void DataGrid::ProcessSelectionAndCurrency(int columnIndex, const DataItem& item, int backupSlot,
                                           DataGridSelectionAction action, bool scrollIntoView)
{
    SuppressScope scope(*this, true, true);
    int slot = -1;
    if (const auto group = RowGroupInfoFromItem(item)) {
        slot = group->Slot;
    } else {
        const int rowIndex = item ? m_dataConnection.IndexOf(item) : -1;
        slot = rowIndex == -1 ? -1 : SlotFromRowIndex(rowIndex);
    }
    if (slot == -1)
        slot = backupSlot;
    if (slot < 0 || slot > m_slotCount)
        return;

    switch (action) {
    case DataGridSelectionAction::AddToSelection:
        SetRowSelection(slot, true, true);
        break;
    case DataGridSelectionAction::RemoveFromSelection:
        SetRowSelection(slot, false, false);
        break;
    case DataGridSelectionAction::SelectOnlyCurrent:
        ClearRowSelection(slot, true);
        break;
    case DataGridSelectionAction::ExtendFromAnchor:
        if (m_selectionMode == DataGridSelectionMode::Extended && m_selectionAnchorSlot != -1) {
            const int anchor = m_selectionAnchorSlot;
            ClearRowSelection(slot, false);
            if (slot <= anchor)
                SetRowsSelection(slot, anchor);
            else
                SetRowsSelection(anchor, slot);
        } else {
            ClearRowSelection(slot, true);
        }
        break;
    case DataGridSelectionAction::NoSelectionChange:
        break;
    }

    if (slot == m_currentSlot && (columnIndex == m_currentColumnIndex || columnIndex == -1)) {
        m_successfullyUpdatedSelection = true;
        return;
    }
    int column = columnIndex;
    if (column == -1)
        column = m_currentColumnIndex != -1 ? m_currentColumnIndex : FirstDisplayedNonFillerColumnIndex();
    if (column == -1) {
        m_successfullyUpdatedSelection = true;
        return;
    }
    bool ok = SetCurrentCellCore(column, slot, true, slot != SlotFromRowIndex(m_selectedIndex));
    if (ok && scrollIntoView)
        ok = ScrollSlotIntoView(column, slot, true, false);
    m_successfullyUpdatedSelection = ok;
}

void DataGrid::OnSelectedItemPropertyChanged(const DataItem& oldValue, const DataItem& newValue)
{
    const int rowIndex = newValue ? m_dataConnection.IndexOf(newValue) : -1;
    if (rowIndex == -1) {
        if (!EndRowEdit(DataGridEditAction::Commit, true, true)) {
            SetSelectedItemNoCallback(oldValue);
            return;
        }
        if (m_selectedItems.Count() > 0)
            ClearRowSelection(true);
        else
            m_selectionAnchorSlot = -1;
        return;
    }
    const int slot = SlotFromRowIndex(rowIndex);
    if (slot != m_currentSlot) {
        if (!EndRowEdit(DataGridEditAction::Commit, true, true)) {
            SetSelectedItemNoCallback(oldValue);
            return;
        }
        if (slot >= m_slotCount || slot < -1) {
            if (auto* view = m_dataConnection.CollectionView())
                view->MoveCurrentToPosition(rowIndex);
        }
    }
    const int oldSelectedIndex = m_selectedIndex;
    SetSelectedIndexNoCallback(rowIndex);
    bool failed = false;
    {
        SuppressScope scope(*this, true, false);
        const int column = m_currentColumnIndex != -1 ? m_currentColumnIndex : FirstDisplayedNonFillerColumnIndex();
        if (IsSlotOutOfSelectionBounds(slot) || slot >= m_slotCount) {
            ClearRowSelection(slot, true);
            return;
        }
        failed = !UpdateSelectionAndCurrency(column, slot, DataGridSelectionAction::SelectOnlyCurrent, false);
    }
    if (failed) {
        SetSelectedIndexNoCallback(oldSelectedIndex);
        SetSelectedItemNoCallback(oldValue);
    }
}

void DataGrid::OnSelectedIndexPropertyChanged(int oldValue, int newValue)
{
    const DataItem item = newValue < 0 ? nullptr : m_dataConnection.GetDataItem(newValue);
    SetSelectedItem(item);
    if (m_selectedItem != item)
        SetSelectedIndexNoCallback(oldValue);
}

void DataGrid::CoerceSelectedItem()
{
    DataItem selectedItem;
    if (m_selectionMode == DataGridSelectionMode::Extended && m_currentSlot != -1
        && m_selectedItems.ContainsSlot(m_currentSlot)) {
        selectedItem = CurrentItem();
    } else if (m_selectedItems.Count() > 0) {
        selectedItem = m_selectedItems.at(0);
    }
    SetSelectedItemNoCallback(selectedItem);
    const int rowIndex = selectedItem ? m_dataConnection.IndexOf(selectedItem) : -1;
    SetSelectedIndexNoCallback(rowIndex);
}

void DataGrid::UpdateStateOnCurrentChanged(const DataItem& currentItem, int currentPosition)
{
    if (currentItem == CurrentItem() && currentItem == m_selectedItem && currentPosition == m_selectedIndex)
        return;
    int column = m_currentColumnIndex;
    if (column == -1) {
        const bool desiredIsSpacer = m_columns.RowGroupSpacerColumn().IsRepresented()
            && m_desiredCurrentColumnIndex == m_columns.RowGroupSpacerColumn().Index();
        column = !IsColumnOutOfBounds(m_desiredCurrentColumnIndex) && !desiredIsSpacer
            ? m_desiredCurrentColumnIndex
            : FirstDisplayedNonFillerColumnIndex();
    }
    m_desiredCurrentColumnIndex = -1;
    SuppressScope scope(*this, true, true);
    if (!CommitEdit())
        CancelEditWithoutEvents();
    ClearRowSelection(true);
    if (!currentItem) {
        SetCurrentCellCore(-1, -1);
    } else {
        const int slot = SlotFromRowIndex(currentPosition);
        ProcessSelectionAndCurrency(column, currentItem, slot, DataGridSelectionAction::SelectOnlyCurrent, false);
    }
}

bool DataGrid::SetCurrentCellCore(int columnIndex, int slot, bool commitEdit, bool endRowEdit)
{
    if (columnIndex == m_currentColumnIndex && slot == m_currentSlot)
        return true;
    std::shared_ptr<DataGridElement> oldDisplayedElement;
    const int oldColumn = m_currentColumnIndex;
    const int oldSlot = m_currentSlot;
    if (oldColumn != -1 && oldSlot != -1 && !IsColumnOutOfBounds(oldColumn) && !IsSlotOutOfBounds(oldSlot)
        && IsSlotVisible(oldSlot))
        oldDisplayedElement = m_displayData.GetDisplayedElement(oldSlot);
    DataItem newItem;
    if (slot >= 0 && !m_rowGroupHeadersTable.Contains(slot)) {
        const int rowIndex = RowIndexFromSlot(slot);
        if (rowIndex >= 0 && rowIndex < m_dataConnection.Count())
            newItem = m_dataConnection.GetDataItem(rowIndex);
    }
    if (oldColumn != -1 && oldSlot != -1 && !m_rowGroupHeadersTable.Contains(oldSlot)
        && !m_currentCellTemporarilyReset) {
        const bool keepFocus = m_host && m_host->HasFocusWithin();
        if (commitEdit) {
            if (!EndCellEdit(DataGridEditAction::Commit, true, keepFocus, true))
                return false;
            if ((columnIndex != -1 && slot != -1 && (IsColumnOutOfBounds(columnIndex) || IsSlotOutOfSelectionBounds(slot)))
                || IsColumnOutOfBounds(oldColumn) || IsSlotOutOfSelectionBounds(oldSlot))
                return false;
            if (endRowEdit && !EndRowEdit(DataGridEditAction::Commit, true, true))
                return false;
        } else {
            if (EndCellEdit(DataGridEditAction::Cancel, true, keepFocus, false))
                EndRowEdit(DataGridEditAction::Cancel, true, false);
            ExitEdit(keepFocus);
        }
    }
    if (newItem) {
        const int rowIndex = m_dataConnection.IndexOf(newItem);
        if (rowIndex >= 0)
            slot = SlotFromRowIndex(rowIndex);
    }
    if (slot == -1 && columnIndex != -1)
        return false;
    if (m_keepHeaderFocusCount == 0)
        SetColumnHeaderHasFocus(false);
    m_currentColumnIndex = columnIndex;
    m_currentSlot = slot;
    if (m_currentCellTemporarilyReset && columnIndex != -1)
        m_currentCellTemporarilyReset = false;
    if (!m_currentCellTemporarilyReset && m_editingColumnIndex != -1)
        m_editingColumnIndex = columnIndex;
    if (oldDisplayedElement)
        UpdateCurrentState(oldDisplayedElement.get(), oldColumn, true);
    if (m_currentSlot != -1 && IsSlotVisible(m_currentSlot)) {
        if (auto element = m_displayData.GetDisplayedElement(m_currentSlot))
            UpdateCurrentState(element.get(), m_currentColumnIndex, true);
    }
    return true;
}

void DataGrid::UpdateCurrentState(DataGridElement* element, int columnIndex, bool applyCellState)
{
    Q_UNUSED(columnIndex);
    if (element->IsRow()) {
        auto* row = static_cast<DataGridRow*>(element);
        if (applyCellState)
            row->ApplyCellsState(true);
        row->ApplyState(true);
    } else {
        RefreshElement(*element, IDataGridHost::ElementAspect::State);
    }
}

void DataGrid::MakeFirstDisplayedCellCurrentCell()
{
    if (m_currentColumnIndex != -1) {
        m_makeFirstDisplayedCellCurrentCellPending = false;
        m_desiredCurrentColumnIndex = -1;
        FlushCurrentCellChanged();
        return;
    }
    if (m_slotCount != SlotFromRowIndex(m_dataConnection.Count())) {
        m_makeFirstDisplayedCellCurrentCellPending = true;
        return;
    }
    int slot = -1;
    if (ICollectionView* view = m_dataConnection.CollectionView()) {
        if (view->IsCurrentBeforeFirst() || view->IsCurrentAfterLast())
            slot = m_rowGroupHeadersTable.Contains(0) ? 0 : -1;
        else
            slot = SlotFromRowIndex(view->CurrentPosition());
    } else if (m_selectedIndex == -1) {
        slot = SlotFromRowIndex(0);
        if (!IsSlotVisible(slot))
            slot = -1;
    } else {
        slot = SlotFromRowIndex(m_selectedIndex);
    }
    const int column = !IsColumnOutOfBounds(m_desiredCurrentColumnIndex) ? m_desiredCurrentColumnIndex
                                                                         : FirstDisplayedNonFillerColumnIndex();
    UpdateSelectionAndCurrency(column, slot, DataGridSelectionAction::NoSelectionChange, false);
    m_selectionAnchorSlot = slot;
    m_makeFirstDisplayedCellCurrentCellPending = false;
    m_desiredCurrentColumnIndex = -1;
    FlushCurrentCellChanged();
}

void DataGrid::SetCurrentColumn(DataGridColumn* column)
{
    if (!column)
        throw DataGridError::ValueCannotBeSetToNull(QStringLiteral("value"), QStringLiteral("CurrentColumn"));
    if (column == CurrentColumn())
        return;
    if (column->OwningGrid() != this)
        throw DataGridError::ColumnNotInThisDataGrid();
    if (!column->IsVisible())
        throw DataGridError::ColumnCannotBeCollapsed();
    if (m_currentSlot == -1)
        throw DataGridError::NoCurrentRow();
    const int editingColumnIndex = m_editingColumnIndex;
    if (!EndCellEdit(DataGridEditAction::Commit, true, m_host && m_host->HasFocusWithin(), true))
        return;
    UpdateSelectionAndCurrency(column->Index(), m_currentSlot, DataGridSelectionAction::NoSelectionChange, false);
    // An edit moves along to the same row's cell in the new column, where that cell may be edited.
    if (editingColumnIndex != -1 && m_editingColumnIndex == -1 && m_currentSlot != -1 && CurrentColumn() == column
        && column->OwningGrid() == this && !GetColumnEffectiveReadOnlyState(*column))
        BeginCellEdit(DataGridEditingTrigger());
}

void DataGrid::NoSelectionChangeCountDecrement()
{
    if (--m_noSelectionChangeCount == 0)
        FlushSelectionChanged();
}

void DataGrid::NoCurrentCellChangeCountDecrement()
{
    if (--m_noCurrentCellChangeCount == 0)
        FlushCurrentCellChanged();
}

void DataGrid::FlushSelectionChanged()
{
    if (!m_selectionChanged || m_noSelectionChangeCount != 0 || m_makeFirstDisplayedCellCurrentCellPending)
        return;
    CoerceSelectedItem();
    if (m_noCurrentCellChangeCount != 0)
        return;
    m_selectionChanged = false;
    if (m_flushCurrentCellChanged)
        FlushCurrentCellChanged();
    const SelectionChangedEventArgs args = m_selectedItems.GetSelectionChangedEventArgs();
    if (!args.AddedItems.empty() || !args.RemovedItems.empty())
        SelectionChanged.emit(args);
}

void DataGrid::FlushCurrentCellChanged()
{
    if (m_makeFirstDisplayedCellCurrentCellPending)
        return;
    if (m_selectionChanged) {
        // The selection event goes second: its flush raises this one first.
        m_flushCurrentCellChanged = true;
        FlushSelectionChanged();
        return;
    }
    if (m_currentSlot != -1 && m_collapsedSlotsTable.Contains(m_currentSlot)) {
        const int header = m_rowGroupHeadersTable.GetPreviousIndex(m_currentSlot);
        if (header != -1)
            ExpandRowGroupParentChain(m_rowGroupHeadersTable.GetValueAt(header)->Level, header);
    }
    const DataItem currentItem = CurrentItem();
    DataGridColumn* currentColumn = CurrentColumn();
    if (currentColumn != m_previousCurrentColumn || currentItem != m_previousCurrentItem) {
        CoerceSelectedItem();
        m_previousCurrentColumn = currentColumn;
        m_previousCurrentItem = currentItem;
        CurrentCellChanged.emit();
    }
    m_flushCurrentCellChanged = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Selection by slot

void DataGrid::SelectDisplayedElement(int slot)
{
    auto element = m_displayData.GetDisplayedElement(slot);
    if (!element)
        return;
    if (element->IsRow()) {
        auto& row = static_cast<DataGridRow&>(*element);
        row.ApplyState(true);
        EnsureRowDetailsVisibility(row, true);
    } else {
        RefreshElement(*element, IDataGridHost::ElementAspect::State);
    }
}

void DataGrid::SelectSlot(int slot, bool isSelected)
{
    m_selectedItems.SelectSlot(slot, isSelected);
    if (IsSlotVisible(slot))
        SelectDisplayedElement(slot);
    m_selectionChanged = true;
}

void DataGrid::SelectSlots(int startSlot, int endSlot, bool isSelected)
{
    m_selectedItems.SelectSlots(startSlot, endSlot, isSelected);
    const int first = std::max(startSlot, m_displayData.FirstScrollingSlot);
    const int last = std::min(endSlot, m_displayData.LastScrollingSlot);
    if (m_displayData.FirstScrollingSlot == -1)
        return;
    for (int slot = first; slot <= last; ++slot) {
        if (IsSlotVisible(slot))
            SelectDisplayedElement(slot);
    }
}

void DataGrid::ClearRowSelection(bool resetAnchorSlot)
{
    SuppressScope scope(*this, true, false);
    if (resetAnchorSlot)
        m_selectionAnchorSlot = -1;
    if (m_selectedItems.Count() == 0)
        return;
    if (m_displayData.FirstScrollingSlot != -1) {
        std::vector<int> displayedSelected;
        m_selectedItems.SelectedSlotsTable().ForEachIndex(m_displayData.FirstScrollingSlot, [&](int slot) {
            if (slot > m_displayData.LastScrollingSlot)
                return false;
            displayedSelected.push_back(slot);
            return true;
        });
        for (int slot : displayedSelected) {
            m_selectedItems.SelectSlot(slot, false);
            if (IsSlotVisible(slot))
                SelectDisplayedElement(slot);
        }
    }
    m_selectedItems.ClearRows();
    m_selectionChanged = true;
}

void DataGrid::ClearRowSelection(int slotException, bool setAnchorSlot)
{
    SuppressScope scope(*this, true, false);
    bool exceptionAlreadySelected = false;
    if (m_selectedItems.Count() > 0) {
        if (m_displayData.FirstScrollingSlot != -1) {
            std::vector<int> displayedSelected;
            m_selectedItems.SelectedSlotsTable().ForEachIndex(m_displayData.FirstScrollingSlot, [&](int slot) {
                if (slot > m_displayData.LastScrollingSlot)
                    return false;
                if (slot != slotException)
                    displayedSelected.push_back(slot);
                return true;
            });
            for (int slot : displayedSelected)
                SelectSlot(slot, false);
        }
        exceptionAlreadySelected = m_selectedItems.ContainsSlot(slotException);
        const int remaining = m_selectedItems.Count();
        if (remaining > 0) {
            if (remaining > 1 || !exceptionAlreadySelected)
                m_selectionChanged = true;
            m_selectedItems.ClearRows();
        }
    }
    if (exceptionAlreadySelected) {
        m_selectedItems.SelectSlot(slotException, true);
        if (setAnchorSlot)
            m_selectionAnchorSlot = slotException;
    } else {
        SetRowSelection(slotException, true, setAnchorSlot);
    }
}

void DataGrid::SetRowSelection(int slot, bool isSelected, bool setAnchorSlot)
{
    SuppressScope scope(*this, true, false);
    if (m_selectionMode == DataGridSelectionMode::Single && isSelected && m_selectedItems.Count() > 0) {
        const int selected = m_selectedItems.SelectedSlotsTable().GetNthIndex(0);
        if (selected != slot)
            SelectSlot(selected, false);
    }
    if (m_selectedItems.ContainsSlot(slot) != isSelected || m_rowGroupHeadersTable.Contains(slot))
        SelectSlot(slot, isSelected);
    if (setAnchorSlot)
        m_selectionAnchorSlot = slot;
}

void DataGrid::SetRowsSelection(int startSlot, int endSlot, bool isSelected)
{
    SuppressScope scope(*this, true, false);
    if (isSelected && !m_selectedItems.ContainsAll(startSlot, endSlot)) {
        SelectSlots(startSlot, endSlot, true);
        m_selectionChanged = true;
    }
}

} // namespace vanrik
