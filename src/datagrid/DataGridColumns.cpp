// Columns: their widths, star and automatic sizing, and the grid's answer to columns inserted,
// removed, moved, hidden or restyled.

#include "datagrid/DataGridInternal.h"

#include "datagrid/DataGridBoundColumn.h"
#include "datagrid/DataGridCell.h"
#include "datagrid/DataGridError.h"
#include "datagrid/DoubleUtil.h"
#include "datagrid/Extensions.h"

#include <QtGlobal>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {
constexpr double kMinimumStarColumnWidth = 0.001;
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Column widths

bool DataGrid::UsesStarSizing() const
{
    if (m_columns.VisibleStarColumnCount() == 0)
        return false;
    return !m_rowsPresenterAvailableSize || std::isfinite(m_rowsPresenterAvailableSize->width());
}

void DataGrid::SetAutoSizingColumns(bool value)
{
    if (m_autoSizingColumns && !value) {
        const double adjustment = CellsWidth() - m_columns.VisibleEdgedColumnsWidth();
        AdjustColumnWidths(0, adjustment, false);
        for (DataGridColumn* column : m_columns.GetVisibleColumns())
            column->SetIsInitialDesiredWidthDetermined(true);
        m_columns.EnsureVisibleEdgedColumnsWidth();
        ComputeScrollBarsLayout();
        InvalidateMeasure();
    }
    m_autoSizingColumns = value;
}

void DataGrid::SetRowsPresenterAvailableSize(const std::optional<QSizeF>& size)
{
    const std::optional<QSizeF> old = m_rowsPresenterAvailableSize;
    if (old && size && size->width() > old->width()) {
        const double overhang = std::max(0.0, m_horizontalOffset + size->width() - m_columns.VisibleEdgedColumnsWidth());
        m_pendingHorizontalCorrection = std::min(m_horizontalOffset, overhang);
    } else {
        m_pendingHorizontalCorrection = 0;
    }
    m_rowsPresenterAvailableSize = size;
    if (old && size && size->height() > old->height())
        LoadMoreDataFromIncrementalItemsSource(EdgedRowsHeightCalculated());
}

double DataGrid::AdjustColumnWidths(int displayIndex, double amount, bool userInitiated)
{
    if (DoubleUtil::IsZero(amount))
        return amount;
    return amount < 0 ? DecreaseColumnWidths(displayIndex, amount, userInitiated)
                      : IncreaseColumnWidths(displayIndex, amount, userInitiated);
}

double DataGrid::IncreaseColumnWidths(int displayIndex, double amount, bool userInitiated)
{
    amount = IncreaseNonStarColumnWidths(
        displayIndex, [](DataGridColumn& c) { return c.Width().DesiredValue(); }, amount, false, false);
    amount = AdjustStarColumnWidths(displayIndex, amount, userInitiated);
    amount = IncreaseNonStarColumnWidths(
        displayIndex, [](DataGridColumn& c) { return c.ActualMaxWidth(); }, amount, true, false);
    amount = IncreaseNonStarColumnWidths(
        displayIndex, [](DataGridColumn& c) { return c.ActualMaxWidth(); }, amount, true, true);
    return amount;
}

double DataGrid::DecreaseColumnWidths(int displayIndex, double amount, bool userInitiated)
{
    amount = DecreaseNonStarColumnWidths(
        displayIndex, [](DataGridColumn& c) { return c.Width().DesiredValue(); }, amount, false, false);
    amount = AdjustStarColumnWidths(displayIndex, amount, userInitiated);
    amount = DecreaseNonStarColumnWidths(
        displayIndex, [](DataGridColumn& c) { return c.ActualMinWidth(); }, amount, true, false);
    amount = DecreaseNonStarColumnWidths(
        displayIndex, [](DataGridColumn& c) { return c.ActualMinWidth(); }, amount, true, true);
    return amount;
}

