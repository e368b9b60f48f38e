// Slots and the display window: which rows and group headers are realised, their heights and details,
// and the insertion and removal of single items.

#include "datagrid/DataGridInternal.h"

#include "datagrid/DoubleUtil.h"

#include <cmath>

namespace vanrik {

// ---------------------------------------------------------------------------------------------------------------
// Slots, rows and the display window

bool DataGrid::IsSlotVisible(int slot) const
{
    return slot != -1 && slot >= m_displayData.FirstScrollingSlot && slot <= m_displayData.LastScrollingSlot
        && !m_collapsedSlotsTable.Contains(slot);
}

bool DataGrid::SlotIsDisplayed(int slot) const
{
    if (m_displayData.FirstScrollingSlot != -1 && slot >= m_displayData.FirstScrollingSlot
        && slot <= m_displayData.LastScrollingSlot)
        return true;
    if (m_displayData.FirstScrollingSlot == -1 && CellsHeight() > 0 && CellsWidth() > 0)
        return true;
    return slot == GetNextVisibleSlot(m_displayData.LastScrollingSlot) && m_availableDisplayHeight > 0;
}

bool DataGrid::IsRowRecyclable(const DataGridRow& row) const
{
    return &row != m_editingRow.get() && &row != m_focusedRow.get();
}

Visibility DataGrid::GetRowDetailsVisibility(int rowIndex) const
{
    bool found = false;
    const Visibility explicitValue = m_rowDetailsVisibilityTable.GetValueAt(rowIndex, &found);
    if (found)
        return explicitValue;
    switch (m_rowDetailsVisibilityMode) {
    case DataGridRowDetailsVisibilityMode::Visible:
        return Visibility::Visible;
    case DataGridRowDetailsVisibilityMode::Collapsed:
        return Visibility::Collapsed;
    case DataGridRowDetailsVisibilityMode::VisibleWhenSelected:
        return m_selectedItems.ContainsSlot(SlotFromRowIndex(rowIndex)) ? Visibility::Visible : Visibility::Collapsed;
    }
    return Visibility::Collapsed;
}

void DataGrid::EnsureRowDetailsVisibility(DataGridRow& row, bool raiseNotification)
{
    row.SetDetailsVisibilityInternal(GetRowDetailsVisibility(row.Index()), raiseNotification);
}

int DataGrid::GetDetailsCountInclusive(int lowerSlot, int upperSlot) const
{
    const int lower = RowIndexFromSlot(m_rowGroupHeadersTable.GetNextGap(lowerSlot - 1));
    const int upper = RowIndexFromSlot(m_rowGroupHeadersTable.GetPreviousGap(upperSlot + 1));
    const int rows = upper - lower + 1;
    if (rows <= 0)
        return 0;
    switch (m_rowDetailsVisibilityMode) {
    case DataGridRowDetailsVisibilityMode::Visible:
        return rows - m_rowDetailsVisibilityTable.GetIndexCount(lower, upper, Visibility::Collapsed);
    case DataGridRowDetailsVisibilityMode::Collapsed:
        return m_rowDetailsVisibilityTable.GetIndexCount(lower, upper, Visibility::Visible);
    case DataGridRowDetailsVisibilityMode::VisibleWhenSelected:
        return m_selectedItems.SelectedSlotsTable().GetIndexCount(SlotFromRowIndex(lower), SlotFromRowIndex(upper));
    }
    return 0;
}

double DataGrid::GetHeightEstimate(int fromSlot, int toSlot) const
{
    double headersHeight = 0;
    const int headers = GetRowGroupHeaderCount(fromSlot, toSlot, Visibility::Visible, headersHeight);
    return headersHeight + GetDetailsCountInclusive(fromSlot, toSlot) * m_rowDetailsHeightEstimate
        + (toSlot - fromSlot + 1 - headers) * m_rowHeightEstimate;
}

double DataGrid::MeasureElement(DataGridElement& element)
{
    double height = 0;
    if (element.IsRow()) {
        const auto& row = static_cast<const DataGridRow&>(element);
        if (!std::isnan(row.Height()))
            height = row.Height();
        else if (!std::isnan(m_rowHeight))
            height = m_rowHeight;
        else
            height = m_host ? m_host->MeasureElementHeight(element) : m_rowHeightEstimate;
        // Columns sized to their content grow with each row that is measured.
        if (m_columns.InternalCount() > 0) {
            const double cellsHeight = DataGridCellsPresenter::Measure(*this, static_cast<DataGridRow&>(element));
            if (std::isnan(row.Height()) && std::isnan(m_rowHeight))
                height = std::max(height, cellsHeight);
        }
        // The details lie below the cells; the first measured ones set the estimate for rows not yet seen.
        auto& detailsRow = static_cast<DataGridRow&>(element);
        double details = 0;
        const TemplatePtr& detailsTemplate = detailsRow.ActualDetailsTemplate();
        if (detailsTemplate && m_host && detailsRow.DetailsVisibility() == Visibility::Visible) {
            detailsRow.DropStaleDetails();
            detailsRow.m_appliedDetailsTemplate = detailsTemplate;
            details = std::max(0.0, m_host->MeasureRowDetails(detailsRow));
            detailsRow.DetailsPresenter().SetHasContent(true);
            if (!detailsRow.m_detailsLoaded) {
                detailsRow.m_detailsLoaded = true;
                OnLoadingRowDetails(detailsRow);
            }
        }
        detailsRow.SetDetailsContentHeight(details);
        if (details > 0 && m_rowDetailsHeightEstimate == 0)
            m_rowDetailsHeightEstimate = details;
        height += details;
    } else {
        height = m_host ? m_host->MeasureElementHeight(element) : m_rowGroupHeaderHeightEstimate;
    }
    element.SetDesiredHeight(height);
    // The widest row header the rows have asked for so far sets the headers' width.
    DataGridRowHeader& header = element.IsRow() ? static_cast<DataGridRow&>(element).HeaderCell()
                                                : static_cast<DataGridRowGroupHeader&>(element).HeaderCell();
    SetRowHeadersDesiredWidth(header.Measure().width());
    return height;
}

void DataGrid::UpdateRowDetailsHeightEstimate()
{
    if (!m_hasBeenMeasured || !m_rowDetailsTemplate || !m_host)
        return;
    const DataItem item = m_visibleSlotCount > 0 && m_dataConnection.Count() > 0 ? m_dataConnection.GetDataItem(0)
                                                                                  : DataItem();
    const double height = m_host->MeasureDetailsContent(*m_rowDetailsTemplate, item);
    if (height >= 0)
        m_rowDetailsHeightEstimate = height;
}

double DataGrid::GetSlotElementHeight(int slot)
{
    if (IsSlotVisible(slot)) {
        if (auto element = m_displayData.GetDisplayedElement(slot))
            return element->DesiredHeight() > 0 ? element->DesiredHeight() : MeasureElement(*element);
    }
    if (m_rowGroupHeadersTable.Contains(slot))
        return m_rowGroupHeaderHeightEstimate;
    double height = m_rowHeightEstimate;
    if (GetRowDetailsVisibility(RowIndexFromSlot(slot)) == Visibility::Visible)
        height += m_rowDetailsHeightEstimate;
    return height;
}

double DataGrid::GetSlotElementsHeight(int fromSlot, int toSlot)
{
    double height = 0;
    for (int slot = GetNextVisibleSlot(fromSlot - 1); slot <= toSlot && slot < m_slotCount;
         slot = GetNextVisibleSlot(slot))
        height += GetSlotElementHeight(slot);
    return height;
}

double DataGrid::GetExactSlotElementHeight(int slot)
{
    if (IsSlotVisible(slot)) {
        if (auto element = m_displayData.GetDisplayedElement(slot))
            return element->DesiredHeight() > 0 ? element->DesiredHeight() : MeasureElement(*element);
    }
    auto element = InsertDisplayedElement(slot, true);
    return element ? element->DesiredHeight() : 0;
}

namespace {
// The loading and unloading events: items may not change while their handlers run, also when one fails.
template <typename Element>
void raiseWhileLoading(bool& loadingOrUnloading, Signal<Element&>& event, Element& element)
{
    if (event.handlerCount() == 0)
        return;
    loadingOrUnloading = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{loadingOrUnloading};
    event.emit(element);
}
} // namespace

void DataGrid::OnLoadingRow(const std::shared_ptr<DataGridRow>& row)
{
    if (LoadingRow.handlerCount() == 0)
        return;
    m_loadingOrUnloadingRow = true;
    m_loadedRows.push_back(row);
    struct Done
    {
        DataGrid& grid;
        const DataGridRow* row;
        ~Done()
        {
            auto& rows = grid.m_loadedRows;
            for (auto it = rows.begin(); it != rows.end(); ++it) {
                if (it->get() == row) {
                    rows.erase(it);
                    break;
                }
            }
            grid.m_loadingOrUnloadingRow = false;
        }
    } done{*this, row.get()};
    LoadingRow.emit(*row);
}

void DataGrid::OnUnloadingRow(DataGridRow& row)
{
    raiseWhileLoading(m_loadingOrUnloadingRow, UnloadingRow, row);
}

void DataGrid::UpdateRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode mode)
{
    if (m_dataConnection.Count() == 0)
        return;
    // Rows whose details were shown or hidden one by one follow the mode again.
    m_rowDetailsVisibilityTable.Clear();
    bool changed = false;
    for (const auto& child : m_rowsPresenter.Children()) {
        if (!child->IsRow() || child->ElementVisibility() != Visibility::Visible)
            continue;
        auto& row = static_cast<DataGridRow&>(*child);
        Visibility target = mode == DataGridRowDetailsVisibilityMode::Visible ? Visibility::Visible
                                                                               : Visibility::Collapsed;
        if (mode == DataGridRowDetailsVisibilityMode::VisibleWhenSelected)
            target = row.Index() != -1 && row.IsSelected() ? Visibility::Visible : Visibility::Collapsed;
        if (row.DetailsVisibility() != target) {
            row.SetDetailsVisibilityInternal(target, true);
            changed = true;
        }
    }
    if (changed) {
        UpdateDisplayedRows(m_displayData.FirstScrollingSlot, CellsHeight());
        InvalidateRowsMeasure();
    }
}

