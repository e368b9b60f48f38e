// Cell and row edits: beginning, committing and cancelling them, and the operations that wait until
// an editor has let go of the focus.

#include "datagrid/DataGridInternal.h"

#include "datagrid/DataGridCell.h"
#include "datagrid/DataGridTextColumn.h"

namespace vanrik {

// ---------------------------------------------------------------------------------------------------------------
// Row edits

bool DataGrid::GetColumnEffectiveReadOnlyState(const DataGridColumn& column) const
{
    return m_isReadOnly || column.IsReadOnly() || &column == &m_columns.FillerColumn();
}

DataGridCell* DataGrid::EditingCell() const
{
    if (!m_editingRow || m_editingColumnIndex == -1)
        return nullptr;
    return m_editingRow->Cells().at(m_editingColumnIndex);
}

bool DataGrid::BeginEdit(const DataGridEditingTrigger& trigger)
{
    DataGridColumn* column = CurrentColumn();
    if (!column || m_currentSlot == -1 || !m_selectedItems.ContainsSlot(m_currentSlot)
        || GetColumnEffectiveReadOnlyState(*column))
        return false;
    return BeginCellEdit(trigger);
}

bool DataGrid::BeginCellEdit(const DataGridEditingTrigger& trigger)
{
    if (m_currentColumnIndex == -1 || !m_selectedItems.ContainsSlot(m_currentSlot))
        return false;
    if (m_editingColumnIndex != -1)
        return true;
    std::shared_ptr<DataGridRow> row = m_editingRow;
    if (!row) {
        if (IsSlotVisible(m_currentSlot)) {
            if (auto element = m_displayData.GetDisplayedElement(m_currentSlot); element && element->IsRow())
                row = std::static_pointer_cast<DataGridRow>(element);
        } else if (!m_rowGroupHeadersTable.Contains(m_currentSlot)) {
            // A current cell scrolled out of sight edits in a row of its own that stays invisible.
            row = GenerateRow(RowIndexFromSlot(m_currentSlot), m_currentSlot);
            CompleteCellsCollection(*row);
            row->SetEmptyClip(true);
            AddChild(row);
        }
    }
    if (!row)
        return false;
    const int column = m_currentColumnIndex;
    const int slot = m_currentSlot;
    DataGridBeginningEditEventArgs args{CurrentColumn(), row.get(), trigger, false};
    BeginningEdit.emit(args);
    if (args.Cancel || m_currentSlot != slot || m_currentColumnIndex != column
        || !m_selectedItems.ContainsSlot(m_currentSlot))
        return false;
    if (!m_editingRow) {
        if (!BeginRowEdit(row))
            return false;
        if (!m_editingRow || m_editingRow->Slot() != m_currentSlot)
            return false;
    }
    DataGridCell* cell = m_editingRow->Cells().at(m_currentColumnIndex);
    if (!cell)
        return false;
    m_editingColumnIndex = m_currentColumnIndex;
    m_editTrigger = trigger;
    cell->ApplyCellState(true);
    PopulateCellContent(true, *CurrentColumn(), *m_editingRow, *cell);
    return true;
}

bool DataGrid::BeginRowEdit(const std::shared_ptr<DataGridRow>& row)
{
    if (!row || !row->DataContext())
        return false;
    m_dataConnection.BeginEdit(row->DataContext());
    m_editingRow = row;
    // Every writable column makes its editor for the row now, so each edit of the row reuses it.
    CompleteCellsCollection(*row);
    for (DataGridColumn* column : m_columns.GetVisibleColumns()) {
        if (column->IsReadOnly() || column == &m_columns.FillerColumn())
            continue;
        if (DataGridCell* cell = row->Cells().at(column->Index()))
            column->GenerateEditingElementInternal(*cell, row->DataContext());
    }
    row->ApplyState(true);
    RowEditBegun.emit(*row);
    return true;
}

void DataGrid::PopulateCellContent(bool isCellEdited, DataGridColumn& column, DataGridRow& row, DataGridCell& cell)
{
    const std::shared_ptr<void> previous = cell.Content();
    std::shared_ptr<void> element;
    if (isCellEdited) {
        element = column.GenerateEditingElementInternal(cell, row.DataContext());
        column.SetElementDataContext(element, row.DataContext());
    } else if (&column != &m_columns.FillerColumn()) {
        element = column.GenerateElement(cell, row.DataContext());
    }
    cell.SetContent(element);
    ApplyElementStyle(column, cell, isCellEdited);
    if (m_host)
        m_host->OnCellContentChanged(cell, previous, isCellEdited);
    if (isCellEdited)
        EditingElement_Loaded(element);
}

void DataGrid::EditingElement_Loaded(const std::shared_ptr<void>& element)
{
    DataGridColumn* column = CurrentColumn();
    if (m_editingColumnIndex == -1 || !column || !m_editingRow)
        return;
    // An element that arrives after the edit moved on is left alone.
    const DataGridCell* cell = m_editingRow->Cells().at(m_currentColumnIndex);
    if (!cell || cell->Content() != element)
        return;
    FocusEditingCell(m_hasFocusWithin || m_retryEditFocus);
    m_valueBeforeEdit = column->PrepareCellForEdit(element, m_editTrigger);
    PreparingCellForEdit.emit(DataGridPreparingCellForEditEventArgs{column, m_editingRow.get(), m_editTrigger, element});
}

bool DataGrid::FocusEditingCell(bool setFocus)
{
    m_retryEditFocus = false;
    DataGridCell* cell = EditingCell();
    if (!setFocus || !cell || !m_host)
        return false;
    if (cell->OwningColumn() && m_host->ElementContains(*cell->OwningColumn(), cell->Content(), m_host->FocusedElement()))
        return true;
    const bool focused = m_host->FocusEditingCell(*cell);
    m_retryEditFocus = !focused;
    return focused;
}

bool DataGrid::EndCellEdit(DataGridEditAction action, bool exitEditingMode, bool keepFocus, bool raiseEvents)
{
    if (m_editingColumnIndex == -1)
        return true;
    const int currentColumn = m_currentColumnIndex;
    const int currentSlot = m_currentSlot;
    auto moved = [&] {
        return m_editingColumnIndex == -1 || m_currentColumnIndex != currentColumn || m_currentSlot != currentSlot;
    };
    const std::shared_ptr<DataGridRow> row = m_editingRow;
    DataGridCell* cell = row ? row->Cells().at(m_editingColumnIndex) : nullptr;
    DataGridColumn* column = m_columns.at(m_editingColumnIndex);
    const std::shared_ptr<void> element = cell ? cell->Content() : nullptr;
    if (!element || !column)
        return false;
    if (raiseEvents) {
        DataGridCellEditEndingEventArgs args{column, row.get(), element, action, false};
        CellEditEnding.emit(args);
        if (args.Cancel)
            return false;
        if (moved())
            return true;
    }
    if (action == DataGridEditAction::Cancel) {
        column->CancelCellEdit(element, m_valueBeforeEdit);
        if (moved())
            return true;
    } else {
        // Typed values reach the item only here.
        for (const auto& binding : column->InputBindings(element, row->DataContext()))
            column->UpdateBindingSource(binding, row->DataContext());
    }
    if (exitEditingMode) {
        m_editingColumnIndex = -1;
        cell->ApplyCellState(true);
        if (keepFocus && m_host && m_host->ElementContains(*column, element, m_host->FocusedElement()))
            m_host->FocusGrid();
        PopulateCellContent(false, *column, *row, *cell);
    }
    if (raiseEvents)
        CellEditEnded.emit(DataGridCellEditEndedEventArgs{column, row.get(), action});
    // A handler that opened the same cell again wins.
    return !exitEditingMode || m_editingColumnIndex != currentColumn;
}

bool DataGrid::EndRowEdit(DataGridEditAction action, bool exitEditingMode, bool raiseEvents)
{
    if (!m_editingRow)
        return true;
    if (m_editingColumnIndex != -1)
        return false;
    const std::shared_ptr<DataGridRow> row = m_editingRow;
    // Without the item's own bracket the old values cannot come back.
    if (action == DataGridEditAction::Cancel && raiseEvents && !m_dataConnection.IsEditable(row->DataContext()))
        return false;
    if (raiseEvents) {
        DataGridRowEditEndingEventArgs args{row.get(), action, false};
        RowEditEnding.emit(args);
        if (args.Cancel || m_editingColumnIndex != -1)
            return false;
        if (m_editingRow != row)
            return true;
    }
    if (action == DataGridEditAction::Commit)
        CommitRowEdit(exitEditingMode);
    else
        CancelRowEdit(exitEditingMode);
    ResetValidationStatus();
    if (exitEditingMode && m_editingRow == row) {
        for (int i = 0; i < m_columns.InternalCount(); ++i)
            m_columns.at(i)->RemoveEditingElement();
        ResetEditingRow();
    }
    if (m_currentSlot == -1) {
        if (ICollectionView* view = m_dataConnection.CollectionView(); view && view->CurrentItem())
            UpdateStateOnCurrentChanged(view->CurrentItem(), view->CurrentPosition());
    }
    if (raiseEvents)
        RowEditEnded.emit(*row, action);
    return true;
}

bool DataGrid::CommitRowEdit(bool exitEditingMode)
{
    if (!m_editingRow)
        return false;
    m_dataConnection.EndEdit(m_editingRow->DataContext());
    if (!exitEditingMode)
        m_dataConnection.BeginEdit(m_editingRow->DataContext());
    return true;
}

bool DataGrid::CancelRowEdit(bool exitEditingMode)
{
    if (!m_editingRow)
        return false;
    const std::shared_ptr<DataGridRow> row = m_editingRow;
    m_dataConnection.CancelEdit(row->DataContext());
    // The cells show the restored values again.
    for (int i = 0; i < m_columns.InternalCount(); ++i) {
        DataGridColumn* column = m_columns.at(i);
        DataGridCell* cell = row->Cells().at(i);
        if (!cell)
            continue;
        if (!exitEditingMode && i == m_editingColumnIndex) {
            if (!dynamic_cast<DataGridTextColumn*>(column))
                PopulateCellContent(true, *column, *row, *cell);
        } else {
            PopulateCellContent(false, *column, *row, *cell);
        }
    }
    row->ApplyCellsState(false);
    return true;
}

void DataGrid::ResetValidationStatus()
{
    if (m_editingRow) {
        m_editingRow->SetIsValidInternal(true);
        if (m_editingRow->Index() != -1) {
            for (const auto& cell : m_editingRow->Cells()) {
                if (!cell->IsValid()) {
                    cell->SetIsValidInternal(true);
                    cell->ApplyCellState(true);
                }
            }
            m_editingRow->ApplyState(true);
        }
    }
    SetValidNoCallback(true);
}

bool DataGrid::CommitEdit()
{
    const bool keepFocus = m_host && m_host->HasFocusWithin();
    return EndCellEdit(DataGridEditAction::Commit, true, keepFocus, true)
        && EndRowEdit(DataGridEditAction::Commit, true, true);
}

void DataGrid::CancelEditWithoutEvents()
{
    const bool keepFocus = m_host && m_host->HasFocusWithin();
    if (EndCellEdit(DataGridEditAction::Cancel, true, keepFocus, false))
        EndRowEdit(DataGridEditAction::Cancel, true, false);
}

bool DataGrid::CommitEditForOperation(int columnIndex, int slot, bool forCurrentCellChange)
{
    if (forCurrentCellChange) {
        if (!EndCellEdit(DataGridEditAction::Commit, true, true, true))
            return false;
        if (m_currentSlot != slot && !EndRowEdit(DataGridEditAction::Commit, true, true))
            return false;
    }
    if (IsColumnOutOfBounds(columnIndex))
        return false;
    if (slot >= m_slotCount) {
        // The commit removed rows: the last row left becomes current.
        const int lastSlot = LastVisibleSlot();
        if (forCurrentCellChange && m_currentColumnIndex == -1 && lastSlot != -1)
            UpdateSelectionAndCurrency(columnIndex, lastSlot, DataGridSelectionAction::NoSelectionChange, false);
        return false;
    }
    return true;
}

void DataGrid::ExitEdit(bool keepFocus)
{
    if (!m_editingRow)
        return;
    if (m_editingColumnIndex != -1) {
        m_editingColumnIndex = -1;
        if (DataGridCell* cell = m_editingRow->Cells().at(m_currentColumnIndex))
            cell->ApplyCellState(false);
    }
    if (IsSlotVisible(m_editingRow->Slot()))
        m_editingRow->ApplyState(true);
    ResetEditingRow();
    if (keepFocus && m_host)
        m_host->FocusGrid();
}

void DataGrid::ResetEditingRow()
{
    if (!m_editingRow)
        return;
    const std::shared_ptr<DataGridRow> old = m_editingRow;
    if (old != m_focusedRow && !IsSlotVisible(old->Slot())) {
        old->SetEmptyClip(false);
        m_editingRow.reset();
        UnloadRow(old);
        m_displayData.FullyRecycleElements();
    }
    m_editingRow.reset();
    if (IsSlotVisible(old->Slot()))
        old->ApplyState(true);
}

void DataGrid::ResetFocusedRow()
{
    if (!m_focusedRow)
        return;
    const std::shared_ptr<DataGridRow> old = m_focusedRow;
    m_focusedRow.reset();
    if (old != m_editingRow && !IsSlotVisible(old->Slot())) {
        old->SetEmptyClip(false);
        UnloadRow(old);
        m_displayData.FullyRecycleElements();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Deferred operations and group listeners

bool DataGrid::WaitForLostFocus(DataGridDeferredOperation operation)
{
    // Only while the editor holds the focus: the action waits until it has let go, then runs as asked.
    DataGridCell* cell = EditingCell();
    if (m_executingLostFocusActions || !cell || !cell->Content() || !cell->OwningColumn() || !m_host
        || !m_host->ElementContains(*cell->OwningColumn(), cell->Content(), m_focusSource))
        return false;
    m_lostFocusActions.push_back(std::move(operation));
    m_editingElementLostFocusHooked = true;
    m_host->FocusGrid();
    return true;
}

void DataGrid::EditingElement_LostFocus()
{
    if (!m_editingElementLostFocusHooked || m_executingLostFocusActions)
        return;
    m_editingElementLostFocusHooked = false;
    if (m_editingColumnIndex != -1)
        FocusEditingCell(true);
    m_executingLostFocusActions = true;
    struct Done
    {
        DataGrid& grid;
        ~Done()
        {
            grid.m_lostFocusActions.clear();
            grid.m_executingLostFocusActions = false;
        }
    } done{*this};
    // Actions may queue more while they run; they run in the order they came.
    while (!m_lostFocusActions.empty()) {
        const DataGridDeferredOperation action = m_lostFocusActions.front();
        m_lostFocusActions.erase(m_lostFocusActions.begin());
        action.Run();
    }
}

void DataGrid::DataGrid_GotFocus(const void* source, const std::shared_ptr<DataGridRow>& sourceRow)
{
    if (!m_hasFocusWithin) {
        m_hasFocusWithin = true;
        ApplyDisplayedRowsState(m_displayData.FirstScrollingSlot, m_displayData.LastScrollingSlot);
        if (m_currentColumnIndex != -1 && IsSlotVisible(m_currentSlot)) {
            if (auto element = m_displayData.GetDisplayedElement(m_currentSlot))
                UpdateCurrentState(element.get(), m_currentColumnIndex, true);
        }
    }
    m_focusSource = source;
    if (sourceRow && sourceRow->OwningGrid() == this && sourceRow != m_focusedRow) {
        ResetFocusedRow();
        m_focusedRow = sourceRow->ElementVisibility() == Visibility::Visible ? sourceRow : nullptr;
    }
    ShowScrollBars();
}

void DataGrid::DataGrid_LostFocus(bool focusStaysInside, bool movedIntoPopup)
{
    m_focusSource = nullptr;
    if (!m_hasFocusWithin)
        return;
    // A combo box's list is part of its editor: the edit stays open until the list lets go too.
    if (focusStaysInside || movedIntoPopup)
        return;
    m_hasFocusWithin = false;
    if (m_editingRow && EndCellEdit(DataGridEditAction::Commit, true, false, true))
        EndRowEdit(DataGridEditAction::Commit, true, true);
    ResetFocusedRow();
    ApplyDisplayedRowsState(m_displayData.FirstScrollingSlot, m_displayData.LastScrollingSlot);
    if (m_columnHeaderHasFocus) {
        SetColumnHeaderHasFocus(false);
    } else if (m_currentColumnIndex != -1 && IsSlotVisible(m_currentSlot)) {
        if (auto element = m_displayData.GetDisplayedElement(m_currentSlot))
            UpdateCurrentState(element.get(), m_currentColumnIndex, true);
    }
}

} // namespace vanrik