double DataGrid::IncreaseNonStarColumnWidths(int displayIndex,
                                             const std::function<double(DataGridColumn&)>& targetWidth,
                                             double amount, bool reverse, bool affectNewColumns)
{
    if (DoubleUtil::LessThanOrClose(amount, 0))
        return amount;
    const auto filter = [displayIndex, affectNewColumns](const DataGridColumn& c) {
        return c.IsVisible() && !c.Width().IsStar() && c.DisplayIndex() >= displayIndex && c.ActualCanUserResize()
            && (affectNewColumns || c.IsInitialDesiredWidthDetermined());
    };
    for (DataGridColumn* column :
         reverse ? m_columns.GetDisplayedColumnsReverse(filter) : m_columns.GetDisplayedColumns(filter)) {
        amount = IncreaseNonStarColumnWidth(*column, std::min(column->ActualMaxWidth(), targetWidth(*column)), amount);
        if (DoubleUtil::IsZero(amount))
            break;
    }
    return amount;
}

double DataGrid::DecreaseNonStarColumnWidths(int displayIndex,
                                             const std::function<double(DataGridColumn&)>& targetWidth,
                                             double amount, bool reverse, bool affectNewColumns)
{
    if (DoubleUtil::GreaterThanOrClose(amount, 0))
        return amount;
    const auto filter = [displayIndex, affectNewColumns](const DataGridColumn& c) {
        return c.IsVisible() && !c.Width().IsStar() && c.DisplayIndex() >= displayIndex && c.ActualCanUserResize()
            && (affectNewColumns || c.IsInitialDesiredWidthDetermined());
    };
    for (DataGridColumn* column :
         reverse ? m_columns.GetDisplayedColumnsReverse(filter) : m_columns.GetDisplayedColumns(filter)) {
        amount = DecreaseNonStarColumnWidth(*column, std::max(column->ActualMinWidth(), targetWidth(*column)), amount);
        if (DoubleUtil::IsZero(amount))
            break;
    }
    return amount;
}

double DataGrid::IncreaseNonStarColumnWidth(DataGridColumn& column, double targetWidth, double amount)
{
    const double display = column.Width().DisplayValue();
    if (targetWidth <= display)
        return amount;
    const double change = std::min({column.ActualMaxWidth() - display, targetWidth - display, amount});
    column.SetWidthDisplayValue(display + change);
    return amount - change;
}

double DataGrid::DecreaseNonStarColumnWidth(DataGridColumn& column, double targetWidth, double amount)
{
    const double display = column.Width().DisplayValue();
    if (DoubleUtil::GreaterThanOrClose(targetWidth, display))
        return amount;
    const double change = std::max({column.ActualMinWidth() - display, targetWidth - display, amount});
    column.SetWidthDisplayValue(display + change);
    return amount - change;
}

double DataGrid::AdjustStarColumnWidths(int displayIndex, double adjustment, bool userInitiated)
{
    if (DoubleUtil::IsZero(adjustment))
        return adjustment;
    const bool increase = adjustment > 0;
    double totalStarValues = 0;
    double totalStarColumnsWidth = 0;
    double limitedWidth = 0;
    bool starColumnsExistLeft = false;
    std::vector<DataGridColumn*> starColumns;
    for (DataGridColumn* column : m_columns.GetDisplayedColumns([userInitiated](const DataGridColumn& c) {
             return c.Width().IsStar() && c.IsVisible() && (c.ActualCanUserResize() || !userInitiated);
         })) {
        if (column->DisplayIndex() < displayIndex) {
            starColumnsExistLeft = true;
            continue;
        }
        starColumns.push_back(column);
        totalStarValues += column->Width().Value();
        totalStarColumnsWidth += column->Width().DisplayValue();
        limitedWidth += increase ? column->ActualMaxWidth() : column->ActualMinWidth();
    }
    const double change = increase ? std::min(adjustment, limitedWidth - totalStarColumnsWidth)
                                   : std::max(adjustment, limitedWidth - totalStarColumnsWidth);
    for (DataGridColumn* column : starColumns)
        column->SetWidthDesiredValue((totalStarColumnsWidth + change) * column->Width().Value() / totalStarValues);
    double remaining = AdjustStarColumnWidths(displayIndex, adjustment, userInitiated,
                                              [](DataGridColumn& c) { return c.Width().DesiredValue(); });
    remaining = AdjustStarColumnWidths(displayIndex, remaining, userInitiated, [increase](DataGridColumn& c) {
        return increase ? c.ActualMaxWidth() : c.ActualMinWidth();
    });
    if (starColumnsExistLeft && totalStarColumnsWidth > 0) {
        const double ratio = (totalStarColumnsWidth + adjustment - remaining) / totalStarColumnsWidth;
        for (DataGridColumn* column : starColumns)
            column->SetWidthStarValue(std::min(std::numeric_limits<double>::max(), ratio * column->Width().Value()));
    }
    return remaining;
}