void DataGrid::OnLoadingRowDetails(DataGridRow& row)
{
    raiseWhileLoading(m_loadingOrUnloadingRow, LoadingRowDetails, row);
}

void DataGrid::OnUnloadingRowDetails(DataGridRow& row)
{
    raiseWhileLoading(m_loadingOrUnloadingRow, UnloadingRowDetails, row);
}

void DataGrid::OnUnloadingRowGroup(DataGridRowGroupHeader& header)
{
    raiseWhileLoading(m_loadingOrUnloadingRow, UnloadingRowGroup, header);
}

std::shared_ptr<DataGridRow> DataGrid::GetGeneratedRow(const DataItem& item) const
{
    for (const auto& row : m_loadedRows) {
        if (row->DataContext() == item)
            return row;
    }
    if (m_editingRow && m_editingRow->DataContext() == item)
        return m_editingRow;
    if (m_focusedRow && m_focusedRow->DataContext() == item)
        return m_focusedRow;
    return nullptr;
}

std::shared_ptr<DataGridRow> DataGrid::GenerateRow(int rowIndex, int slot)
{
    return GenerateRow(rowIndex, slot, m_dataConnection.GetDataItem(rowIndex));
}

std::shared_ptr<DataGridRow> DataGrid::GenerateRow(int rowIndex, int slot, const DataItem& item)
{
    if (auto existing = GetGeneratedRow(item))
        return existing;
    std::shared_ptr<DataGridRow> row = m_displayData.GetUsedRow();
    const bool created = !row;
    if (created) {
        row = std::make_shared<DataGridRow>();
        if (m_host)
            m_host->OnRowCreated(*row);
    }
    row->SetIndex(rowIndex);
    row->SetSlot(slot);
    row->SetOwningGrid(this);
    row->SetDataContext(item);
    if (created) {
        // A new row takes the grid's looks as it joins; a reused one when it is shown again.
        row->EnsureBackground();
        row->EnsureGridLines();
        row->EnsureForeground();
    }
    OnLoadingRow(row);
    return row;
}

