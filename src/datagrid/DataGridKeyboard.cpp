// The keys and the clipboard: moving the current cell, selecting and editing from the keyboard, and
// the copied text.

#include "datagrid/DataGridInternal.h"

#include "datagrid/DataGridBoundColumn.h"

namespace vanrik {

// ---------------------------------------------------------------------------------------------------------------
// Keys and clipboard

int DataGrid::FirstVisibleSlot() const
{
    return m_slotCount > 0 ? GetNextVisibleSlot(-1) : -1;
}

int DataGrid::LastVisibleSlot() const
{
    return m_slotCount > 0 ? GetPreviousVisibleSlot(m_slotCount) : -1;
}

void DataGrid::DataGrid_KeyDown(DataGridKeyEventArgs& e)
{
    if (e.Handled)
        return;
    e.Handled = ProcessDataGridKey(e);
    m_lastHandledKey = e.Handled ? e.Key : 0;
}

bool DataGrid::ProcessDataGridKey(DataGridKeyEventArgs& e)
{
    bool focusDataGrid = false;
    bool handled = false;
    switch (e.Key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return ProcessTabKey(e, e.Shift || e.Key == Qt::Key_Backtab, e.Ctrl);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        handled = ProcessEnterKey(e.Shift, e.Ctrl, e.TextBoxAcceptsReturn);
        focusDataGrid = true;
        break;
    case Qt::Key_Escape:
        return ProcessEscapeKey();
    case Qt::Key_Space:
        return ToggleRowGroup();
    case Qt::Key_PageUp:
        handled = ProcessPriorKey(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_PageDown:
        handled = ProcessNextKey(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_End:
        handled = ProcessEndKey(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_Home:
        handled = ProcessHomeKey(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_Left:
        handled = m_rightToLeft ? ProcessRightKey(e.Shift, e.Ctrl) : ProcessLeftKey(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_Up:
        handled = ProcessUpKey(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_Right:
        handled = m_rightToLeft ? ProcessLeftKey(e.Shift, e.Ctrl) : ProcessRightKey(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_Down:
        handled = ProcessDownKeyInternal(e.Shift, e.Ctrl);
        focusDataGrid = true;
        break;
    case Qt::Key_Insert:
    case Qt::Key_C:
        return ProcessCopyKey(e);
    case Qt::Key_A:
        return ProcessAKey(e);
    case Qt::Key_F2:
        return ProcessF2Key(e);
    default:
        return false;
    }
    // A moved cell keeps the keyboard in the grid, not in an editor that has closed.
    if (handled && focusDataGrid && m_editingColumnIndex == -1 && m_host)
        m_host->FocusGrid();
    return handled;
}

bool DataGrid::ProcessUpKey(bool shift, bool ctrl)
{
    const DataGridColumn* first = m_columns.FirstVisibleNonFillerColumn();
    const int firstSlot = FirstVisibleSlot();
    if (!first || firstSlot == -1)
        return false;
    if (WaitForLostFocus(Deferred(Kind::UpKey, [this, shift, ctrl] { ProcessUpKey(shift, ctrl); })))
        return true;
    SuppressScope scope(*this, true, false);
    m_successfullyUpdatedSelection = false;
    if (m_currentColumnIndex == -1) {
        UpdateSelectionAndCurrency(first->Index(), firstSlot, DataGridSelectionAction::SelectOnlyCurrent, true);
    } else if (ctrl) {
        const auto action = shift && m_selectionMode == DataGridSelectionMode::Extended
            ? DataGridSelectionAction::ExtendFromAnchor
            : DataGridSelectionAction::SelectOnlyCurrent;
        UpdateSelectionAndCurrency(m_currentColumnIndex, firstSlot, action, true);
    } else {
        const int previous = GetPreviousVisibleSlot(m_currentSlot);
        if (previous < 0)
            return true;
        UpdateSelectionAndCurrency(m_currentColumnIndex, previous,
                                   shift ? DataGridSelectionAction::ExtendFromAnchor
                                         : DataGridSelectionAction::SelectOnlyCurrent,
                                   true);
    }
    return m_successfullyUpdatedSelection;
}

bool DataGrid::ProcessDownKeyInternal(bool shift, bool ctrl)
{
    const DataGridColumn* first = m_columns.FirstVisibleColumn();
    const int firstSlot = FirstVisibleSlot();
    const int lastSlot = LastVisibleSlot();
    if (!first || lastSlot == -1)
        return false;
    if (WaitForLostFocus(Deferred(Kind::DownKey, [this, shift, ctrl] { ProcessDownKeyInternal(shift, ctrl); })))
        return true;
    SuppressScope scope(*this, true, false);
    m_successfullyUpdatedSelection = false;
    if (m_columnHeaderHasFocus) {
        if (ctrl || shift)
            return false;
        // Leaving the headers goes back to the current cell: the row the user was on, with its selection.
        if (m_currentSlot == firstSlot || m_currentColumnIndex != -1) {
            SetColumnHeaderHasFocus(false);
            if (m_currentColumnIndex != -1)
                ScrollSlotIntoView(m_currentColumnIndex, m_currentSlot, false, true);
            return true;
        }
        UpdateSelectionAndCurrency(m_currentColumnIndex, firstSlot, DataGridSelectionAction::SelectOnlyCurrent, true);
    } else if (m_currentColumnIndex == -1) {
        UpdateSelectionAndCurrency(first->Index(), firstSlot, DataGridSelectionAction::SelectOnlyCurrent, true);
    } else if (ctrl) {
        const auto action = shift && m_selectionMode == DataGridSelectionMode::Extended
            ? DataGridSelectionAction::ExtendFromAnchor
            : DataGridSelectionAction::SelectOnlyCurrent;
        UpdateSelectionAndCurrency(m_currentColumnIndex, lastSlot, action, true);
    } else {
        const int next = GetNextVisibleSlot(m_currentSlot);
        if (next >= m_slotCount)
            return true;
        UpdateSelectionAndCurrency(m_currentColumnIndex, next,
                                   shift ? DataGridSelectionAction::ExtendFromAnchor
                                         : DataGridSelectionAction::SelectOnlyCurrent,
                                   true);
    }
    return m_successfullyUpdatedSelection;
}

namespace {
// Page Up and Page Down: the slot a page away, as far as the rows go.
template <typename Step, typename InRange>
int pageFrom(int slot, int count, Step step, InRange inRange)
{
    for (int i = 0; i < count; ++i) {
        const int next = step(slot);
        if (!inRange(next))
            break;
        slot = next;
    }
    return slot;
}
} // namespace

bool DataGrid::ProcessNextKey(bool shift, bool ctrl)
{
    const DataGridColumn* first = m_columns.FirstVisibleNonFillerColumn();
    if (!first || m_displayData.FirstScrollingSlot == -1)
        return false;
    if (WaitForLostFocus(Deferred(Kind::NextKey, [this, shift, ctrl] { ProcessNextKey(shift, ctrl); })))
        return true;
    const int start = m_currentSlot == -1 ? m_displayData.FirstScrollingSlot : m_currentSlot;
    const int slot = pageFrom(start, m_displayData.NumTotallyDisplayedScrollingElements,
                              [this](int s) { return GetNextVisibleSlot(s); }, [this](int s) { return s < m_slotCount; });
    const auto action = m_currentColumnIndex != -1 && shift && m_selectionMode == DataGridSelectionMode::Extended
        ? DataGridSelectionAction::ExtendFromAnchor
        : DataGridSelectionAction::SelectOnlyCurrent;
    SuppressScope scope(*this, true, false);
    m_successfullyUpdatedSelection = false;
    UpdateSelectionAndCurrency(m_currentColumnIndex != -1 ? m_currentColumnIndex : first->Index(), slot, action, true);
    return m_successfullyUpdatedSelection;
}

bool DataGrid::ProcessPriorKey(bool shift, bool ctrl)
{
    const DataGridColumn* first = m_columns.FirstVisibleNonFillerColumn();
    if (!first || m_displayData.FirstScrollingSlot == -1)
        return false;
    if (WaitForLostFocus(Deferred(Kind::PriorKey, [this, shift, ctrl] { ProcessPriorKey(shift, ctrl); })))
        return true;
    const int start = m_currentSlot == -1 ? m_displayData.FirstScrollingSlot : m_currentSlot;
    const int slot = pageFrom(start, m_displayData.NumTotallyDisplayedScrollingElements,
                              [this](int s) { return GetPreviousVisibleSlot(s); }, [](int s) { return s >= 0; });
    const auto action = m_currentColumnIndex != -1 && shift && m_selectionMode == DataGridSelectionMode::Extended
        ? DataGridSelectionAction::ExtendFromAnchor
        : DataGridSelectionAction::SelectOnlyCurrent;
    SuppressScope scope(*this, true, false);
    m_successfullyUpdatedSelection = false;
    UpdateSelectionAndCurrency(m_currentColumnIndex != -1 ? m_currentColumnIndex : first->Index(), slot, action, true);
    return m_successfullyUpdatedSelection;
}

bool DataGrid::ProcessHomeKey(bool shift, bool ctrl)
{
    const DataGridColumn* first = m_columns.FirstVisibleNonFillerColumn();
    const int firstSlot = FirstVisibleSlot();
    if (!first || (firstSlot == -1 && !m_columnHeaderHasFocus))
        return false;
    if (WaitForLostFocus(Deferred(Kind::HomeKey, [this, shift, ctrl] { ProcessHomeKey(shift, ctrl); })))
        return true;
    if (!ctrl)
        return ProcessLeftMost(first->Index(), firstSlot);
    SuppressScope scope(*this, true, false);
    m_successfullyUpdatedSelection = false;
    if (firstSlot != -1) {
        const auto action = shift && m_selectionMode == DataGridSelectionMode::Extended
            ? DataGridSelectionAction::ExtendFromAnchor
            : DataGridSelectionAction::SelectOnlyCurrent;
        UpdateSelectionAndCurrency(first->Index(), firstSlot, action, true);
    }
    return m_successfullyUpdatedSelection;
}

bool DataGrid::ProcessEndKey(bool shift, bool ctrl)
{
    const DataGridColumn* last = m_columns.LastVisibleColumn();
    const int firstSlot = FirstVisibleSlot();
    if (!last || (firstSlot == -1 && !m_columnHeaderHasFocus))
        return false;
    if (WaitForLostFocus(Deferred(Kind::EndKey, [this, shift, ctrl] { ProcessEndKey(shift, ctrl); })))
        return true;
    if (!ctrl)
        return ProcessRightMost(last->Index(), firstSlot);
    SuppressScope scope(*this, true, false);
    m_successfullyUpdatedSelection = false;
    if (firstSlot != -1) {
        const auto action = shift && m_selectionMode == DataGridSelectionMode::Extended
            ? DataGridSelectionAction::ExtendFromAnchor
            : DataGridSelectionAction::SelectOnlyCurrent;
        UpdateSelectionAndCurrency(last->Index(), LastVisibleSlot(), action, true);
    }
    return m_successfullyUpdatedSelection;
}

bool DataGrid::MoveHeaderFocus(DataGridColumn* previousHeaderFocus)
{
    // While the headers hold the focus, their focus follows the current column.
    if (m_columnHeaderHasFocus && m_focusedColumn != previousHeaderFocus) {
        if (previousHeaderFocus && previousHeaderFocus->HasHeaderCell())
            previousHeaderFocus->HeaderCell()->ApplyState(true);
        if (m_focusedColumn && m_focusedColumn->HasHeaderCell())
            m_focusedColumn->HeaderCell()->ApplyState(true);
        return true;
    }
    return m_successfullyUpdatedSelection;
}

bool DataGrid::ProcessEdgeColumn(int columnIndex, int firstSlot, bool leftMost)
{
    DataGridColumn* previousHeaderFocus = m_focusedColumn;
    {
        SuppressScope scope(*this, true, false);
        ++m_keepHeaderFocusCount;
        struct Keep
        {
            int& count;
            ~Keep() { --count; }
        } keep{m_keepHeaderFocusCount};
        m_successfullyUpdatedSelection = false;
        if (m_currentColumnIndex == -1)
            UpdateSelectionAndCurrency(columnIndex, firstSlot, DataGridSelectionAction::SelectOnlyCurrent, true);
        else
            UpdateSelectionAndCurrency(columnIndex, m_currentSlot, DataGridSelectionAction::NoSelectionChange, true);
    }
    if (m_columnHeaderHasFocus) {
        m_focusedColumn = CurrentColumn() ? CurrentColumn()
                                          : (leftMost ? m_columns.FirstVisibleColumn() : m_columns.LastVisibleColumn());
        if (firstSlot == -1 && m_focusedColumn)
            ScrollColumnIntoView(m_focusedColumn->Index());
    }
    return MoveHeaderFocus(previousHeaderFocus);
}

bool DataGrid::ProcessLeftMost(int firstVisibleColumnIndex, int firstVisibleSlot)
{
    return ProcessEdgeColumn(firstVisibleColumnIndex, firstVisibleSlot, true);
}

bool DataGrid::ProcessRightMost(int lastVisibleColumnIndex, int firstVisibleSlot)
{
    return ProcessEdgeColumn(lastVisibleColumnIndex, firstVisibleSlot, false);
}

bool DataGrid::ProcessSideKey(bool shift, bool ctrl, bool left)
{
    DataGridColumn* edge = left ? m_columns.FirstVisibleNonFillerColumn() : m_columns.LastVisibleColumn();
    const int firstSlot = FirstVisibleSlot();
    if (!edge || (firstSlot == -1 && !m_columnHeaderHasFocus))
        return false;
    if (WaitForLostFocus(Deferred(left ? Kind::LeftKey : Kind::RightKey,
                                  [this, shift, ctrl, left] { ProcessSideKey(shift, ctrl, left); })))
        return true;
    if (ctrl)
        return left ? ProcessLeftMost(edge->Index(), firstSlot) : ProcessRightMost(edge->Index(), firstSlot);
    DataGridColumn* current = CurrentColumn();
    DataGridColumn* neighbour = nullptr;
    if (current)
        neighbour = left ? m_columns.GetPreviousVisibleNonFillerColumn(current) : m_columns.GetNextVisibleColumn(current);
    DataGridColumn* previousHeaderFocus = m_focusedColumn;
    m_successfullyUpdatedSelection = false;
    if (firstSlot != -1 && (!m_rowGroupHeadersTable.Contains(m_currentSlot) || m_columnHeaderHasFocus)) {
        SuppressScope scope(*this, true, false);
        if (m_currentColumnIndex == -1) {
            DataGridColumn* target = left ? edge : m_columns.FirstVisibleColumn();
            UpdateSelectionAndCurrency(target->Index(), firstSlot, DataGridSelectionAction::SelectOnlyCurrent, true);
        } else {
            if (!neighbour)
                return true;
            ++m_keepHeaderFocusCount;
            struct Keep
            {
                int& count;
                ~Keep() { --count; }
            } keep{m_keepHeaderFocusCount};
            UpdateSelectionAndCurrency(neighbour->Index(), m_currentSlot, DataGridSelectionAction::NoSelectionChange,
                                       true);
        }
    }
    if (m_columnHeaderHasFocus) {
        if (CurrentColumn())
            m_focusedColumn = CurrentColumn();
        else if (m_focusedColumn) {
            if (DataGridColumn* next = left ? m_columns.GetPreviousVisibleNonFillerColumn(m_focusedColumn)
                                            : m_columns.GetNextVisibleColumn(m_focusedColumn))
                m_focusedColumn = next;
        } else {
            m_focusedColumn = left ? m_columns.FirstVisibleColumn() : m_columns.LastVisibleColumn();
        }
        if (firstSlot == -1 && m_focusedColumn)
            ScrollColumnIntoView(m_focusedColumn->Index());
    }
    return MoveHeaderFocus(previousHeaderFocus);
}

bool DataGrid::ProcessLeftKey(bool shift, bool ctrl)
{
    return ProcessSideKey(shift, ctrl, true);
}

bool DataGrid::ProcessRightKey(bool shift, bool ctrl)
{
    return ProcessSideKey(shift, ctrl, false);
}

bool DataGrid::ProcessTabKey(const DataGridKeyEventArgs& e, bool shift, bool ctrl)
{
    const bool columnHeadersShown = int(m_headersVisibility) & int(DataGridHeadersVisibility::Column);
    if (ctrl || m_editingColumnIndex == -1 || m_isReadOnly) {
        // Without an edit, Tab goes from the rows to the headers and then out of the grid.
        if (!shift && columnHeadersShown && !m_columnHeaderHasFocus) {
            SetColumnHeaderHasFocus(true);
            return true;
        }
        if (shift && m_columnHeaderHasFocus) {
            SetColumnHeaderHasFocus(false);
            return m_currentColumnIndex != -1;
        }
        SetColumnHeaderHasFocus(false);
        return false;
    }
    DataGridColumn* current = CurrentColumn();
    DataGridColumn* neighbourColumn = shift ? m_columns.GetPreviousVisibleWritableColumn(current)
                                            : m_columns.GetNextVisibleWritableColumn(current);
    int neighbourSlot = shift ? GetPreviousVisibleSlot(m_currentSlot) : GetNextVisibleSlot(m_currentSlot);
    if (m_editingRow) {
        if (shift) {
            while (neighbourSlot >= 0 && m_rowGroupHeadersTable.Contains(neighbourSlot))
                neighbourSlot = GetPreviousVisibleSlot(neighbourSlot);
        } else {
            while (neighbourSlot < m_slotCount && m_rowGroupHeadersTable.Contains(neighbourSlot))
                neighbourSlot = GetNextVisibleSlot(neighbourSlot);
        }
    }
    if (!neighbourColumn && (neighbourSlot < 0 || neighbourSlot >= m_slotCount))
        return false;
    if (WaitForLostFocus(Deferred(Kind::TabKey, [this, e, shift, ctrl] { ProcessTabKey(e, shift, ctrl); })))
        return true;
    int targetColumn = -1;
    int targetSlot = -1;
    if (neighbourColumn) {
        targetColumn = neighbourColumn->Index();
        targetSlot = m_currentSlot;
    } else {
        DataGridColumn* wrap = shift ? m_columns.LastVisibleWritableColumn() : m_columns.FirstVisibleWritableColumn();
        targetColumn = wrap ? wrap->Index() : -1;
        targetSlot = neighbourSlot;
    }
    DataGridSelectionAction action;
    if (targetSlot == m_currentSlot && m_selectionMode == DataGridSelectionMode::Single)
        action = DataGridSelectionAction::NoSelectionChange;
    else if (IsSlotOutOfBounds(targetSlot) || targetSlot < 0)
        return true;
    else
        action = DataGridSelectionAction::SelectOnlyCurrent;
    {
        SuppressScope scope(*this, true, false);
        m_successfullyUpdatedSelection = false;
        UpdateSelectionAndCurrency(targetColumn, targetSlot, action, true);
    }
    if (m_successfullyUpdatedSelection && !m_rowGroupHeadersTable.Contains(targetSlot))
        BeginCellEdit(DataGridEditingTrigger::FromKey(Qt::Key_Tab));
    return true;
}

void DataGrid::DataGrid_KeyUp(const DataGridKeyEventArgs& e)
{
    if ((e.Key != Qt::Key_Tab && e.Key != Qt::Key_Backtab) || !e.FromGrid)
        return;
    const bool shift = e.Shift || e.Key == Qt::Key_Backtab;
    const bool columnHeadersShown = int(m_headersVisibility) & int(DataGridHeadersVisibility::Column);
    if (m_currentColumnIndex != -1) {
        if (columnHeadersShown && shift && m_lastHandledKey != Qt::Key_Tab && m_lastHandledKey != Qt::Key_Backtab)
            SetColumnHeaderHasFocus(true);
        ScrollSlotIntoView(m_currentColumnIndex, m_currentSlot, false, true);
        if (m_currentColumnIndex != -1 && !m_selectedItem)
            SetRowSelection(m_currentSlot, true, true);
    } else if (columnHeadersShown && !m_columnHeaderHasFocus) {
        SetColumnHeaderHasFocus(true);
    }
}

bool DataGrid::ProcessEnterKey(bool shift, bool ctrl, bool textBoxAcceptsReturn)
{
    const int oldCurrentSlot = m_currentSlot;
    const bool rowEditOpen = m_editingRow != nullptr;
    if (ctrl) {
        if (WaitForLostFocus(Deferred(Kind::EnterKeyCtrl, [this, shift, ctrl] { ProcessEnterKey(shift, ctrl); })))
            return true;
        if (oldCurrentSlot == m_currentSlot && EndCellEdit(DataGridEditAction::Commit, true, true, true)
            && m_editingRow) {
            EndRowEdit(DataGridEditAction::Commit, true, true);
            ScrollIntoView(CurrentItem(), CurrentColumn());
        }
        return true;
    }
    if (m_columnHeaderHasFocus) {
        if (DataGridColumn* column = CurrentColumn())
            column->HeaderCell()->InvokeProcessSort();
        return true;
    }
    if (FirstVisibleSlot() != -1 && m_rowGroupHeadersTable.Contains(m_currentSlot) && ToggleRowGroup())
        return true;
    if (textBoxAcceptsReturn)
        return false;
    if (WaitForLostFocus(Deferred(Kind::EnterKey, [this, shift, ctrl] { ProcessEnterKey(shift, ctrl); })))
        return true;
    const bool moved = ProcessDownKeyInternal(false, false);
    if (!rowEditOpen)
        return moved;
    // Editing goes on in the cell below; the key stays unhandled.
    BeginCellEdit(DataGridEditingTrigger{});
    return false;
}

bool DataGrid::ProcessEscapeKey()
{
    if (WaitForLostFocus(Deferred(Kind::EnterKey, [this] { ProcessEscapeKey(); })))
        return true;
    if (m_editingColumnIndex != -1) {
        EndCellEdit(DataGridEditAction::Cancel, true, true, true);
        return true;
    }
    if (m_editingRow) {
        EndRowEdit(DataGridEditAction::Cancel, true, true);
        return true;
    }
    return false;
}

bool DataGrid::ProcessF2Key(const DataGridKeyEventArgs& e)
{
    DataGridColumn* column = CurrentColumn();
    if (e.Shift || e.Ctrl || m_editingColumnIndex != -1 || !column || m_currentSlot == -1
        || !m_selectedItems.ContainsSlot(m_currentSlot) || GetColumnEffectiveReadOnlyState(*column))
        return false;
    if (ScrollSlotIntoView(m_currentColumnIndex, m_currentSlot, false, true))
        BeginCellEdit(DataGridEditingTrigger::FromKey(Qt::Key_F2));
    return true;
}

bool DataGrid::ProcessAKey(const DataGridKeyEventArgs& e)
{
    if (!e.Ctrl || e.Shift || e.Alt || m_selectionMode != DataGridSelectionMode::Extended)
        return false;
    SelectAll();
    return true;
}

void DataGrid::SelectAll()
{
    if (m_slotCount > 0)
        SetRowsSelection(0, m_slotCount - 1);
}

bool DataGrid::ProcessCopyKey(const DataGridKeyEventArgs& e)
{
    if (!e.Ctrl || e.Shift || e.Alt)
        return false;
    const QString text = GetClipboardText();
    if (text.isEmpty())
        return false;
    if (m_host)
        m_host->SetClipboardText(text);
    return true;
}

namespace {
// A tab or a line break inside a value would start a new field or line: each becomes one space.
void appendClipboardValue(QString& text, const QVariant& value)
{
    if (value.isNull())
        return;
    const QString cellText = value.toString();
    for (const QChar c : cellText)
        text += c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ? QLatin1Char(' ') : c;
}

void appendClipboardRow(QString& text, const DataGridRowClipboardEventArgs& row)
{
    const std::size_t count = row.ClipboardRowContent.size();
    for (std::size_t i = 0; i < count; ++i) {
        appendClipboardValue(text, row.ClipboardRowContent[i].Content);
        text += i + 1 < count ? QStringLiteral("\t") : QStringLiteral("\r\n");
    }
}
} // namespace

QString DataGrid::FormatClipboardContent(const DataGridRowClipboardEventArgs& row)
{
    QString text;
    appendClipboardRow(text, row);
    return text;
}

QString DataGrid::GetClipboardText()
{
    // Nothing while a cell is edited (and so nothing without a current cell either).
    if (m_clipboardCopyMode == DataGridClipboardCopyMode::None || m_selectedItems.Count() == 0
        || m_editingColumnIndex == m_currentColumnIndex)
        return {};
    const std::vector<DataGridColumn*> columns = m_columns.GetVisibleColumns();
    QString text;
    text.reserve(int((m_selectedItems.Count() + 1) * (columns.size() + 1) * 16));
    if (m_clipboardCopyMode == DataGridClipboardCopyMode::IncludeHeader) {
        DataGridRowClipboardEventArgs header{nullptr, true, {}};
        header.ClipboardRowContent.reserve(columns.size());
        for (DataGridColumn* column : columns)
            header.ClipboardRowContent.push_back({column, QVariant(column->Header()), nullptr});
        CopyingRowClipboardContent.emit(header);
        appendClipboardRow(text, header);
    }
    // Rows in their order on screen, whatever order they were selected in.
    const int count = m_selectedItems.Count();
    for (int i = 0; i < count; ++i) {
        const DataItem item = m_selectedItems.at(i);
        DataGridRowClipboardEventArgs row{item, false, {}};
        row.ClipboardRowContent.reserve(columns.size());
        for (DataGridColumn* column : columns) {
            QVariant value;
            if (const auto* bound = dynamic_cast<const DataGridBoundColumn*>(column))
                value = DataGridBoundColumn::GetCellValue(item, bound->ClipboardContentBinding());
            row.ClipboardRowContent.push_back({column, value, item});
        }
        CopyingRowClipboardContent.emit(row);
        appendClipboardRow(text, row);
    }
    return text;
}

} // namespace vanrik