double DataGrid::AdjustStarColumnWidths(int displayIndex, double remainingAdjustment, bool userInitiated,
                                        const std::function<double(DataGridColumn&)>& targetWidth)
{
    if (DoubleUtil::IsZero(remainingAdjustment))
        return remainingAdjustment;
    const bool increase = remainingAdjustment > 0;
    // Columns that reach their target first are served first, so the rest stays proportional for the others.
    std::vector<std::pair<DataGridColumn*, double>> ordered;
    double totalStarValues = 0;
    for (DataGridColumn* column :
         m_columns.GetDisplayedColumns([displayIndex, userInitiated](const DataGridColumn& c) {
             return c.Width().IsStar() && c.DisplayIndex() >= displayIndex && c.IsVisible() && c.Width().Value() > 0
                 && (c.ActualCanUserResize() || !userInitiated);
         })) {
        const double target = std::min(column->ActualMaxWidth(), std::max(targetWidth(*column), column->ActualMinWidth()));
        const double distance = target - column->Width().DisplayValue();
        const double factor = (increase ? std::max(0.0, distance) : std::min(0.0, distance)) / column->Width().Value();
        auto it = ordered.begin();
        while (it != ordered.end() && (increase ? it->second < factor : it->second > factor))
            ++it;
        ordered.insert(it, {column, factor});
        totalStarValues += column->Width().Value();
    }
    for (const auto& [column, factor] : ordered) {
        const double starValue = column->Width().Value();
        const double targetChange = factor * starValue;
        const double available = starValue * remainingAdjustment / totalStarValues;
        const double change = increase ? std::min(targetChange, available) : std::max(targetChange, available);
        remainingAdjustment -= change;
        totalStarValues -= starValue;
        column->SetWidthDisplayValue(std::max(kMinimumStarColumnWidth, change + column->Width().DisplayValue()));
    }
    return remainingAdjustment;
}

void DataGrid::AutoSizeColumn(DataGridColumn& column, double desiredWidth)
{
    const DataGridLength width = column.Width();
    if (UsesStarSizing() && !column.IsInitialDesiredWidthDetermined())
        m_autoSizingColumns = true;
    if (desiredWidth > width.DesiredValue() || std::isnan(width.DesiredValue())) {
        if (UsesStarSizing() && column.IsInitialDesiredWidthDetermined()) {
            column.Resize(width.Value(), width.UnitType(), desiredWidth, desiredWidth, false);
        } else {
            column.SetWidthInternalNoCallback(DataGridLength(width.Value(), width.UnitType(), desiredWidth, desiredWidth));
            if (column.IsVisible())
                EnsureHorizontalLayout();
        }
    }
}

void DataGrid::OnColumnMaxWidthChanged(DataGridColumn& column, double oldValue)
{
    if (!column.IsVisible() || oldValue == column.ActualMaxWidth())
        return;
    const DataGridLength width = column.Width();
    if (width.DisplayValue() > column.ActualMaxWidth()) {
        AdjustColumnWidths(column.DisplayIndex() + 1, width.DisplayValue() - column.ActualMaxWidth(), false);
        column.SetWidthDisplayValue(column.ActualMaxWidth());
    } else if (width.DisplayValue() == oldValue && width.DesiredValue() > width.DisplayValue()) {
        column.Resize(width.Value(), width.UnitType(), width.DesiredValue(), width.DesiredValue(), false);
    }
    EnsureHorizontalLayout();
}