void DataGrid::AddChild(const std::shared_ptr<DataGridElement>& element)
{
    if (m_rowsPresenter.Contains(element.get()))
        return;
    m_rowsPresenter.Add(element);
    if (m_host)
        m_host->OnElementAdded(*element);
}

void DataGrid::RemoveChild(DataGridElement* element)
{
    if (auto removed = m_rowsPresenter.Remove(element)) {
        if (m_host)
            m_host->OnElementRemoved(*removed);
    }
}

std::shared_ptr<DataGridElement> DataGrid::InsertDisplayedElement(int slot, bool updateSlotInformation)
{
    std::shared_ptr<DataGridElement> element;
    bool found = false;
    const auto info = m_rowGroupHeadersTable.GetValueAt(slot, &found);
    if (found) {
        element = GetUsedGroupHeader(slot, info);
    } else {
        element = GenerateRow(RowIndexFromSlot(slot), slot);
    }
    InsertDisplayedElement(slot, element, false, updateSlotInformation);
    return element;
}

void DataGrid::InsertDisplayedElement(int slot, const std::shared_ptr<DataGridElement>& element, bool wasNewlyAdded,
                                      bool updateSlotInformation)
{
    if (element->IsRow()) {
        auto& row = static_cast<DataGridRow&>(*element);
        LoadRowVisualsForDisplay(row);
        if (IsRowRecyclable(row)) {
            if (!row.IsRecycled())
                AddChild(element);
        } else {
            row.SetEmptyClip(false);
            AddChild(element);
        }
    } else {
        auto& header = static_cast<DataGridRowGroupHeader&>(*element);
        const int level = header.Level();
        header.TotalIndent = level <= 0 || m_rowGroupSublevelIndents.empty()
            ? 0
            : m_rowGroupSublevelIndents[std::size_t(std::min(level, int(m_rowGroupSublevelIndents.size())) - 1)];
        if (!header.IsRecycled())
            AddChild(element);
        header.SetIsRecycled(false);
        header.LoadVisualsForDisplay();
        const StylePtr style = RowGroupHeaderStyleForLevel(level);
        header.SetStyle(style && !style->TargetType().isEmpty() ? style : nullptr);
    }
    element->SetIsRecycled(false);
    const double height = MeasureElement(*element);
    m_availableDisplayHeight -= height;
    if (!element->IsRow()) {
        const int level = std::max(0, static_cast<DataGridRowGroupHeader&>(*element).Level());
        if (level < int(m_rowGroupHeightsByLevel.size()))
            m_rowGroupHeightsByLevel[std::size_t(level)] = height;
    }
    if (element->IsRow()) {
        const auto& row = static_cast<const DataGridRow&>(*element);
        if (m_rowHeightEstimate == 22 && std::isnan(row.Height()) && std::isnan(m_rowHeight))
            m_rowHeightEstimate = std::max(1.0, height - row.DetailsContentHeight());
    }
    if (wasNewlyAdded)
        m_displayData.CorrectSlotsAfterInsertion(slot, element, false);
    else
        m_displayData.LoadScrollingSlot(slot, element, updateSlotInformation);
}