void DataGrid::OnColumnMinWidthChanged(DataGridColumn& column, double oldValue)
{
    if (!column.IsVisible() || oldValue == column.ActualMinWidth())
        return;
    const DataGridLength width = column.Width();
    if (width.DisplayValue() < column.ActualMinWidth()) {
        AdjustColumnWidths(column.DisplayIndex() + 1, width.DisplayValue() - column.ActualMinWidth(), false);
        column.SetWidthDisplayValue(column.ActualMinWidth());
    } else if (width.DisplayValue() == oldValue && width.DesiredValue() < width.DisplayValue()) {
        column.Resize(width.Value(), width.UnitType(), width.DesiredValue(), width.DesiredValue(), false);
    }
    EnsureHorizontalLayout();
}

void DataGrid::OnFillerColumnWidthNeeded(double finalWidth)
{
    const double rest = finalWidth - m_columns.VisibleEdgedColumnsWidth();
    m_columns.FillerColumn().SetFillerWidth(rest > 0.0001 ? rest : 0);
}

void DataGrid::EnsureHorizontalLayout()
{
    m_columns.EnsureVisibleEdgedColumnsWidth();
    ForEachRealisedRow([](DataGridRow& row) { row.InvalidateHorizontalArrange(); });
    InvalidateMeasure();
}

QSizeF DataGrid::MeasureColumnHeader(DataGridColumnHeader& header, double availableWidth)
{
    return m_host ? m_host->MeasureColumnHeader(header, availableWidth) : QSizeF();
}

QSizeF DataGrid::MeasureCell(DataGridColumn& column, DataGridRow& row, double availableWidth)
{
    return m_host ? m_host->MeasureCell(column, row, availableWidth) : QSizeF();
}

// ---------------------------------------------------------------------------------------------------------------
// Column changes

int DataGrid::FrozenColumnCountWithFiller() const
{
    const bool spacer = m_columns.RowGroupSpacerColumn().IsRepresented();
    return m_frozenColumnCount + (spacer && (m_areRowGroupHeadersFrozen || m_frozenColumnCount > 0) ? 1 : 0);
}

DataGridCellCoordinates DataGrid::OnInsertingColumn(int columnIndexInserted, DataGridColumn& insertColumn)
{
    if (insertColumn.OwningGrid() && &insertColumn != &m_columns.RowGroupSpacerColumn())
        throw DataGridError::ColumnCannotBeReassignedToDifferentDataGrid();
    if (m_currentColumnIndex == -1)
        return {};
    const DataGridCellCoordinates result{
        m_currentColumnIndex >= columnIndexInserted ? m_currentColumnIndex + 1 : m_currentColumnIndex, m_currentSlot};
    m_currentCellTemporarilyReset = true;
    m_currentColumnIndex = -1;
    m_currentSlot = -1;
    return result;
}

void DataGrid::OnInsertedColumn_PreNotification(DataGridColumn& insertedColumn)
{
    CorrectColumnIndexesAfterInsertion(insertedColumn, 1);
    CorrectColumnDisplayIndexesAfterInsertion(insertedColumn);
    insertedColumn.HeaderCell()->SetVisibility(insertedColumn.ColumnVisibility());
    if (m_slotCount > 0) {
        for (const auto& row : GetAllRows()) {
            if (row->Cells().Count() < m_columns.InternalCount())
                AddNewCellPrivate(*row, insertedColumn);
        }
    }
    if (insertedColumn.IsVisible())
        EnsureHorizontalLayout();
}

void DataGrid::OnInsertedColumn_PostNotification(DataGridCellCoordinates newCurrentCell, int newDisplayIndex)
{
    if (newCurrentCell.ColumnIndex != -1) {
        m_currentCellTemporarilyReset = false;
        const auto action = m_columns.VisibleColumnCount() == 1 ? DataGridSelectionAction::SelectOnlyCurrent
                                                                 : DataGridSelectionAction::NoSelectionChange;
        UpdateSelectionAndCurrency(newCurrentCell.ColumnIndex, newCurrentCell.Slot, action, false);
    }
    if (newDisplayIndex < FrozenColumnCountWithFiller())
        CorrectColumnFrozenStates();
}

DataGridCellCoordinates DataGrid::OnRemovingColumn(DataGridColumn& removedColumn)
{
    m_currentCellTemporarilyReset = false;
    DataGridCellCoordinates result;
    if (m_currentColumnIndex != -1) {
        const int removedIndex = removedColumn.Index();
        if (m_currentColumnIndex == removedIndex) {
            DataGridColumn* next = m_columns.GetNextVisibleColumn(&removedColumn);
            if (!next)
                next = m_columns.GetPreviousVisibleNonFillerColumn(&removedColumn);
            if (next)
                result.ColumnIndex = next->Index() > removedIndex ? next->Index() - 1 : next->Index();
        } else {
            result.ColumnIndex = m_currentColumnIndex > removedIndex ? m_currentColumnIndex - 1 : m_currentColumnIndex;
        }
        result.Slot = result.ColumnIndex == -1 ? -1 : m_currentSlot;
        if (m_currentColumnIndex == removedIndex) {
            if (!EndCellEdit(DataGridEditAction::Commit, true, m_host && m_host->HasFocusWithin(), true)
                || !EndRowEdit(DataGridEditAction::Commit, false, true))
                CancelEditWithoutEvents();
        } else {
            m_currentCellTemporarilyReset = true;
        }
        SetCurrentCellCore(-1, -1);
    }
    if (m_columns.InternalCount() == 1)
        ClearRows(false);
    if (removedColumn.IsVisible() && !removedColumn.IsFrozen() && m_displayData.FirstDisplayedScrollingCol >= 0) {
        if (m_displayData.FirstDisplayedScrollingCol == removedColumn.Index()) {
            m_horizontalOffset -= m_firstColumnHiddenWidth;
            m_firstColumnHiddenWidth = 0;
        } else if (m_columns.DisplayInOrder(removedColumn.Index(), m_displayData.FirstDisplayedScrollingCol)) {
            m_horizontalOffset -= removedColumn.ActualWidth();
        }
        if (m_horizontalBarVisible)
            m_horizontalBarValue = m_horizontalOffset;
    }
    return result;
}

void DataGrid::OnRemovedColumn_PreNotification(DataGridColumn& removedColumn)
{
    CorrectColumnIndexesAfterDeletion(removedColumn);
    CorrectColumnDisplayIndexesAfterDeletion(removedColumn);
    if (removedColumn.IsFrozen()) {
        removedColumn.SetIsFrozen(false);
        CorrectColumnFrozenStates();
    }
    UpdateDisplayedColumns();
    for (const auto& row : GetAllRows()) {
        if (row->Cells().Count() > m_columns.InternalCount())
            row->Cells().RemoveAt(removedColumn.Index());
        row->InvalidateHorizontalArrange();
    }
}

void DataGrid::OnRemovedColumn_PostNotification(DataGridCellCoordinates newCurrentCell)
{
    if (newCurrentCell.ColumnIndex != -1) {
        m_currentCellTemporarilyReset = false;
        SetCurrentCellCore(newCurrentCell.ColumnIndex, newCurrentCell.Slot);
    }
}

void DataGrid::OnClearingColumns()
{
    ClearRows(false);
    m_columns.FillerColumn().SetIsRepresented(false);
    m_firstColumnHiddenWidth = 0;
    m_horizontalOffset = 0;
    if (m_horizontalBarVisible)
        m_horizontalBarValue = 0;
}

void DataGrid::OnColumnCollectionChanged()
{
    if (m_currentColumnIndex == -1 && m_columns.InternalCount() > 0 && m_slotCount > 0)
        MakeFirstDisplayedCellCurrentCell();
    m_lastEstimatedSlot = -1;
    InvalidateMeasure();
}

void DataGrid::CorrectColumnIndexesAfterInsertion(DataGridColumn& insertedColumn, int insertionCount)
{
    for (int i = insertedColumn.Index() + insertionCount; i < m_columns.InternalCount(); ++i)
        m_columns.at(i)->SetIndex(i);
}