void DataGrid::LoadRowVisualsForDisplay(DataGridRow& row)
{
    CompleteCellsCollection(row);
    if (row.IsRecycled()) {
        row.EnsureBackground();
        row.EnsureForeground();
        row.ApplyCellsState(false);
    } else if (&row == m_editingRow.get()) {
        row.ApplyCellsState(false);
    }
    if (!row.Style() && m_rowStyle) {
        row.SetStyle(m_rowStyle);
        row.EnsureBackground();
        row.EnsureForeground();
    }
    row.EnsureHeaderStyleAndVisibility(nullptr);
    if (m_currentColumnIndex != -1 && m_currentSlot != -1 && row.Slot() == m_currentSlot)
        row.ApplyCellsState(false);
    if (row.IsSelected() || row.IsRecycled())
        row.ApplyState(false);
    EnsureRowDetailsVisibility(row, false);
    // A reused row shows another item: elements made for the old one follow.
    for (const auto& cell : row.Cells()) {
        if (cell->Content() && cell->OwningColumn())
            cell->OwningColumn()->SetElementDataContext(cell->Content(), row.DataContext());
    }
}

void DataGrid::RemoveDisplayedElement(const std::shared_ptr<DataGridElement>& element, int slot, bool wasDeleted,
                                      bool updateSlotInformation)
{
    if (!element) {
        // Nothing realised there: only the window's bounds move.
        if (wasDeleted)
            m_displayData.CorrectSlotsAfterDeletion(slot, false);
        else
            m_displayData.UnloadScrollingElement(slot, updateSlotInformation, false);
        return;
    }
    if (element->IsRow()) {
        auto row = std::static_pointer_cast<DataGridRow>(element);
        if (IsRowRecyclable(*row))
            UnloadRow(row);
        else
            row->SetEmptyClip(true);
    } else {
        auto header = std::static_pointer_cast<DataGridRowGroupHeader>(element);
        OnUnloadingRowGroup(*header);
        m_displayData.AddRecylableRowGroupHeader(header);
    }
    if (wasDeleted)
        m_displayData.CorrectSlotsAfterDeletion(slot, false);
    else
        m_displayData.UnloadScrollingElement(slot, updateSlotInformation, false);
}

void DataGrid::UnloadRow(const std::shared_ptr<DataGridRow>& row)
{
    for (const auto& loaded : m_loadedRows) {
        if (loaded == row)
            return;
    }
    OnUnloadingRow(*row);
    if ((!row->Style() || row->Style() == m_rowStyle) && row->Slot() != m_currentSlot) {
        row->DetachFromDataGrid(true);
        m_displayData.RecycledRows.push_back(row);
    } else {
        RemoveChild(row.get());
        row->DetachFromDataGrid(false);
    }
}

void DataGrid::UpdateDisplayedRows(int newFirstDisplayedSlot, double displayHeight)
{
    if (m_displayFillDeferred)
        return;
    if (displayHeight <= 0 || m_slotCount == 0 || m_columns.Count() == 0)
        return;
    int first = newFirstDisplayedSlot == -1 ? 0 : newFirstDisplayedSlot;
    double covered = -m_firstElementHiddenHeight;
    int count = 0;
    int last = -1;
    int slot = first;
    while (slot < m_slotCount && !DoubleUtil::GreaterThanOrClose(covered, displayHeight)) {
        covered += GetExactSlotElementHeight(slot);
        ++count;
        last = slot;
        slot = GetNextVisibleSlot(slot);
    }
    while (DoubleUtil::LessThan(covered, displayHeight) && slot >= 0) {
        slot = GetPreviousVisibleSlot(first);
        if (slot >= 0) {
            covered += GetExactSlotElementHeight(slot);
            first = slot;
            ++count;
        }
    }
    if (first == 0 && DoubleUtil::LessThan(covered, displayHeight)) {
        const double oldHidden = m_firstElementHiddenHeight;
        const double newHidden = std::max(0.0, oldHidden - displayHeight + covered);
        covered += oldHidden - newHidden;
        m_firstElementHiddenHeight = newHidden;
    }
    if (DoubleUtil::GreaterThan(covered, displayHeight)
        || (DoubleUtil::AreClose(covered, displayHeight) && DoubleUtil::GreaterThan(m_firstElementHiddenHeight, 0)))
        m_displayData.NumTotallyDisplayedScrollingElements = count - 1;
    else
        m_displayData.NumTotallyDisplayedScrollingElements = count;
    RemoveNonDisplayedRows(count > 0 ? first : -1, last);
}

void DataGrid::UpdateDisplayedRowsFromBottom(int newLastDisplayedSlot)
{
    if (m_displayFillDeferred)
        return;
    const double cellsHeight = CellsHeight();
    if (cellsHeight <= 0 || m_slotCount == 0 || m_columns.Count() == 0) {
        ResetDisplayedRows();
        return;
    }
    const int last = newLastDisplayedSlot == -1 ? 0 : newLastDisplayedSlot;
    int first = last;
    double covered = 0;
    int count = 0;
    for (int slot = last; DoubleUtil::LessThan(covered, cellsHeight) && slot >= 0;
         slot = GetPreviousVisibleSlot(slot)) {
        covered += GetExactSlotElementHeight(slot);
        ++count;
        first = slot;
    }
    m_displayData.NumTotallyDisplayedScrollingElements = DoubleUtil::GreaterThan(covered, cellsHeight) ? count - 1
                                                                                                       : count;
    m_firstElementHiddenHeight = std::max(0.0, covered - cellsHeight);
    RemoveNonDisplayedRows(first, last);
}