void DataGrid::CorrectColumnIndexesAfterDeletion(DataGridColumn& deletedColumn)
{
    for (int i = deletedColumn.Index(); i < m_columns.InternalCount(); ++i)
        m_columns.at(i)->SetIndex(i);
}

void DataGrid::CorrectColumnDisplayIndexesAfterInsertion(DataGridColumn& insertedColumn)
{
    if (insertedColumn.DisplayIndexWithSpacer() == -1
        || insertedColumn.DisplayIndexWithSpacer() >= m_columns.InternalCount())
        insertedColumn.SetDisplayIndexWithSpacer(insertedColumn.Index());
    struct Clear
    {
        DataGrid& grid;
        ~Clear() noexcept(false)
        {
            grid.m_inDisplayIndexAdjustments = false;
            grid.FlushDisplayIndexChanged(false);
        }
    } clear{*this};
    m_inDisplayIndexAdjustments = true;
    std::vector<int>& map = m_columns.DisplayIndexMap();
    for (int i = 0; i < int(map.size()); ++i) {
        if (map[std::size_t(i)] >= insertedColumn.Index())
            ++map[std::size_t(i)];
        if (i >= insertedColumn.DisplayIndexWithSpacer()) {
            DataGridColumn* column = m_columns.GetColumnAtDisplayIndex(i);
            column->SetDisplayIndexWithSpacer(column->DisplayIndexWithSpacer() + 1);
            column->SetDisplayIndexHasChanged(true);
        }
    }
    map.insert(map.begin() + insertedColumn.DisplayIndexWithSpacer(), insertedColumn.Index());
    FlushDisplayIndexChanged(true);
}

void DataGrid::CorrectColumnDisplayIndexesAfterDeletion(DataGridColumn& deletedColumn)
{
    struct Clear
    {
        DataGrid& grid;
        ~Clear() noexcept(false)
        {
            grid.m_inDisplayIndexAdjustments = false;
            grid.FlushDisplayIndexChanged(false);
        }
    } clear{*this};
    m_inDisplayIndexAdjustments = true;
    std::vector<int>& map = m_columns.DisplayIndexMap();
    map.erase(map.begin() + deletedColumn.DisplayIndexWithSpacer());
    for (int i = 0; i < int(map.size()); ++i) {
        if (map[std::size_t(i)] > deletedColumn.Index())
            --map[std::size_t(i)];
        if (i >= deletedColumn.DisplayIndexWithSpacer()) {
            DataGridColumn* column = m_columns.GetColumnAtDisplayIndex(i);
            column->SetDisplayIndexWithSpacer(column->DisplayIndexWithSpacer() - 1);
            column->SetDisplayIndexHasChanged(true);
        }
    }
    FlushDisplayIndexChanged(true);
}

void DataGrid::FlushDisplayIndexChanged(bool raiseEvent)
{
    for (int i = 0; i < m_columns.InternalCount(); ++i) {
        DataGridColumn* column = m_columns.at(i);
        if (column->DisplayIndexHasChanged()) {
            column->SetDisplayIndexHasChanged(false);
            if (raiseEvent)
                OnColumnDisplayIndexChanged(column);
        }
    }
}

void DataGrid::OnColumnDisplayIndexChanging(DataGridColumn& targetColumn, int newDisplayIndex)
{
    if (m_inDisplayIndexAdjustments)
        throw DataGridError::CannotChangeColumnCollectionWhileAdjustingDisplayIndexes();
    m_inDisplayIndexAdjustments = true;
    struct Clear
    {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_inDisplayIndexAdjustments};
    const bool trackChange = &targetColumn != &m_columns.RowGroupSpacerColumn();
    const int oldDisplayIndex = targetColumn.DisplayIndexWithSpacer();
    if (newDisplayIndex < oldDisplayIndex) {
        for (int i = newDisplayIndex; i < oldDisplayIndex; ++i) {
            DataGridColumn* column = m_columns.GetColumnAtDisplayIndex(i);
            column->SetDisplayIndexWithSpacer(column->DisplayIndexWithSpacer() + 1);
            if (trackChange)
                column->SetDisplayIndexHasChanged(true);
        }
    } else if (newDisplayIndex > oldDisplayIndex) {
        for (int i = newDisplayIndex; i > oldDisplayIndex; --i) {
            DataGridColumn* column = m_columns.GetColumnAtDisplayIndex(i);
            column->SetDisplayIndexWithSpacer(column->DisplayIndexWithSpacer() - 1);
            if (trackChange)
                column->SetDisplayIndexHasChanged(true);
        }
    }
    std::vector<int>& map = m_columns.DisplayIndexMap();
    if (oldDisplayIndex != -1)
        map.erase(std::find(map.begin(), map.end(), targetColumn.Index()));
    map.insert(map.begin() + newDisplayIndex, targetColumn.Index());
}

void DataGrid::OnColumnDisplayIndexChanged(DataGridColumn* column)
{
    if (!column)
        throw ArgumentNullError(QStringLiteral("column"));
    if (column == &m_columns.RowGroupSpacerColumn())
        return;
    ColumnDisplayIndexChanged.emit(DataGridColumnEventArgs{column});
}

void DataGrid::OnColumnDisplayIndexChanged_PostNotification()
{
    FlushDisplayIndexChanged(true);
    UpdateDisplayedColumns();
    CorrectColumnFrozenStates();
    EnsureHorizontalLayout();
}

void DataGrid::CorrectColumnFrozenStates()
{
    const int frozenCount = FrozenColumnCountWithFiller();
    double oldFrozenWidth = 0;
    double newFrozenWidth = 0;
    int index = 0;
    for (DataGridColumn* column : m_columns.GetDisplayedColumns()) {
        if (column->IsFrozen())
            oldFrozenWidth += column->ActualWidth();
        column->SetIsFrozen(index < frozenCount);
        if (column->IsFrozen())
            newFrozenWidth += column->ActualWidth();
        ++index;
    }
    if (m_horizontalOffset > std::max(0.0, newFrozenWidth - oldFrozenWidth)) {
        UpdateHorizontalOffset(m_horizontalOffset - newFrozenWidth + oldFrozenWidth);
    } else if (m_horizontalOffset != 0) {
        m_horizontalOffset = 0;
        InvalidateMeasure();
    }
}

void DataGrid::OnColumnVisibleStateChanging(DataGridColumn& targetColumn)
{
    if (targetColumn.IsVisible() && m_currentColumnIndex == targetColumn.Index()) {
        DataGridColumn* next = m_columns.GetNextVisibleColumn(&targetColumn);
        if (!next)
            next = m_columns.GetPreviousVisibleNonFillerColumn(&targetColumn);
        if (next)
            SetCurrentCellCore(next->Index(), m_currentSlot);
        else
            SetCurrentCellCore(-1, -1);
    }
}

void DataGrid::OnColumnVisibleStateChanged(DataGridColumn& updatedColumn)
{
    CorrectColumnFrozenStates();
    UpdateDisplayedColumns();
    EnsureHorizontalLayout();
    if (updatedColumn.IsVisible() && m_columns.VisibleColumnCount() == 1 && m_currentColumnIndex == -1) {
        if (m_selectedIndex == -1)
            MakeFirstDisplayedCellCurrentCell();
        else
            UpdateSelectionAndCurrency(updatedColumn.Index(), SlotFromRowIndex(m_selectedIndex),
                                       DataGridSelectionAction::SelectOnlyCurrent, false);
    }
    if (!updatedColumn.IsVisible()) {
        for (const auto& row : GetAllRows()) {
            if (DataGridCell* cell = row->Cells().at(updatedColumn.Index()))
                cell->SetVisibility(Visibility::Collapsed);
        }
    }
}