void DataGrid::RemoveNonDisplayedRows(int newFirstDisplayedSlot, int newLastDisplayedSlot)
{
    while (m_displayData.FirstScrollingSlot != -1 && m_displayData.FirstScrollingSlot < newFirstDisplayedSlot) {
        const int slot = m_displayData.FirstScrollingSlot;
        RemoveDisplayedElement(m_displayData.GetDisplayedElement(slot), slot, false, true);
    }
    while (m_displayData.LastScrollingSlot > newLastDisplayedSlot) {
        const int slot = m_displayData.LastScrollingSlot;
        RemoveDisplayedElement(m_displayData.GetDisplayedElement(slot), slot, false, true);
    }
}

void DataGrid::ResetDisplayedRows()
{
    if (UnloadingRow.handlerCount() > 0 || UnloadingRowGroup.handlerCount() > 0) {
        for (const auto& element : m_displayData.GetScrollingElements()) {
            if (element->IsRow()) {
                auto& row = static_cast<DataGridRow&>(*element);
                if (IsRowRecyclable(row))
                    OnUnloadingRow(row);
            } else {
                OnUnloadingRowGroup(static_cast<DataGridRowGroupHeader&>(*element));
            }
        }
    }
    m_displayData.ClearElements(true);
    m_availableDisplayHeight = CellsHeight();
}

void DataGrid::UnloadElements(bool recycle)
{
    if (!CommitEdit())
        CancelEditWithoutEvents();
    ResetEditingRow();
    if (m_focusedRow) {
        ResetFocusedRow();
        if (m_host)
            m_host->FocusGrid();
    }
    const auto children = m_rowsPresenter.Children();
    for (const auto& child : children) {
        if (child->IsRow()) {
            auto& row = static_cast<DataGridRow&>(*child);
            if (IsSlotVisible(row.Slot()))
                OnUnloadingRow(row);
            row.DetachFromDataGrid(recycle && IsRowRecyclable(row));
        } else if (IsSlotVisible(child->Slot())) {
            OnUnloadingRowGroup(static_cast<DataGridRowGroupHeader&>(*child));
        }
    }
    if (!recycle) {
        for (const auto& child : m_rowsPresenter.Clear()) {
            if (m_host)
                m_host->OnElementRemoved(*child);
        }
    }
    m_displayData.ClearElements(recycle);
    m_availableDisplayHeight = CellsHeight();
    m_visibleSlotCount = 0;
}

void DataGrid::ClearRows(bool recycle)
{
    SetCurrentCellCore(-1, -1, false, false);
    ClearRowSelection(true);
    UnloadElements(recycle);
    m_rowDetailsVisibilityTable.Clear();
    m_slotCount = 0;
    m_firstElementHiddenHeight = 0;
    SetVerticalOffset(0);
    ComputeScrollBarsLayout();
}

void DataGrid::ApplyDisplayedRowsState(int startSlot, int endSlot)
{
    const int first = std::max(startSlot, m_displayData.FirstScrollingSlot);
    const int last = std::min(endSlot, m_displayData.LastScrollingSlot);
    if (first < 0)
        return;
    for (int slot = first; slot <= last; slot = GetNextVisibleSlot(slot)) {
        auto element = m_displayData.GetDisplayedElement(slot);
        if (element && element->IsRow())
            static_cast<DataGridRow&>(*element).ApplyState(true);
    }
}

void DataGrid::RefreshRows(bool recycleRows, bool clearRows)
{
    if (!m_hasBeenMeasured) {
        if (clearRows)
            ClearRows(recycleRows);
        ClearRowGroupHeadersTable();
        PopulateRowGroupHeadersTable();
        RefreshSlotCounts();
        return;
    }
    m_desiredCurrentColumnIndex = m_currentColumnIndex;
    const double offsetAfterRefresh = m_displayData.PendingVerticalScrollHeight > 0
        ? m_displayData.PendingVerticalScrollHeight
        : m_verticalOffset;
    m_verticalOffset = 0;
    m_firstElementHiddenHeight = 0;
    if (clearRows) {
        ClearRows(recycleRows);
        ClearRowGroupHeadersTable();
        PopulateRowGroupHeadersTable();
        RefreshSlotCounts();
    }
    RefreshRowGroupHeaders();
    if (recycleRows) {
        if (ICollectionView* view = m_dataConnection.CollectionView()) {
            m_currentSlot = view->CurrentPosition() == -1 ? -1 : SlotFromRowIndex(view->CurrentPosition());
            if (m_currentSlot == -1)
                SetCurrentCellCore(-1, -1, true, true);
        }
    }
    if (m_dataConnection.DataSource() && m_columns.Count() > 0) {
        AddSlots(m_dataConnection.Count() + m_rowGroupHeadersTable.IndexCount());
        InvalidateMeasure();
    }
    EnsureRowGroupSpacerColumn();
    m_displayData.PendingVerticalScrollHeight = std::min(offsetAfterRefresh, m_verticalBarMaximum);
}

void DataGrid::RefreshSlotCounts()
{
    m_slotCount = m_dataConnection.Count() + m_rowGroupHeadersTable.IndexCount();
    m_visibleSlotCount = m_slotCount - m_collapsedSlotsTable.GetIndexCount(0, m_slotCount - 1);
}