void DataGrid::OnColumnReadOnlyStateChanging(DataGridColumn& column, bool isReadOnly)
{
    // A column that becomes read-only while one of its cells is edited ends that edit first.
    if (isReadOnly && m_currentColumnIndex == column.Index()
        && !EndCellEdit(DataGridEditAction::Commit, true, m_hasFocusWithin, true))
        EndCellEdit(DataGridEditAction::Cancel, true, m_hasFocusWithin, false);
}

void DataGrid::OnColumnCellStyleChanged(DataGridColumn& column, const StylePtr& previousStyle)
{
    for (const auto& row : GetAllRows()) {
        if (DataGridCell* cell = row->Cells().at(column.Index()))
            cell->EnsureStyle(previousStyle);
    }
    m_lastEstimatedSlot = -1;
    InvalidateRowsMeasure();
}

void DataGrid::OnColumnElementStyleChanged(DataGridColumn& column)
{
    if (const auto* bound = dynamic_cast<const DataGridBoundColumn*>(&column)) {
        // Every row's display element takes the new style; an edited cell shows its editor.
        for (const auto& row : GetAllRows()) {
            DataGridCell* cell = row->Cells().at(column.Index());
            if (!cell || cell->IsEdited())
                continue;
            std::shared_ptr<const DataGridStyle> style = cell->ContentStyle();
            Extensions::SetStyleWithType(style, bound->ElementStyle());
            cell->SetContentStyle(style);
        }
    }
    m_lastEstimatedSlot = -1;
    InvalidateMeasure();
}

void DataGrid::ApplyElementStyle(DataGridColumn& column, DataGridCell& cell, bool isEditing)
{
    const auto* bound = dynamic_cast<const DataGridBoundColumn*>(&column);
    if (!bound)
        return;
    // A new element carries the column's style for it, or none.
    std::shared_ptr<const DataGridStyle> style;
    Extensions::SetStyleWithType(style, isEditing ? bound->EditingElementStyle() : bound->ElementStyle());
    cell.SetContentStyle(style);
}

void DataGrid::OnColumnBindingChanged(DataGridColumn& column)
{
    for (const auto& row : GetAllRows()) {
        if (DataGridCell* cell = row->Cells().at(column.Index())) {
            cell->SetContent(column.GenerateElement(*cell, row->DataContext()));
            ApplyElementStyle(column, *cell, false);
        }
    }
    InvalidateMeasure();
}

void DataGrid::RefreshColumnElements(DataGridColumn& column, const QString& propertyName)
{
    for (const auto& row : GetAllRows()) {
        if (DataGridCell* cell = row->Cells().at(column.Index()); cell && cell->Content())
            column.RefreshCellContent(cell->Content(), propertyName);
    }
    m_lastEstimatedSlot = -1;
    InvalidateMeasure();
}

void DataGrid::EnsureVerticalGridLines()
{
    if (int(m_headersVisibility) & int(DataGridHeadersVisibility::Column)) {
        double totalColumnsWidth = 0;
        const DataGridColumn* last = m_columns.LastVisibleColumn();
        for (int i = 0; i < m_columns.InternalCount(); ++i) {
            DataGridColumn* column = m_columns.at(i);
            totalColumnsWidth += column->ActualWidth();
            column->HeaderCell()->SetSeparatorVisibility(
                column == last && totalColumnsWidth >= CellsWidth() ? Visibility::Collapsed : Visibility::Visible);
        }
    }
    ForEachRealisedRow([](DataGridRow& row) { row.EnsureGridLines(); });
}

void DataGrid::AddNewCellPrivate(DataGridRow& row, DataGridColumn& column)
{
    auto cell = std::make_shared<DataGridCell>(&column);
    cell->SetVisibility(column.ColumnVisibility());
    cell->SetContent(column.GenerateElement(*cell, row.DataContext()));
    ApplyElementStyle(column, *cell, false);
    row.Cells().Insert(std::min(column.Index(), row.Cells().Count()), cell);
    cell->EnsureStyle(nullptr);
}

void DataGrid::CompleteCellsCollection(DataGridRow& row)
{
    for (int i = row.Cells().Count(); i < m_columns.InternalCount(); ++i)
        AddNewCellPrivate(row, *m_columns.at(i));
}

} // namespace vanrik