void DataGrid::AddSlots(int totalSlots)
{
    m_slotCount = 0;
    m_visibleSlotCount = 0;
    int slot = 0;
    for (; slot < totalSlots && m_availableDisplayHeight > 0; ++slot) {
        std::shared_ptr<DataGridElement> element;
        if (m_rowGroupHeadersTable.Contains(slot)) {
            element = GetUsedGroupHeader(slot, m_rowGroupHeadersTable.GetValueAt(slot));
        } else {
            element = GenerateRow(RowIndexFromSlot(slot), slot);
        }
        AddSlotElement(slot, element);
    }
    if (slot < totalSlots) {
        m_slotCount += totalSlots - slot;
        m_visibleSlotCount += totalSlots - slot;
        OnAddedElement_Phase2(0, m_verticalBarVisible);
        if (m_columns.Count() > 0 && m_currentColumnIndex == -1)
            MakeFirstDisplayedCellCurrentCell();
    }
}

void DataGrid::AddSlotElement(int slot, const std::shared_ptr<DataGridElement>& element)
{
    if (SlotIsDisplayed(slot))
        InsertDisplayedElement(slot, element, true, true);
    ++m_slotCount;
    ++m_visibleSlotCount;
    OnAddedElement_Phase2(slot, false);
    if (m_columns.Count() > 0 && m_currentColumnIndex == -1)
        MakeFirstDisplayedCellCurrentCell();
}

// ---------------------------------------------------------------------------------------------------------------
// Insertion and removal of single items

void DataGrid::InsertRowAt(int rowIndex)
{
    InsertElementAt(SlotFromRowIndex(rowIndex), rowIndex, m_dataConnection.GetDataItem(rowIndex), false);
}

void DataGrid::InsertElementAt(int slot, int rowIndex, const DataItem& item, bool isCollapsed,
                               const std::shared_ptr<DataGridRowGroupInfo>& groupInfo)
{
    SuppressScope scope(*this, true, true);
    const bool isRow = rowIndex != -1;
    // The current cell is cleared while the slots move under it and put back on its item afterwards.
    // The source holds the new item already, so the current row's item now stands one place further on.
    const int currentColumn = m_currentColumnIndex;
    DataItem currentItem;
    if (m_currentSlot != -1 && slot <= m_currentSlot && !m_rowGroupHeadersTable.Contains(m_currentSlot))
        currentItem = m_dataConnection.GetDataItem(RowIndexFromSlot(m_currentSlot) + (isRow ? 1 : 0));
    if (isCollapsed) {
        OnInsertingElement(slot, true, true, isRow);
        if (groupInfo)
            m_rowGroupHeadersTable.AddValue(slot, groupInfo);
        OnInsertedElement_Phase1(slot, nullptr, true, isRow);
        ++m_slotCount;
    } else {
        std::shared_ptr<DataGridElement> element;
        bool updateVerticalScrollBarOnly = m_verticalBarVisible;
        if (SlotIsDisplayed(slot)) {
            if (isRow) {
                element = GenerateRow(rowIndex, slot, item);
            } else {
                element = GetUsedGroupHeader(slot, groupInfo);
            }
            updateVerticalScrollBarOnly = false;
        }
        OnInsertingElement(slot, true, false, isRow);
        if (groupInfo)
            m_rowGroupHeadersTable.AddValue(slot, groupInfo);
        OnInsertedElement_Phase1(slot, element, false, isRow);
        ++m_slotCount;
        ++m_visibleSlotCount;
        OnAddedElement_Phase2(slot, updateVerticalScrollBarOnly);
    }
    if (m_currentCellTemporarilyReset && m_currentSlot == -1 && currentColumn != -1 && currentItem) {
        const int currentRowIndex = m_dataConnection.IndexOf(currentItem);
        if (currentRowIndex >= 0)
            SetCurrentCellCore(currentColumn, SlotFromRowIndex(currentRowIndex), false, false);
    }
}

void DataGrid::OnInsertingElement(int slotInserted, bool firstInGroup, bool isCollapsed, bool isRow)
{
    if (firstInGroup && m_currentSlot != -1 && slotInserted <= m_currentSlot) {
        m_currentCellTemporarilyReset = true;
        SetCurrentCellCore(-1, -1, true, true);
    }
    // A position opened inside a run of a table would carry the run's value; the new slot starts without any
    // (its group support marks a header or a collapsed slot itself).
    m_rowGroupHeadersTable.InsertIndex(slotInserted);
    m_rowGroupHeadersTable.RemoveValue(slotInserted);
    m_selectedItems.InsertIndex(slotInserted);
    if (isRow) {
        const int rowIndex = RowIndexFromSlot(slotInserted);
        m_rowDetailsVisibilityTable.InsertIndex(rowIndex);
        m_rowDetailsVisibilityTable.RemoveValue(rowIndex);
    }
    if (isCollapsed) {
        m_collapsedSlotsTable.InsertIndexAndValue(slotInserted, Visibility::Collapsed);
    } else {
        m_collapsedSlotsTable.InsertIndex(slotInserted);
        m_collapsedSlotsTable.RemoveValue(slotInserted);
    }
    if (isRow && RowIndexFromSlot(slotInserted) <= m_selectedIndex)
        SetSelectedIndexNoCallback(m_selectedIndex + 1);
    // The anchor of range selections stays on its row.
    if (m_selectionAnchorSlot >= slotInserted)
        ++m_selectionAnchorSlot;
}

void DataGrid::OnInsertedElement_Phase1(int slot, const std::shared_ptr<DataGridElement>& element, bool isCollapsed,
                                        bool isRow)
{
    CorrectSlotsAfterInsertion(slot, isCollapsed, isRow);
    if (!element) {
        if (slot <= m_displayData.FirstScrollingSlot || (isCollapsed && slot <= m_displayData.LastScrollingSlot))
            m_displayData.CorrectSlotsAfterInsertion(slot, nullptr, isCollapsed);
    } else if (SlotIsDisplayed(slot)) {
        InsertDisplayedElement(slot, element, true, true);
    }
}

void DataGrid::OnAddedElement_Phase2(int slot, bool updateVerticalScrollBarOnly)
{
    if (slot < m_displayData.FirstScrollingSlot - 1) {
        const double height = m_rowGroupHeadersTable.Contains(slot) ? m_rowGroupHeaderHeightEstimate
                                                                     : m_rowHeightEstimate;
        SetVerticalOffset(m_verticalOffset + height);
    }
    if (updateVerticalScrollBarOnly)
        UpdateVerticalScrollBar();
    else
        ComputeScrollBarsLayout();
}

void DataGrid::CorrectSlotsAfterInsertion(int slotInserted, bool isCollapsed, bool isRow)
{
    const auto correct = [isRow](DataGridRow& row) {
        row.SetSlot(row.Slot() + 1);
        if (isRow)
            row.SetIndex(row.Index() + 1);
    };
    for (const auto& row : m_loadedRows) {
        if (!IsSlotVisible(row->Slot()) && row->Slot() >= slotInserted)
            correct(*row);
    }
    if (m_focusedRow && m_focusedRow != m_editingRow && !IsSlotVisible(m_focusedRow->Slot())
        && !(isCollapsed && m_focusedRow->Slot() == slotInserted) && m_focusedRow->Slot() >= slotInserted) {
        correct(*m_focusedRow);
        m_focusedRow->EnsureBackground();
        m_focusedRow->EnsureForeground();
    }
    for (const auto& row : m_displayData.GetScrollingRows()) {
        if (row->Slot() >= slotInserted) {
            correct(*row);
            row->EnsureBackground();
            row->EnsureForeground();
        }
    }
    for (const auto& element : m_displayData.GetScrollingElements()) {
        if (!element->IsRow() && element->Slot() >= slotInserted)
            element->SetSlot(element->Slot() + 1);
    }
    CorrectEditingRow();
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        // A header inserted at the slot already stands where it belongs.
        if (range.UpperIndex < slotInserted || !range.Value || (!isRow && range.LowerIndex == slotInserted))
            continue;
        // A header that moves takes its last slot along, also an empty group's (whose last slot is its own).
        if (range.Value->Slot >= slotInserted) {
            ++range.Value->Slot;
            ++range.Value->LastSubItemSlot;
        } else if (range.Value->LastSubItemSlot > slotInserted) {
            ++range.Value->LastSubItemSlot;
        }
    }
    if (m_lastEstimatedSlot >= slotInserted)
        ++m_lastEstimatedSlot;
}

void DataGrid::CorrectEditingRow()
{
    if (!m_editingRow)
        return;
    const int index = m_dataConnection.IndexOf(m_editingRow->DataContext());
    m_editingRow->SetIndex(index);
    m_editingRow->SetSlot(SlotFromRowIndex(index));
    if (index > 0) {
        m_editingRow->EnsureBackground();
        m_editingRow->EnsureForeground();
    }
}

void DataGrid::RemoveElementAt(int slot, const DataItem& item, bool isRow)
{
    // A removed selected row or current cell is announced once the removal is complete.
    SuppressScope scope(*this, true, true);
    OnRemovingElement(slot);
    CorrectSlotsAfterDeletion(slot, isRow);
    OnRemovedElement(slot, item, isRow);
    if (m_currentCellTemporarilyReset && m_editingColumnIndex != -1 && m_previousCurrentItem && m_editingRow
        && m_editingRow->Slot() != -1) {
        ProcessSelectionAndCurrency(m_editingColumnIndex, m_previousCurrentItem, m_editingRow->Slot(),
                                    DataGridSelectionAction::NoSelectionChange, false);
    }
}

void DataGrid::OnRemovingElement(int slotDeleted)
{
    m_currentCellTemporarilyReset = false;
    if (m_currentSlot != -1 && slotDeleted <= m_currentSlot) {
        m_desiredCurrentColumnIndex = m_currentColumnIndex;
        if (slotDeleted == m_currentSlot) {
            SetCurrentCellCore(-1, -1, false, false);
        } else {
            m_currentCellTemporarilyReset = true;
            SetCurrentCellCore(-1, -1, true, true);
        }
    }
}

void DataGrid::CorrectSlotsAfterDeletion(int slotDeleted, bool wasRow)
{
    const auto correct = [wasRow](DataGridRow& row) {
        row.SetSlot(row.Slot() - 1);
        if (wasRow)
            row.SetIndex(row.Index() - 1);
    };
    for (std::size_t i = 0; i < m_loadedRows.size();) {
        DataGridRow& row = *m_loadedRows[i];
        if (!IsSlotVisible(row.Slot())) {
            if (row.Slot() > slotDeleted) {
                correct(row);
            } else if (row.Slot() == slotDeleted) {
                m_loadedRows.erase(m_loadedRows.begin() + std::ptrdiff_t(i));
                continue;
            }
        }
        ++i;
    }
    CorrectEditingRow();
    if (m_focusedRow && m_focusedRow != m_editingRow && !IsSlotVisible(m_focusedRow->Slot())
        && m_focusedRow->Slot() > slotDeleted) {
        correct(*m_focusedRow);
        m_focusedRow->EnsureBackground();
        m_focusedRow->EnsureForeground();
    }
    for (const auto& row : m_displayData.GetScrollingRows()) {
        if (row->Slot() > slotDeleted) {
            correct(*row);
            row->EnsureBackground();
            row->EnsureForeground();
        }
    }
    for (const auto& element : m_displayData.GetScrollingElements()) {
        if (!element->IsRow() && element->Slot() > slotDeleted)
            element->SetSlot(element->Slot() - 1);
    }
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (!range.Value)
            continue;
        if (range.Value->Slot > slotDeleted)
            --range.Value->Slot;
        if (range.Value->LastSubItemSlot >= slotDeleted)
            --range.Value->LastSubItemSlot;
    }
    if (m_lastEstimatedSlot >= slotDeleted)
        --m_lastEstimatedSlot;
}

void DataGrid::OnRemovedElement(int slotDeleted, const DataItem& itemDeleted, bool isRow)
{
    const int rowIndex = isRow ? RowIndexFromSlot(slotDeleted) : -1;
    const int lastBefore = m_displayData.LastScrollingSlot;
    --m_slotCount;
    const bool wasCollapsed = m_collapsedSlotsTable.Contains(slotDeleted);
    if (!wasCollapsed)
        --m_visibleSlotCount;
    if (m_focusedRow && m_focusedRow->DataContext() == itemDeleted)
        ResetFocusedRow();

    std::shared_ptr<DataGridElement> removed;
    double removedHeight = 0;
    if (slotDeleted > m_displayData.LastScrollingSlot) {
        UpdateTablesForRemoval(slotDeleted, itemDeleted);
    } else if (slotDeleted < m_displayData.FirstScrollingSlot || wasCollapsed) {
        UpdateTablesForRemoval(slotDeleted, itemDeleted);
        m_displayData.CorrectSlotsAfterDeletion(slotDeleted, wasCollapsed);
    } else {
        removed = m_displayData.GetDisplayedElement(slotDeleted);
        removedHeight = removed ? (removed->DesiredHeight() > 0 ? removed->DesiredHeight() : MeasureElement(*removed))
                                : 0;
        UpdateTablesForRemoval(slotDeleted, itemDeleted);
        if (removed)
            RemoveDisplayedElement(removed, slotDeleted, true, true);
    }
    if (isRow && rowIndex < m_selectedIndex)
        SetSelectedIndexNoCallback(m_selectedIndex - 1);
    // The anchor stays on its row, or on the row that took the place of a removed one.
    if (m_selectionAnchorSlot > slotDeleted || m_selectionAnchorSlot >= m_slotCount)
        m_selectionAnchorSlot = std::max(-1, std::min(m_selectionAnchorSlot - 1, m_slotCount - 1));
    if (wasCollapsed)
        return;
    if (slotDeleted >= lastBefore && !removed) {
        UpdateVerticalScrollBar();
        return;
    }
    double shrink = 0;
    if (!removed) {
        shrink = isRow ? m_rowHeightEstimate : m_rowGroupHeaderHeightEstimate;
    } else {
        m_availableDisplayHeight += removedHeight;
        if (m_verticalOffset > m_verticalBarMaximum - removedHeight)
            shrink = removedHeight;
    }
    if (shrink > 0) {
        SetVerticalOffset(std::max(0.0, m_verticalOffset - shrink));
        if (m_firstElementHiddenHeight > m_verticalOffset)
            m_firstElementHiddenHeight = m_verticalOffset;
    }
    ComputeScrollBarsLayout();
}

void DataGrid::UpdateTablesForRemoval(int slotDeleted, const DataItem& itemDeleted)
{
    if (m_rowGroupHeadersTable.Contains(slotDeleted)) {
        m_rowGroupHeadersTable.RemoveIndex(slotDeleted);
        m_collapsedSlotsTable.RemoveIndex(slotDeleted);
        m_selectedItems.Delete(slotDeleted, nullptr);
        return;
    }
    if (m_selectedItems.ContainsSlot(slotDeleted))
        m_selectionChanged = true;
    const int rowIndex = RowIndexFromSlot(slotDeleted);
    m_selectedItems.Delete(slotDeleted, itemDeleted);
    m_rowDetailsVisibilityTable.RemoveIndex(rowIndex);
    m_rowGroupHeadersTable.RemoveIndex(slotDeleted);
    m_collapsedSlotsTable.RemoveIndex(slotDeleted);
}

} // namespace vanrik
