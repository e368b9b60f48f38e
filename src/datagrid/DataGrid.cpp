#include "datagrid/DataGrid.h"

#include "datagrid/DataGridBoundColumn.h"
#include "datagrid/DataGridCell.h"

#include "datagrid/DataGridError.h"
#include "datagrid/DataGridTextColumn.h"
#include "datagrid/DoubleUtil.h"
#include "datagrid/Extensions.h"

#include <QtGlobal>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kMinimumColumnHeaderHeight = 4;
constexpr int kMaxHeadersThickness = 32768;
constexpr int kMinimumRowHeaderWidth = 4;
constexpr int kMaximumRowHeight = 65536;
constexpr double kMinimumStarColumnWidth = 0.001;

template <typename T>
bool sameValue(const T& a, const T& b)
{
    return a == b;
}
template <>
bool sameValue<double>(const double& a, const double& b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
template <>
bool sameValue<DataGridLength>(const DataGridLength& a, const DataGridLength& b)
{
    return a.UnitType() == b.UnitType() && sameValue(a.Value(), b.Value())
        && sameValue(a.DesiredValue(), b.DesiredValue()) && sameValue(a.DisplayValue(), b.DisplayValue());
}

int toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    return int(value);
}
} // namespace

// Raises both suppress counters for a scope and lowers them on every exit, flushing as they reach 0.
struct DataGrid::SuppressScope
{
    SuppressScope(DataGrid& grid, bool selection, bool currentCell)
        : grid(grid), selection(selection), currentCell(currentCell)
    {
        if (selection)
            grid.NoSelectionChangeCountIncrement();
        if (currentCell)
            grid.NoCurrentCellChangeCountIncrement();
    }
    ~SuppressScope() noexcept(false)
    {
        // The current-cell counter goes first so that the selection flush finds it at 0.
        if (currentCell)
            grid.NoCurrentCellChangeCountDecrement();
        if (selection)
            grid.NoSelectionChangeCountDecrement();
    }
    DataGrid& grid;
    bool selection;
    bool currentCell;
};

DataGrid::DataGrid(IDataGridHost* host)
    : RowGroupHeaderPropertyNameAlternative(qtTrId("DataGrid_DefaultRowGroupHeaderPropertyNameAlternative")),
      m_host(host),
      m_columnHeaderHeight(kNaN),
      m_maxColumnWidth(DoubleUtil::kInfinity),
      m_rowHeight(kNaN),
      m_rowHeaderWidth(kNaN),
      m_columns(*this),
      m_dataConnection(*this),
      m_displayData(*this),
      m_selectedItems(*this)
{
    m_columnHeadersPresenter.SetOwningGrid(this);
    UpdateRowsPresenterManipulationMode(true, true);
}

DataGrid::~DataGrid() = default;

// ---------------------------------------------------------------------------------------------------------------
// Property plumbing

bool DataGrid::IsSuspended(const char* name) const
{
    return Extensions::IsHandlerSuspended(this, QString::fromLatin1(name));
}

void DataGrid::SetValueNoCallback(const char* name, const std::function<void()>& write)
{
    Extensions::SetValueNoCallback(this, QString::fromLatin1(name), write);
}

template <typename T, typename H>
void DataGrid::SetProperty(const char* name, T& field, const T& value, bool suspendable, H&& onChanged)
{
    if (sameValue(field, value))
        return;
    const T oldValue = field;
    field = value;
    if (!(suspendable && IsSuspended(name)))
        onChanged(oldValue);
    PropertyChanged.emit(QString::fromLatin1(name));
}

template <typename T>
void DataGrid::SetPropertyPlain(const char* name, T& field, const T& value)
{
    SetProperty(name, field, value, false, [](const T&) {});
}

template <typename T>
void DataGrid::RejectValue(const char* name, T& field, const T& oldValue, const VanrikError& error)
{
    SetValueNoCallback(name, [&] { field = oldValue; });
    // The caller throws its own copy; the concrete type is kept by rethrowing through a helper.
    Q_UNUSED(error);
    throw;
}

void DataGrid::ForEachRealisedRow(const std::function<void(DataGridRow&)>& f)
{
    for (const auto& child : m_rowsPresenter.Children()) {
        if (child->IsRow())
            f(static_cast<DataGridRow&>(*child));
    }
}

void DataGrid::ForEachRealisedGroupHeader(const std::function<void(DataGridRowGroupHeader&)>& f)
{
    for (const auto& child : m_rowsPresenter.Children()) {
        if (!child->IsRow())
            f(static_cast<DataGridRowGroupHeader&>(*child));
    }
}

std::vector<std::shared_ptr<DataGridRow>> DataGrid::GetAllRows() const
{
    std::vector<std::shared_ptr<DataGridRow>> rows;
    for (const auto& child : m_rowsPresenter.Children()) {
        if (child->IsRow())
            rows.push_back(std::static_pointer_cast<DataGridRow>(child));
    }
    return rows;
}

void DataGrid::RefreshElement(DataGridElement& element, IDataGridHost::ElementAspect aspect)
{
    if (m_host)
        m_host->RefreshElement(element, aspect);
}

// ---------------------------------------------------------------------------------------------------------------
// Properties

void DataGrid::SetAlternatingRowBackground(const Brush& value)
{
    SetProperty(AlternatingRowBackgroundProperty, m_alternatingRowBackground, value, false,
                [this](const Brush&) { ForEachRealisedRow([](DataGridRow& row) { row.EnsureBackground(); }); });
}

void DataGrid::SetAlternatingRowForeground(const Brush& value)
{
    SetProperty(AlternatingRowForegroundProperty, m_alternatingRowForeground, value, false,
                [this](const Brush&) { ForEachRealisedRow([](DataGridRow& row) { row.EnsureForeground(); }); });
}

void DataGrid::SetAreRowDetailsFrozen(bool value)
{
    SetPropertyPlain(AreRowDetailsFrozenProperty, m_areRowDetailsFrozen, value);
}

void DataGrid::SetAreRowGroupHeadersFrozen(bool value)
{
    SetProperty(AreRowGroupHeadersFrozenProperty, m_areRowGroupHeadersFrozen, value, false, [this](bool) {
        // Frozen columns are reprocessed by the column layout; realised rows re-arrange.
        ForEachRealisedRow([](DataGridRow& row) { row.InvalidateHorizontalArrange(); });
    });
}

void DataGrid::SetCanUserReorderColumns(bool value)
{
    SetPropertyPlain(CanUserReorderColumnsProperty, m_canUserReorderColumns, value);
}

void DataGrid::SetCanUserResizeColumns(bool value)
{
    SetProperty(CanUserResizeColumnsProperty, m_canUserResizeColumns, value, false, [this](bool) { InvalidateMeasure(); });
}

void DataGrid::SetCanUserSortColumns(bool value)
{
    SetPropertyPlain(CanUserSortColumnsProperty, m_canUserSortColumns, value);
}

void DataGrid::SetCellStyle(const StylePtr& value)
{
    SetProperty(CellStyleProperty, m_cellStyle, value, false, [this](const StylePtr&) {
        ForEachRealisedRow([](DataGridRow& row) { row.ApplyCellsState(false); });
        m_lastEstimatedSlot = -1;
    });
}

void DataGrid::SetClipboardCopyMode(DataGridClipboardCopyMode value)
{
    SetPropertyPlain(ClipboardCopyModeProperty, m_clipboardCopyMode, value);
}

// Column header height and row header width share their limits: at least a minimum, at most the largest
// header thickness.
void DataGrid::SetHeaderThickness(const char* name, double& field, double value, int minimum)
{
    SetProperty(name, field, value, true, [this, name, &field, minimum](double oldValue) {
        const double v = field;
        try {
            if (v < minimum)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"),
                                                                     QString::fromLatin1(name), minimum);
            if (v > kMaxHeadersThickness)
                throw DataGridError::ValueMustBeLessThanOrEqualTo(QStringLiteral("value"), QString::fromLatin1(name),
                                                                  kMaxHeadersThickness);
        } catch (const VanrikError& e) {
            RejectValue(name, field, oldValue, e);
        }
        InvalidateMeasure();
    });
}

void DataGrid::SetColumnHeaderHeight(double value)
{
    SetHeaderThickness(ColumnHeaderHeightProperty, m_columnHeaderHeight, value, kMinimumColumnHeaderHeight);
}

void DataGrid::SetColumnHeaderStyle(const StylePtr& value)
{
    SetPropertyPlain(ColumnHeaderStyleProperty, m_columnHeaderStyle, value);
}

void DataGrid::SetColumnWidth(const DataGridLength& value)
{
    SetProperty(ColumnWidthProperty, m_columnWidth, value, false, [this](const DataGridLength&) {
        // Columns that follow the grid's width take the new one; the layout works out its parts.
        for (int i = 0; i < m_columns.InternalCount(); ++i) {
            DataGridColumn* column = m_columns.at(i);
            if (column->UsesGridColumnWidth() && !column->IsFillerColumn())
                column->SetWidthFromGrid(column->CoerceWidth(m_columnWidth));
        }
        EnsureHorizontalLayout();
    });
}

void DataGrid::SetDataFetchSize(double value)
{
    SetProperty(DataFetchSizeProperty, m_dataFetchSize, value, true, [this](double oldValue) {
        try {
            if (std::isnan(m_dataFetchSize))
                throw DataGridError::ValueCannotBeSetToNAN(QStringLiteral("DataFetchSize"));
            if (m_dataFetchSize < 0)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"),
                                                                     QStringLiteral("DataFetchSize"), 0);
        } catch (const VanrikError& e) {
            RejectValue(DataFetchSizeProperty, m_dataFetchSize, oldValue, e);
        }
    });
}

void DataGrid::SetDragIndicatorStyle(const StylePtr& value)
{
    SetPropertyPlain(DragIndicatorStyleProperty, m_dragIndicatorStyle, value);
}

void DataGrid::SetDropLocationIndicatorStyle(const StylePtr& value)
{
    SetPropertyPlain(DropLocationIndicatorStyleProperty, m_dropLocationIndicatorStyle, value);
}

void DataGrid::SetFrozenColumnCount(int value)
{
    SetProperty(FrozenColumnCountProperty, m_frozenColumnCount, value, true, [this](int oldValue) {
        try {
            if (m_frozenColumnCount < 0)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"),
                                                                     QStringLiteral("FrozenColumnCount"), 0);
        } catch (const VanrikError& e) {
            RejectValue(FrozenColumnCountProperty, m_frozenColumnCount, oldValue, e);
        }
        CorrectColumnFrozenStates();
        ComputeScrollBarsLayout();
        ForEachRealisedRow([](DataGridRow& row) { row.InvalidateHorizontalArrange(); });
    });
}

void DataGrid::SetGridLinesVisibility(DataGridGridLinesVisibility value)
{
    SetProperty(GridLinesVisibilityProperty, m_gridLinesVisibility, value, false, [this](DataGridGridLinesVisibility) {
        ForEachRealisedRow([](DataGridRow& row) {
            row.EnsureGridLines();
            row.InvalidateHorizontalArrange();
        });
    });
}

void DataGrid::SetHeadersVisibility(DataGridHeadersVisibility value)
{
    SetProperty(HeadersVisibilityProperty, m_headersVisibility, value, false, [this](DataGridHeadersVisibility oldValue) {
        const int changed = int(oldValue) ^ int(m_headersVisibility);
        if (changed & int(DataGridHeadersVisibility::Column))
            InvalidateMeasure();
        if (changed & int(DataGridHeadersVisibility::Row)) {
            const bool rowHeaders = int(m_headersVisibility) & int(DataGridHeadersVisibility::Row);
            ForEachRealisedRow([rowHeaders](DataGridRow& row) {
                row.EnsureHeaderStyleAndVisibility(nullptr);
                if (rowHeaders)
                    row.ApplyState(false);
            });
            ForEachRealisedGroupHeader([](DataGridRowGroupHeader& header) {
                header.EnsureHeaderStyleAndVisibility(nullptr);
                header.ApplyHeaderState(false);
            });
            m_lastEstimatedSlot = -1;
            InvalidateRowsMeasure();
        }
        if (m_host)
            m_host->OnLayoutChanged();
    });
}

void DataGrid::SetHorizontalGridLinesBrush(const Brush& value)
{
    SetProperty(HorizontalGridLinesBrushProperty, m_horizontalGridLinesBrush, value, true,
                [this](const Brush&) { ForEachRealisedRow([](DataGridRow& row) { row.EnsureGridLines(); }); });
}

void DataGrid::SetHorizontalScrollBarVisibility(ScrollBarVisibility value)
{
    SetProperty(HorizontalScrollBarVisibilityProperty, m_horizontalScrollBarVisibility, value, true,
                [this](ScrollBarVisibility) {
                    UpdateRowsPresenterManipulationMode(true, false);
                    InvalidateMeasure();
                });
}

void DataGrid::SetIsReadOnly(bool value)
{
    SetProperty(IsReadOnlyProperty, m_isReadOnly, value, true, [this](bool) {
        if (m_isReadOnly && !CommitEdit())
            CancelEditWithoutEvents();
    });
}

void DataGrid::SetIsValid(bool value)
{
    SetProperty(IsValidProperty, m_isValid, value, true, [this](bool oldValue) {
        SetValueNoCallback(IsValidProperty, [&] { m_isValid = oldValue; });
        throw DataGridError::UnderlyingPropertyIsReadOnly(QStringLiteral("IsValid"));
    });
}

void DataGrid::SetValidNoCallback(bool value)
{
    if (m_isValid == value)
        return;
    SetValueNoCallback(IsValidProperty, [&] { m_isValid = value; });
}

void DataGrid::SetIncrementalLoadingThreshold(double value)
{
    SetProperty(IncrementalLoadingThresholdProperty, m_incrementalLoadingThreshold, value, true, [this](double oldValue) {
        try {
            if (std::isnan(m_incrementalLoadingThreshold))
                throw DataGridError::ValueCannotBeSetToNAN(QStringLiteral("IncrementalLoadingThreshold"));
            if (m_incrementalLoadingThreshold < 0)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(
                    QStringLiteral("value"), QStringLiteral("IncrementalLoadingThreshold"), 0);
        } catch (const VanrikError& e) {
            RejectValue(IncrementalLoadingThresholdProperty, m_incrementalLoadingThreshold, oldValue, e);
        }
        if (m_incrementalLoadingThreshold > oldValue)
            LoadMoreDataFromIncrementalItemsSource(EdgedRowsHeightCalculated());
    });
}

void DataGrid::SetIncrementalLoadingTrigger(IncrementalLoadingTrigger value)
{
    SetPropertyPlain(IncrementalLoadingTriggerProperty, m_incrementalLoadingTrigger, value);
}

void DataGrid::SetItemsSource(const std::shared_ptr<IEnumerable>& value)
{
    SetProperty(ItemsSourceProperty, m_itemsSource, value, true,
                [this](const std::shared_ptr<IEnumerable>& oldValue) { OnItemsSourcePropertyChanged(oldValue, m_itemsSource); });
}

void DataGrid::SetMaxColumnWidth(double value)
{
    SetProperty(MaxColumnWidthProperty, m_maxColumnWidth, value, true, [this](double oldValue) {
        const double v = m_maxColumnWidth;
        try {
            if (std::isnan(v))
                throw DataGridError::ValueCannotBeSetToNAN(QStringLiteral("MaxColumnWidth"));
            if (v < 0)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"),
                                                                     QStringLiteral("MaxColumnWidth"), 0);
            if (v < m_minColumnWidth)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(
                    QStringLiteral("value"), QStringLiteral("MaxColumnWidth"), QStringLiteral("MinColumnWidth"));
        } catch (const VanrikError& e) {
            RejectValue(MaxColumnWidthProperty, m_maxColumnWidth, oldValue, e);
        }
        InvalidateMeasure();
    });
}

void DataGrid::SetMinColumnWidth(double value)
{
    SetProperty(MinColumnWidthProperty, m_minColumnWidth, value, true, [this](double oldValue) {
        const double v = m_minColumnWidth;
        try {
            if (std::isnan(v))
                throw DataGridError::ValueCannotBeSetToNAN(QStringLiteral("MinColumnWidth"));
            if (v < 0)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"),
                                                                     QStringLiteral("MinColumnWidth"), 0);
            if (std::isinf(v) && v > 0)
                throw DataGridError::ValueCannotBeSetToInfinity(QStringLiteral("MinColumnWidth"));
            if (v > m_maxColumnWidth)
                throw DataGridError::ValueMustBeLessThanOrEqualTo(
                    QStringLiteral("value"), QStringLiteral("MinColumnWidth"), QStringLiteral("MaxColumnWidth"));
        } catch (const VanrikError& e) {
            RejectValue(MinColumnWidthProperty, m_minColumnWidth, oldValue, e);
        }
        InvalidateMeasure();
    });
}

void DataGrid::SetRowBackground(const Brush& value)
{
    SetProperty(RowBackgroundProperty, m_rowBackground, value, false,
                [this](const Brush&) { ForEachRealisedRow([](DataGridRow& row) { row.EnsureBackground(); }); });
}

void DataGrid::SetRowDetailsTemplate(const TemplatePtr& value)
{
    SetProperty(RowDetailsTemplateProperty, m_rowDetailsTemplate, value, false, [this](const TemplatePtr&) {
        // The details area belongs to the details support; the layout is redone for the new template.
        InvalidateMeasure();
    });
}

void DataGrid::SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode value)
{
    SetProperty(RowDetailsVisibilityModeProperty, m_rowDetailsVisibilityMode, value, false,
                [this](DataGridRowDetailsVisibilityMode) { UpdateRowDetailsVisibilityMode(m_rowDetailsVisibilityMode); });
}

void DataGrid::SetRowForeground(const Brush& value)
{
    SetProperty(RowForegroundProperty, m_rowForeground, value, false,
                [this](const Brush&) { ForEachRealisedRow([](DataGridRow& row) { row.EnsureForeground(); }); });
}

void DataGrid::SetRowHeight(double value)
{
    SetProperty(RowHeightProperty, m_rowHeight, value, true, [this](double oldValue) {
        const double v = m_rowHeight;
        try {
            if (v < 0)
                throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"),
                                                                     QStringLiteral("RowHeight"), 0);
            if (v > kMaximumRowHeight)
                throw DataGridError::ValueMustBeLessThanOrEqualTo(QStringLiteral("value"),
                                                                  QStringLiteral("RowHeight"), kMaximumRowHeight);
        } catch (const VanrikError& e) {
            RejectValue(RowHeightProperty, m_rowHeight, oldValue, e);
        }
        m_lastEstimatedSlot = -1;
        for (const auto& element : m_displayData.GetScrollingElements())
            element->SetDesiredHeight(0);
        InvalidateRowsMeasure();
        InvalidateMeasure();
    });
}

void DataGrid::SetRowHeaderWidth(double value)
{
    SetHeaderThickness(RowHeaderWidthProperty, m_rowHeaderWidth, value, kMinimumRowHeaderWidth);
}

void DataGrid::SetRowHeaderStyle(const StylePtr& value)
{
    SetProperty(RowHeaderStyleProperty, m_rowHeaderStyle, value, false, [this](const StylePtr& oldValue) {
        ForEachRealisedRow([&oldValue](DataGridRow& row) { row.EnsureHeaderStyleAndVisibility(oldValue); });
        ForEachRealisedGroupHeader(
            [&oldValue](DataGridRowGroupHeader& header) { header.EnsureHeaderStyleAndVisibility(oldValue); });
        m_lastEstimatedSlot = -1;
    });
}

void DataGrid::SetRowStyle(const StylePtr& value)
{
    SetProperty(RowStyleProperty, m_rowStyle, value, false, [this](const StylePtr& oldValue) {
        // A style set on a row itself survives; rows still carrying the old grid-wide style take the new one.
        ForEachRealisedRow([&](DataGridRow& row) {
            if (!row.Style() || row.Style() == oldValue)
                row.SetStyle(m_rowStyle);
        });
        m_lastEstimatedSlot = -1;
    });
}

void DataGrid::SetSelectionMode(DataGridSelectionMode value)
{
    SetProperty(SelectionModeProperty, m_selectionMode, value, true,
                [this](DataGridSelectionMode) { ClearRowSelection(true); });
}

void DataGrid::SetSelectedIndex(int value)
{
    SetProperty(SelectedIndexProperty, m_selectedIndex, value, true,
                [this](int oldValue) { OnSelectedIndexPropertyChanged(oldValue, m_selectedIndex); });
}

void DataGrid::SetSelectedItem(const DataItem& value)
{
    SetProperty(SelectedItemProperty, m_selectedItem, value, true,
                [this](const DataItem& oldValue) { OnSelectedItemPropertyChanged(oldValue, m_selectedItem); });
}

void DataGrid::SetSelectedIndexNoCallback(int value)
{
    if (m_selectedIndex == value)
        return;
    SetValueNoCallback(SelectedIndexProperty, [&] { SetSelectedIndex(value); });
}

void DataGrid::SetSelectedItemNoCallback(const DataItem& value)
{
    if (m_selectedItem == value)
        return;
    SetValueNoCallback(SelectedItemProperty, [&] { SetSelectedItem(value); });
}

void DataGrid::SetVerticalGridLinesBrush(const Brush& value)
{
    SetProperty(VerticalGridLinesBrushProperty, m_verticalGridLinesBrush, value, false,
                [this](const Brush&) { ForEachRealisedRow([](DataGridRow& row) { row.EnsureGridLines(); }); });
}

void DataGrid::SetVerticalScrollBarVisibility(ScrollBarVisibility value)
{
    SetProperty(VerticalScrollBarVisibilityProperty, m_verticalScrollBarVisibility, value, true,
                [this](ScrollBarVisibility) {
                    UpdateRowsPresenterManipulationMode(false, true);
                    InvalidateMeasure();
                });
}

// ---------------------------------------------------------------------------------------------------------------
// Items source, rebuilds and currency

void DataGrid::OnItemsSourcePropertyChanged(const std::shared_ptr<IEnumerable>& oldValue,
                                            const std::shared_ptr<IEnumerable>& newValue)
{
    if (m_loadingOrUnloadingRow) {
        SetValueNoCallback(ItemsSourceProperty, [&] { m_itemsSource = oldValue; });
        throw DataGridError::CannotChangeItemsWhenLoadingRows();
    }
    if (!CommitEdit())
        CancelEditWithoutEvents();

    m_dataConnection.UnWireEvents();
    ClearRowGroupHeadersTable();
    m_dataConnection.SetDataSource(nullptr);
    m_dataConnection.UpdateIncrementalItemsSource(newValue);
    m_selectedItems.UpdateIndexes();
    CoerceSelectedItem();

    if (!newValue || dynamic_cast<ICollectionView*>(newValue.get()))
        m_dataConnection.SetDataSource(newValue);
    else
        m_dataConnection.SetDataSource(DataGridDataConnection::CreateView(newValue));
    m_dataConnection.UpdateIncrementalItemsSource(newValue);
    if (m_dataConnection.DataSource())
        m_dataConnection.WireEvents(m_dataConnection.DataSource().get());

    m_makeFirstDisplayedCellCurrentCellPending = true;
    ClearRows(false);
    ClearRowGroupHeadersTable();
    PopulateRowGroupHeadersTable();
    RefreshSlotCounts();

    SetSelectedItem(nullptr);
    if (auto* view = dynamic_cast<ICollectionView*>(newValue.get()))
        SetSelectedItem(view->CurrentItem());

    m_hasBeenMeasured = false;
    InvalidateMeasure();
}

void DataGrid::RefreshRowsAndColumns(bool clearRows)
{
    if (!m_hasBeenMeasured) {
        if (clearRows)
            ClearRows(false);
        ClearRowGroupHeadersTable();
        PopulateRowGroupHeadersTable();
        RefreshSlotCounts();
        return;
    }
    {
        SuppressScope scope(*this, false, true);
        if (clearRows) {
            ClearRows(false);
            ClearRowGroupHeadersTable();
            PopulateRowGroupHeadersTable();
            RefreshSlotCounts();
        }
        RefreshRows(false, false);
        if (m_columns.Count() > 0 && m_currentColumnIndex == -1) {
            MakeFirstDisplayedCellCurrentCell();
        } else {
            m_makeFirstDisplayedCellCurrentCellPending = false;
            m_desiredCurrentColumnIndex = -1;
            FlushCurrentCellChanged();
        }
    }
}

void DataGrid::InitializeElements(bool recycleRows)
{
    SuppressScope scope(*this, false, true);
    CancelEditWithoutEvents();
    std::vector<DataItem> selectedItems = m_selectedItems.SelectedItemsCache();
    if (recycleRows)
        RefreshRows(true, true);
    else
        RefreshRowsAndColumns(true);
    m_selectedItems.SetSelectedItemsCache(std::move(selectedItems));
    m_selectedItems.UpdateIndexes();
    CoerceSelectedItem();
    if (m_rowDetailsVisibilityMode != DataGridRowDetailsVisibilityMode::Collapsed) {
        for (const auto& row : m_displayData.GetScrollingRows())
            EnsureRowDetailsVisibility(*row, false);
    }
    ApplyDisplayedRowsState(m_displayData.FirstScrollingSlot, m_displayData.LastScrollingSlot);
}

DataItem DataGrid::CurrentItem() const
{
    if (m_currentSlot == -1 || !m_itemsSource || m_rowGroupHeadersTable.Contains(m_currentSlot))
        return nullptr;
    return m_dataConnection.GetDataItem(RowIndexFromSlot(m_currentSlot));
}

DataItem DataGrid::ItemFromSlot(int slot, int& rowIndex) const
{
    bool found = false;
    const auto info = m_rowGroupHeadersTable.GetValueAt(slot, &found);
    if (found && info && info->CollectionViewGroup)
        return std::shared_ptr<void>(info->CollectionViewGroup, info->CollectionViewGroup.get());
    rowIndex = RowIndexFromSlot(slot);
    return m_dataConnection.GetDataItem(rowIndex);
}

bool DataGrid::IsGroupItem(const DataItem& item) const
{
    return bool(RowGroupInfoFromItem(item));
}

std::shared_ptr<DataGridRowGroupInfo> DataGrid::RowGroupInfoFromItem(const DataItem& item) const
{
    if (!item)
        return nullptr;
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (range.Value && range.Value->CollectionViewGroup.get() == item.get())
            return range.Value;
    }
    return nullptr;
}

int DataGrid::SlotFromRowIndex(int rowIndex) const
{
    return rowIndex + m_rowGroupHeadersTable.GetIndexCountBeforeGap(0, rowIndex);
}

int DataGrid::RowIndexFromSlot(int slot) const
{
    return slot - m_rowGroupHeadersTable.GetIndexCount(0, slot);
}

int DataGrid::FirstDisplayedNonFillerColumnIndex() const
{
    const DataGridColumn* column = m_columns.FirstVisibleColumn();
    return column ? column->Index() : -1;
}

bool DataGrid::IsColumnOutOfBounds(int columnIndex) const
{
    return columnIndex < 0 || columnIndex >= m_columns.InternalCount();
}

bool DataGrid::IsSlotOutOfBounds(int slot) const
{
    return slot >= m_slotCount || slot < -1 || m_collapsedSlotsTable.Contains(slot);
}

bool DataGrid::IsSlotOutOfSelectionBounds(int slot) const
{
    if (m_rowGroupHeadersTable.Contains(slot))
        return false;
    const int rowIndex = RowIndexFromSlot(slot);
    return rowIndex < 0 || rowIndex >= m_dataConnection.Count();
}

// ---------------------------------------------------------------------------------------------------------------
// Selection and currency

bool DataGrid::UpdateSelectionAndCurrency(int columnIndex, int slot, DataGridSelectionAction action,
                                          bool scrollIntoView)
{
    m_successfullyUpdatedSelection = false;
    SuppressScope scope(*this, true, true);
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
        column = !IsColumnOutOfBounds(m_desiredCurrentColumnIndex) ? m_desiredCurrentColumnIndex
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
    if (!EndCellEdit(DataGridEditAction::Commit, true, m_host && m_host->HasFocusWithin(), true))
        return;
    UpdateSelectionAndCurrency(column->Index(), m_currentSlot, DataGridSelectionAction::NoSelectionChange, false);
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
        if (m_rowDetailsTemplate && m_host && detailsRow.DetailsVisibility() == Visibility::Visible) {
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
    return height;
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
    if (!row) {
        row = std::make_shared<DataGridRow>();
        if (m_host)
            m_host->OnRowCreated(*row);
    }
    row->SetIndex(rowIndex);
    row->SetSlot(slot);
    row->SetOwningGrid(this);
    row->SetDataContext(item);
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
    if (!row.Style())
        row.SetStyle(m_rowStyle);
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
        header->Recycle();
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
        m_editingRow->SetIsValid(true);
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

void DataGrid::HookupVectorChangedListenerToGroup(IObservableVector* groupItems)
{
    if (!groupItems || m_groupListeners.count(groupItems))
        return;
    m_groupListeners.emplace(groupItems,
                             groupItems->VectorChanged().connect([this, groupItems](const IObservableVector::VectorChange& c) {
                                 CollectionViewGroupItems_VectorChanged(*groupItems, c);
                             }));
}

void DataGrid::UnhookVectorChangedListenerFromGroup(IObservableVector* groupItems)
{
    m_groupListeners.erase(groupItems);
}


// ---------------------------------------------------------------------------------------------------------------
// Layout

void DataGrid::SetAvailableSize(const QSizeF& size)
{
    if (m_hasAvailableSize && m_availableSize == size)
        return;
    m_availableSize = size;
    m_hasAvailableSize = true;
    InvalidateMeasure();
}

void DataGrid::InvalidateMeasure()
{
    m_measureValid = false;
    // One request until the layout runs; changes made by the layout itself need none.
    if (!m_layoutScheduled && !m_inLayout && m_host) {
        m_layoutScheduled = true;
        m_host->ScheduleLayout();
    }
}

void DataGrid::InvalidateRowsMeasure()
{
    InvalidateMeasure();
}

double DataGrid::CellsHeight() const
{
    return m_rowsPresenterAvailableSize ? m_rowsPresenterAvailableSize->height() : 0;
}

double DataGrid::CellsWidth() const
{
    double width = DoubleUtil::kInfinity;
    if (m_rowsPresenterAvailableSize)
        width = std::max(0.0, m_rowsPresenterAvailableSize->width() - ActualRowHeaderWidth());
    return std::isinf(width) ? m_columns.VisibleEdgedColumnsWidth() : width;
}

void DataGrid::layoutNow()
{
    doLayout();
}

void DataGrid::doLayout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_inLayout};
    m_layoutScheduled = false;
    m_measureValid = true;

    // Measure.
    if (!m_hasBeenMeasured) {
        m_hasBeenMeasured = true;
        RefreshRowsAndColumns(false);
        if (FrozenColumnCountWithFiller() > 0)
            CorrectColumnFrozenStates();
    }
    if (m_hasAvailableSize) {
        const QSizeF headers = m_columnHeadersPresenter.Measure(
            QSizeF(std::max(0.0, m_availableSize.width() - ActualRowHeaderWidth()), DoubleUtil::kInfinity));
        m_columnHeadersHeight = headers.height();
    }
    RowsPresenterMeasure();
    if (m_columns.InternalCount() == 0) {
        m_verticalBarVisible = false;
        m_horizontalBarVisible = false;
    } else {
        ComputeScrollBarsLayout();
    }

    // Arrange.
    if (m_makeFirstDisplayedCellCurrentCellPending)
        MakeFirstDisplayedCellCurrentCell();
    if (m_hasAvailableSize) {
        m_columnHeadersPresenter.Arrange(QSizeF(CellsWidth(), m_columnHeadersHeight));
        // Arranging may end the auto-sizing, which hands the rest of the width to the columns.
        if (!m_measureValid) {
            m_columnHeadersPresenter.Measure(QSizeF(CellsWidth(), DoubleUtil::kInfinity));
            m_columnHeadersPresenter.Arrange(QSizeF(CellsWidth(), m_columnHeadersHeight));
        }
        OnFillerColumnWidthNeeded(CellsWidth());
    }
    m_measureValid = true;
    m_layoutScheduled = false;
    if (m_host)
        m_host->OnLayoutChanged();
}

void DataGrid::RowsPresenterMeasure()
{
    if (!m_hasAvailableSize)
        return;
    const QSizeF rows(m_availableSize.width(), std::max(0.0, m_availableSize.height() - m_columnHeadersHeight));
    if (rows.height() <= 0)
        return;
    SetRowsPresenterAvailableSize(rows);
    OnRowsMeasure();
    double total = -m_firstElementHiddenHeight;
    for (const auto& element : m_displayData.GetScrollingElements())
        total += MeasureElement(*element);
    m_availableDisplayHeight = m_availableSize.height() - total;
}

void DataGrid::ComputeScrollBarsLayout()
{
    double cellsWidth = CellsWidth();
    double cellsHeight = CellsHeight();
    const double thickness = m_host ? m_host->ScrollBarThickness() : 0;
    const bool forceH = m_horizontalScrollBarVisibility == ScrollBarVisibility::Visible;
    const bool allowH = forceH
        || (m_columns.VisibleColumnCount() > 0 && m_horizontalScrollBarVisibility != ScrollBarVisibility::Disabled
            && m_horizontalScrollBarVisibility != ScrollBarVisibility::Hidden);
    // The space a shown bar takes now is available to the cells when it goes.
    if (!forceH && m_horizontalBarVisible)
        cellsHeight += thickness;
    const double barHeight = thickness;
    const bool forceV = m_verticalScrollBarVisibility == ScrollBarVisibility::Visible;
    const bool allowV = forceV
        || (m_columns.InternalCount() > 0 && m_verticalScrollBarVisibility != ScrollBarVisibility::Disabled
            && m_verticalScrollBarVisibility != ScrollBarVisibility::Hidden);
    if (!forceV && m_verticalBarVisible)
        cellsWidth += thickness;
    const double barWidth = thickness;

    const double totalVisibleWidth = m_columns.VisibleEdgedColumnsWidth();
    const double totalVisibleFrozenWidth = m_columns.GetVisibleFrozenEdgedColumnsWidth();
    UpdateDisplayedRows(m_displayData.FirstScrollingSlot, CellsHeight());
    // With the first slot on top nothing lies above it: an offset estimated from rows that have gone since
    // is replaced by what is really hidden.
    if (m_displayData.FirstScrollingSlot == 0 && m_verticalOffset != m_firstElementHiddenHeight)
        SetVerticalOffset(m_firstElementHiddenHeight);
    const double totalVisibleHeight = EdgedRowsHeightCalculated();
    auto allRowsFit = [this] { return m_displayData.NumTotallyDisplayedScrollingElements == m_visibleSlotCount; };

    bool needH = false;
    bool needV = false;
    if (!forceH && !forceV) {
        bool needHWithoutV = false;
        if (allowH && DoubleUtil::GreaterThan(totalVisibleWidth, cellsWidth)
            && DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth)
            && DoubleUtil::LessThanOrClose(barHeight, cellsHeight)) {
            const double oldCellsHeight = cellsHeight;
            cellsHeight -= barHeight;
            needH = true;
            needHWithoutV = true;
            if (barWidth > 0 && allowV
                && (DoubleUtil::LessThanOrClose(totalVisibleWidth - cellsWidth, barWidth)
                    || DoubleUtil::LessThanOrClose(cellsWidth - totalVisibleFrozenWidth, barWidth))) {
                UpdateDisplayedRows(m_displayData.FirstScrollingSlot, cellsHeight);
                if (!allRowsFit())
                    needH = DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth - barWidth);
                if (!needH)
                    cellsHeight = oldCellsHeight;
            }
            needHWithoutV = needH;
        }
        const int firstSlot = m_displayData.FirstScrollingSlot;
        UpdateDisplayedRows(firstSlot, cellsHeight);
        if (allowV && DoubleUtil::GreaterThan(cellsHeight, 0) && DoubleUtil::LessThanOrClose(barWidth, cellsWidth)
            && !allRowsFit()) {
            cellsWidth -= barWidth;
            needV = true;
        }
        m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
        ComputeDisplayedColumns();
        if ((barWidth > 0 || barHeight > 0) && allowH && needV && !needH
            && DoubleUtil::GreaterThan(totalVisibleWidth, cellsWidth)
            && DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth)
            && DoubleUtil::LessThanOrClose(barHeight, cellsHeight)) {
            cellsWidth += barWidth;
            cellsHeight -= barHeight;
            needV = false;
            UpdateDisplayedRows(firstSlot, cellsHeight);
            if (cellsHeight > 0 && barWidth <= cellsWidth && !allRowsFit()) {
                cellsWidth -= barWidth;
                needV = true;
            }
            needH = needV ? true : needHWithoutV;
        }
    } else if (forceH && !forceV) {
        if (allowV) {
            if (cellsHeight > 0 && DoubleUtil::LessThanOrClose(barWidth, cellsWidth) && !allRowsFit()) {
                cellsWidth -= barWidth;
                needV = true;
            }
            m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
            ComputeDisplayedColumns();
        }
        needH = totalVisibleWidth > cellsWidth && totalVisibleFrozenWidth < cellsWidth;
    } else if (forceV && !forceH) {
        if (allowH) {
            if (cellsWidth > 0 && DoubleUtil::LessThanOrClose(barHeight, cellsHeight)
                && DoubleUtil::GreaterThan(totalVisibleWidth, cellsWidth)
                && DoubleUtil::LessThan(totalVisibleFrozenWidth, cellsWidth)) {
                cellsHeight -= barHeight;
                needH = true;
                UpdateDisplayedRows(m_displayData.FirstScrollingSlot, cellsHeight);
            }
            m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
            ComputeDisplayedColumns();
        }
        needV = !allRowsFit();
    } else {
        m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
        ComputeDisplayedColumns();
        needV = !allRowsFit();
        needH = totalVisibleWidth > cellsWidth && totalVisibleFrozenWidth < cellsWidth;
    }

    UpdateHorizontalScrollBar(needH, forceH, totalVisibleWidth, totalVisibleFrozenWidth, cellsWidth);
    UpdateVerticalScrollBar(needV, forceV, totalVisibleHeight, cellsHeight);
    const bool columnHeadersVisible = int(m_headersVisibility) & int(DataGridHeadersVisibility::Column);
    m_topRightCornerHeaderVisible = columnHeadersVisible && m_verticalBarVisible;
    m_bottomRightCornerVisible = m_verticalBarVisible && m_horizontalBarVisible;
    m_displayData.FullyRecycleElements();
}

void DataGrid::UpdateHorizontalScrollBar(bool needed, bool forced, double totalVisibleWidth,
                                         double totalVisibleFrozenWidth, double cellsWidth)
{
    if (needed || forced) {
        if (needed) {
            m_horizontalBarMaximum = totalVisibleWidth - cellsWidth;
            m_frozenColumnScrollBarSpacerWidth = totalVisibleFrozenWidth;
            m_horizontalBarViewport = std::max(0.0, cellsWidth - totalVisibleFrozenWidth);
            SetHorizontalScrollBarValue(m_horizontalOffset);
            m_horizontalBarEnabled = true;
        } else {
            m_horizontalBarMaximum = 0;
            m_horizontalBarViewport = 0;
            m_horizontalBarEnabled = false;
        }
        m_horizontalBarVisible = true;
    } else {
        m_horizontalBarMaximum = 0;
        m_horizontalBarVisible = false;
    }
}

void DataGrid::UpdateVerticalScrollBar(bool needed, bool forced, double totalHeight, double cellsHeight)
{
    if (needed || forced) {
        if (needed && std::isfinite(cellsHeight)) {
            m_verticalBarMaximum = totalHeight - cellsHeight;
            m_verticalBarViewport = cellsHeight;
            m_verticalBarValue = m_verticalOffset;
            m_verticalBarEnabled = true;
        } else {
            m_verticalBarMaximum = 0;
            m_verticalBarViewport = 0;
            m_verticalBarEnabled = false;
        }
        m_verticalBarVisible = true;
    } else {
        m_verticalBarMaximum = 0;
        m_verticalBarVisible = false;
    }
}

void DataGrid::UpdateVerticalScrollBar()
{
    if (!m_verticalBarVisible)
        return;
    const double cellsHeight = CellsHeight();
    const double totalHeight = EdgedRowsHeightCalculated();
    UpdateVerticalScrollBar(cellsHeight < totalHeight,
                            m_verticalScrollBarVisibility == ScrollBarVisibility::Visible, totalHeight, cellsHeight);
}

double DataGrid::EdgedRowsHeightCalculated()
{
    if (m_displayData.LastScrollingSlot == -1 || std::isinf(m_availableDisplayHeight)) {
        if (m_lastRowsExtent > 0) {
            m_lastRowsExtent = 0;
            LoadMoreDataFromIncrementalItemsSource(0);
        }
        return 0;
    }
    double height = m_verticalOffset - m_firstElementHiddenHeight;
    for (const auto& element : m_displayData.GetScrollingElements())
        height += element->DesiredHeight() > 0 ? element->DesiredHeight() : MeasureElement(*element);
    int details = GetDetailsCountInclusive(0, m_displayData.LastScrollingSlot);
    height -= details * m_rowDetailsHeightEstimate;
    if (m_displayData.LastScrollingSlot >= m_lastEstimatedSlot) {
        m_lastEstimatedSlot = m_displayData.LastScrollingSlot;
        const int visibleSlots = m_lastEstimatedSlot + 1 - m_collapsedSlotsTable.GetIndexCount(0, m_lastEstimatedSlot);
        if (visibleSlots > 0)
            m_rowHeightEstimate = std::max(1.0, height / visibleSlots);
    }
    if (m_displayData.NumDisplayedScrollingElements() < m_visibleSlotCount) {
        const int last = m_displayData.LastScrollingSlot;
        const int after = m_slotCount - last - 1 - m_collapsedSlotsTable.GetIndexCount(last, m_slotCount - 1);
        height += m_rowHeightEstimate * after;
        details += GetDetailsCountInclusive(last + 1, m_slotCount - 1);
    }
    const double result = height + details * m_rowDetailsHeightEstimate;
    const double previous = m_lastRowsExtent;
    m_lastRowsExtent = result;
    if (result < previous)
        LoadMoreDataFromIncrementalItemsSource(result);
    return result;
}

void DataGrid::StoreVerticalOffset(double value)
{
    const bool grew = value > m_verticalOffset;
    m_verticalOffset = value;
    if (grew && m_dataConnection.HasMoreItems())
        LoadMoreDataFromIncrementalItemsSource(EdgedRowsHeightCalculated());
}

void DataGrid::SetVerticalOffset(double value)
{
    StoreVerticalOffset(value);
    if (!DoubleUtil::AreClose(m_verticalBarValue, m_verticalOffset))
        m_verticalBarValue = m_verticalOffset;
}

void DataGrid::LoadMoreDataFromIncrementalItemsSource(double totalVisibleHeight)
{
    if (m_incrementalLoadingTrigger != IncrementalLoadingTrigger::Edge || !m_dataConnection.HasMoreItems()
        || m_dataConnection.IsLoadPending())
        return;
    const double cellsHeight = CellsHeight();
    const double remaining = std::max(0.0, totalVisibleHeight - cellsHeight - m_verticalOffset);
    if (remaining <= cellsHeight * m_incrementalLoadingThreshold) {
        const int count = std::max(1, toInt32(cellsHeight * m_dataFetchSize / m_rowHeightEstimate));
        m_dataConnection.LoadMoreItems(count);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Scrolling

void DataGrid::ProcessVerticalScroll(double value)
{
    m_displayData.PendingVerticalScrollHeight = value - m_verticalOffset;
    InvalidateRowsMeasure();
}

bool DataGrid::ProcessScrollOffsetDelta(double delta, bool isForHorizontalScroll)
{
    if (!m_isEnabled || m_displayData.NumDisplayedScrollingElements() == 0)
        return false;
    if (isForHorizontalScroll) {
        const double maximum = std::max(0.0, m_columns.VisibleEdgedColumnsWidth() - CellsWidth());
        const double offset = std::max(0.0, std::min(maximum, m_horizontalOffset + delta));
        if (offset == m_horizontalOffset)
            return false;
        UpdateHorizontalOffset(offset);
        return true;
    }
    if (delta < 0) {
        delta = std::max(delta, -m_verticalOffset);
    } else if (delta > 0) {
        const double room = m_verticalScrollBarVisibility == ScrollBarVisibility::Visible
            ? m_verticalBarMaximum - m_verticalOffset
            : EdgedRowsHeightCalculated() - CellsHeight() - m_verticalOffset;
        delta = std::min(delta, std::max(0.0, room));
    }
    if (delta == 0)
        return false;
    m_displayData.PendingVerticalScrollHeight = delta;
    InvalidateRowsMeasure();
    return true;
}

void DataGrid::OnRowsMeasure()
{
    const double pending = m_displayData.PendingVerticalScrollHeight;
    if (m_slotCount == 0 || m_columns.Count() == 0) {
        // Nothing to scroll: the distance is dropped rather than kept as an offset without rows.
        m_displayData.PendingVerticalScrollHeight = 0;
        return;
    }
    if (!DoubleUtil::IsZero(pending)) {
        m_displayData.PendingVerticalScrollHeight = 0;
        ScrollSlotsByHeight(pending);
    }
}

void DataGrid::ScrollSlotsByHeight(double height)
{
    m_isScrollingByHeight = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_isScrollingByHeight};

    int first = m_displayData.FirstScrollingSlot;
    double newVerticalOffset = m_verticalOffset + height;
    const double cellsHeight = CellsHeight();
    const bool estimate = m_rowDetailsVisibilityMode != DataGridRowDetailsVisibilityMode::VisibleWhenSelected
        || !m_rowDetailsTemplate;
    double perRow = m_rowHeightEstimate;
    if (m_rowDetailsVisibilityMode == DataGridRowDetailsVisibilityMode::Visible)
        perRow += m_rowDetailsHeightEstimate;

    if (height > 0) {
        const int lastVisible = GetPreviousVisibleSlot(m_slotCount);
        if (m_verticalBarVisible && DoubleUtil::AreClose(m_verticalBarMaximum, newVerticalOffset)) {
            ResetDisplayedRows();
            UpdateDisplayedRowsFromBottom(lastVisible);
            first = m_displayData.FirstScrollingSlot;
        } else {
            double covered = GetSlotElementHeight(first) - m_firstElementHiddenHeight;
            if (DoubleUtil::LessThan(height, covered)) {
                m_firstElementHiddenHeight += height;
            } else {
                m_firstElementHiddenHeight = 0;
                if (height > 2 * cellsHeight && estimate) {
                    ResetDisplayedRows();
                    const double quotient = height / perRow;
                    const int rows = std::isnan(quotient) ? 0 : (quotient >= 2147483647.0 ? 2147483647 : int(quotient));
                    long long target = (long long)first + rows;
                    if (target > 2147483646)
                        target = 2147483646;
                    int targetSlot = int(target);
                    targetSlot += m_collapsedSlotsTable.GetIndexCount(first, targetSlot);
                    first = std::min(GetNextVisibleSlot(targetSlot), lastVisible);
                } else {
                    while (DoubleUtil::LessThanOrClose(covered, height)) {
                        if (first >= lastVisible) {
                            m_firstElementHiddenHeight = 0;
                            break;
                        }
                        if (IsSlotVisible(first))
                            RemoveDisplayedElement(m_displayData.GetDisplayedElement(first), first, false, true);
                        first = GetNextVisibleSlot(first);
                        const double h = GetExactSlotElementHeight(first);
                        if (DoubleUtil::LessThanOrClose(h, height - covered)) {
                            covered += h;
                        } else {
                            m_firstElementHiddenHeight = height - covered;
                            break;
                        }
                    }
                }
            }
        }
    } else {
        if (DoubleUtil::GreaterThanOrClose(height + m_firstElementHiddenHeight, 0)) {
            m_firstElementHiddenHeight += height;
        } else {
            double covered = -m_firstElementHiddenHeight;
            m_firstElementHiddenHeight = 0;
            if (height < -2 * cellsHeight && estimate) {
                if (newVerticalOffset == 0) {
                    first = 0;
                } else {
                    const double quotient = height / perRow;
                    const int rows = std::isnan(quotient) ? 0 : int(std::max(quotient, -2147483647.0));
                    int targetSlot = first + rows;
                    targetSlot -= m_collapsedSlotsTable.GetIndexCount(std::max(0, targetSlot), first);
                    if (targetSlot < 0)
                        targetSlot = 0;
                    first = m_collapsedSlotsTable.Contains(targetSlot) ? GetPreviousVisibleSlot(targetSlot) : targetSlot;
                    first = std::max(0, first);
                }
                ResetDisplayedRows();
            } else {
                int last = m_displayData.LastScrollingSlot;
                while (DoubleUtil::GreaterThan(covered, height)) {
                    if (first <= 0) {
                        m_firstElementHiddenHeight = 0;
                        break;
                    }
                    if (IsSlotVisible(last)) {
                        RemoveDisplayedElement(m_displayData.GetDisplayedElement(last), last, false, true);
                        last = GetPreviousVisibleSlot(last);
                    }
                    first = GetPreviousVisibleSlot(first);
                    const double h = GetExactSlotElementHeight(first);
                    const double rest = h + (height - covered);
                    if (DoubleUtil::LessThanOrClose(rest, 0)) {
                        covered -= h;
                    } else {
                        m_firstElementHiddenHeight = rest;
                        break;
                    }
                }
            }
        }
        if (DoubleUtil::LessThanOrClose(newVerticalOffset, 0) && first != 0) {
            ResetDisplayedRows();
            m_firstElementHiddenHeight = 0;
            UpdateDisplayedRows(0, cellsHeight);
            first = 0;
        }
    }

    if (first >= 0 && first < m_slotCount && GetExactSlotElementHeight(first) < m_firstElementHiddenHeight) {
        if (first < m_slotCount - 1)
            first = GetNextVisibleSlot(first);
        m_firstElementHiddenHeight = 0;
    }
    UpdateDisplayedRows(first, cellsHeight);

    const int top = m_displayData.FirstScrollingSlot;
    if (top >= 0) {
        int topSlot = top;
        while (topSlot > 0) {
            const auto topElement = m_displayData.GetDisplayedElement(topSlot);
            const double topHeight = topElement ? topElement->DesiredHeight() : 0;
            if (!(m_firstElementHiddenHeight > topHeight))
                break;
            const int previous = GetPreviousVisibleSlot(topSlot);
            if (previous < 0) {
                m_firstElementHiddenHeight = 0;
                StoreVerticalOffset(0);
                break;
            }
            m_firstElementHiddenHeight -= topHeight;
            StoreVerticalOffset(std::max(0.0, m_verticalOffset - topHeight));
            newVerticalOffset = std::max(0.0, newVerticalOffset - topHeight);
            topSlot = previous;
            GetExactSlotElementHeight(topSlot);
        }
        if (topSlot != top)
            UpdateDisplayedRows(topSlot, cellsHeight);
    }

    if (m_displayData.FirstScrollingSlot == 0)
        newVerticalOffset = m_firstElementHiddenHeight;
    else if (DoubleUtil::GreaterThan(m_firstElementHiddenHeight, newVerticalOffset))
        m_firstElementHiddenHeight = newVerticalOffset;
    SetVerticalOffset(newVerticalOffset);
    m_displayData.FullyRecycleElements();
}

bool DataGrid::ScrollSlotIntoView(int columnIndex, int slot, bool forCurrentCellChange, bool forceHorizontalScroll)
{
    // Moving away from the current cell commits its edit first; a refused commit moves nothing.
    if (m_currentColumnIndex != -1 && (columnIndex != m_currentColumnIndex || slot != m_currentSlot)) {
        if (!CommitEditForOperation(columnIndex, slot, forCurrentCellChange) || IsColumnOutOfBounds(columnIndex)
            || IsSlotOutOfBounds(slot))
            return false;
    }
    const double oldHorizontalOffset = m_horizontalOffset;
    if ((forceHorizontalScroll || (slot != -1 && !m_rowGroupHeadersTable.Contains(slot)))
        && !ScrollColumnIntoView(columnIndex))
        return false;
    if (!ScrollSlotIntoView(slot, oldHorizontalOffset != m_horizontalOffset))
        return false;
    m_displayData.FullyRecycleElements();
    return true;
}

bool DataGrid::ScrollSlotIntoView(int slot, bool scrolledHorizontally)
{
    if (slot < 0 || slot >= m_slotCount)
        return true;
    const double cellsHeight = CellsHeight();
    const int first = m_displayData.FirstScrollingSlot;
    const int last = m_displayData.LastScrollingSlot;
    if (scrolledHorizontally && slot >= first && slot <= last && first != -1) {
        for (const auto& element : m_displayData.GetScrollingElements())
            MeasureElement(*element);
        UpdateDisplayedRows(first, cellsHeight);
    }
    if (slot > first && slot < last)
        return true;
    if (slot == first && first != -1) {
        if (DoubleUtil::IsZero(m_firstElementHiddenHeight))
            return true;
        m_displayData.PendingVerticalScrollHeight = -m_firstElementHiddenHeight;
        InvalidateRowsMeasure();
        return true;
    }
    double distance = 0;
    if (slot < first) {
        distance = (DoubleUtil::IsZero(m_firstElementHiddenHeight) ? 0 : -m_firstElementHiddenHeight)
            - GetSlotElementsHeight(slot, first - 1);
        if (first - slot >= 2)
            ResetDisplayedRows();
        m_firstElementHiddenHeight = 0;
        UpdateDisplayedRows(slot, cellsHeight);
    } else {
        int start = last;
        if (last != -1) {
            const double lastHeight = GetExactSlotElementHeight(last);
            const double shown = lastHeight + m_availableDisplayHeight;
            if (DoubleUtil::AreClose(lastHeight, shown)) {
                if (slot == last)
                    return true;
                start = GetNextVisibleSlot(last);
            } else if (lastHeight > shown) {
                start = GetNextVisibleSlot(last);
                distance = lastHeight - shown;
            }
        }
        if (slot >= start && start >= 0)
            distance += GetSlotElementsHeight(start, slot);
        if (slot - last > 1)
            ResetDisplayedRows();
        if (DoubleUtil::GreaterThanOrClose(GetExactSlotElementHeight(slot), cellsHeight)) {
            m_firstElementHiddenHeight = 0;
            UpdateDisplayedRows(slot, cellsHeight);
        } else {
            UpdateDisplayedRowsFromBottom(slot);
        }
    }
    double offset = m_verticalOffset + distance;
    if (m_displayData.FirstScrollingSlot == 0) {
        offset = m_firstElementHiddenHeight;
    } else if (offset < m_firstElementHiddenHeight && m_displayData.FirstScrollingSlot > 0) {
        // The estimated distance overshot: rows still lie above the window, so the offset is at least their
        // estimated height plus the hidden part of the first one.
        offset = m_firstElementHiddenHeight + GetHeightEstimate(0, m_displayData.FirstScrollingSlot - 1);
    }
    SetVerticalOffset(offset);
    InvalidateMeasure();
    InvalidateRowsMeasure();
    return true;
}

void DataGrid::ScrollIntoView(const DataItem& item, DataGridColumn* column)
{
    if ((!column && (!item || FirstDisplayedNonFillerColumnIndex() == -1))
        || (column && column->OwningGrid() != this))
        return;
    if (!item) {
        ScrollColumnIntoView(column->Index());
        return;
    }
    const auto group = RowGroupInfoFromItem(item);
    int slot = -1;
    if (group) {
        slot = group->Slot;
    } else {
        const int rowIndex = m_dataConnection.IndexOf(item);
        if (rowIndex < 0)
            return;
        slot = SlotFromRowIndex(rowIndex);
    }
    if (m_collapsedSlotsTable.Contains(slot)) {
        // A hidden slot is shown by opening the groups around it; the view then starts again at the top.
        if (group) {
            ExpandRowGroupParentChain(group->Level - 1, slot);
        } else if (const int header = m_rowGroupHeadersTable.GetPreviousIndex(slot); header != -1) {
            ExpandRowGroupParentChain(m_rowGroupHeadersTable.GetValueAt(header)->Level, header);
        }
        m_firstElementHiddenHeight = 0;
        SetVerticalOffset(0);
        ResetDisplayedRows();
        ComputeScrollBarsLayout();
    }
    const double oldOffset = m_horizontalOffset;
    if (column)
        ScrollColumnIntoView(column->Index());
    else if (FirstDisplayedNonFillerColumnIndex() != -1)
        ScrollColumnIntoView(FirstDisplayedNonFillerColumnIndex());
    if (slot >= 0 && slot < m_slotCount && !m_collapsedSlotsTable.Contains(slot))
        ScrollSlotIntoView(slot, oldOffset != m_horizontalOffset);
}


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
}

void DataGrid::OnColumnElementStyleChanged(DataGridColumn& column)
{
    Q_UNUSED(column);
    m_lastEstimatedSlot = -1;
    InvalidateMeasure();
}

void DataGrid::OnColumnBindingChanged(DataGridColumn& column)
{
    for (const auto& row : GetAllRows()) {
        if (DataGridCell* cell = row->Cells().at(column.Index()))
            cell->SetContent(column.GenerateElement(*cell, row->DataContext()));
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
    row.Cells().Insert(std::min(column.Index(), row.Cells().Count()), cell);
    cell->EnsureStyle(nullptr);
}

void DataGrid::CompleteCellsCollection(DataGridRow& row)
{
    for (int i = row.Cells().Count(); i < m_columns.InternalCount(); ++i)
        AddNewCellPrivate(row, *m_columns.at(i));
}

// ---------------------------------------------------------------------------------------------------------------
// Horizontal scrolling

void DataGrid::SetHorizontalOffset(double value)
{
    const double maximum = std::max(0.0, m_columns.VisibleEdgedColumnsWidth() - CellsWidth());
    value = std::max(0.0, std::min(value, maximum));
    if (value == m_horizontalOffset)
        return;
    SetHorizontalScrollBarValue(value);
    m_horizontalOffset = value;
    m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
    ComputeDisplayedColumns();
}

void DataGrid::UpdateHorizontalOffset(double value)
{
    if (m_horizontalOffset == value)
        return;
    SetHorizontalOffset(value);
    ForEachRealisedRow([](DataGridRow& row) { row.InvalidateHorizontalArrange(); });
    InvalidateMeasure();
}

void DataGrid::SetHorizontalScrollBarValue(double value)
{
    if (m_horizontalBarValue == value)
        return;
    m_horizontalBarValue = value;
    if (m_hasBeenMeasured)
        ShowScrollBars();
}

void DataGrid::UpdateDisplayedColumns()
{
    m_displayData.FirstDisplayedScrollingCol = ComputeFirstVisibleScrollingColumn();
    ComputeDisplayedColumns();
}

int DataGrid::ComputeFirstVisibleScrollingColumn()
{
    if (m_columns.GetVisibleFrozenEdgedColumnsWidth() >= CellsWidth()) {
        m_firstColumnHiddenWidth = 0;
        return -1;
    }
    DataGridColumn* first = m_columns.FirstVisibleScrollingColumn();
    if (m_horizontalOffset == 0) {
        m_firstColumnHiddenWidth = 0;
        return first ? first->Index() : -1;
    }
    double total = 0;
    for (DataGridColumn* column = first; column; column = m_columns.GetNextColumn(column, {true, false, {}})) {
        total += column->ActualWidth();
        if (total > m_horizontalOffset) {
            m_firstColumnHiddenWidth = column->ActualWidth() - (total - m_horizontalOffset);
            return column->Index();
        }
    }
    if (!first) {
        m_firstColumnHiddenWidth = 0;
        return -1;
    }
    if (m_firstColumnHiddenWidth != m_horizontalOffset)
        m_firstColumnHiddenWidth = 0;
    return first->Index();
}

void DataGrid::ComputeDisplayedColumns()
{
    const double cellsWidth = CellsWidth();
    int firstDisplayed = m_displayData.FirstDisplayedScrollingCol;
    if (cellsWidth <= 0 || m_columns.VisibleColumnCount() == 0) {
        m_displayData.FirstDisplayedScrollingCol = -1;
        m_displayData.LastTotallyDisplayedScrollingCol = -1;
        return;
    }
    double width = 0;
    for (DataGridColumn* column : m_columns.GetVisibleFrozenColumns()) {
        width += column->ActualWidth();
        if (width >= cellsWidth)
            break;
    }
    int visibleScrollingColumnsTmp = 0;
    bool counted = false;
    if (width < cellsWidth && firstDisplayed >= 0) {
        DataGridColumn* column = m_columns.at(firstDisplayed);
        if (column->IsFrozen()) {
            column = m_columns.FirstVisibleScrollingColumn();
            m_firstColumnHiddenWidth = 0;
            if (!column) {
                m_displayData.FirstDisplayedScrollingCol = -1;
                m_displayData.LastTotallyDisplayedScrollingCol = -1;
                return;
            }
            firstDisplayed = column->Index();
        }
        counted = true;
        width -= m_firstColumnHiddenWidth;
        while (width < cellsWidth && column) {
            width += column->ActualWidth();
            ++visibleScrollingColumnsTmp;
            column = m_columns.GetNextVisibleColumn(column);
        }
        if (width < cellsWidth) {
            if (m_firstColumnHiddenWidth > 0) {
                if (cellsWidth - width > m_firstColumnHiddenWidth) {
                    width += m_firstColumnHiddenWidth;
                    m_horizontalOffset -= m_firstColumnHiddenWidth;
                    if (m_horizontalOffset < 0.0001)
                        m_horizontalOffset = 0;
                    m_firstColumnHiddenWidth = 0;
                } else {
                    m_horizontalOffset -= cellsWidth - width;
                    m_firstColumnHiddenWidth -= cellsWidth - width;
                    width = cellsWidth;
                }
                m_pendingHorizontalCorrection = std::min(m_pendingHorizontalCorrection, m_horizontalOffset);
            }
            DataGridColumn* previous = m_columns.GetPreviousVisibleScrollingColumn(m_columns.at(firstDisplayed));
            while (width < cellsWidth && m_horizontalOffset > 0 && previous
                   && width + previous->ActualWidth() <= cellsWidth) {
                firstDisplayed = previous->Index();
                ++visibleScrollingColumnsTmp;
                width += previous->ActualWidth();
                m_horizontalOffset -= previous->ActualWidth();
                previous = m_columns.GetPreviousVisibleScrollingColumn(previous);
            }
            if (width < cellsWidth && m_horizontalOffset > 0 && previous) {
                firstDisplayed = previous->Index();
                m_firstColumnHiddenWidth = previous->ActualWidth() - cellsWidth + width;
                m_horizontalOffset -= cellsWidth - width;
                ++visibleScrollingColumnsTmp;
                width = cellsWidth;
            }
        }
        int fully = visibleScrollingColumnsTmp - 1 - (width > cellsWidth ? 1 : 0);
        if (fully < 0) {
            m_displayData.LastTotallyDisplayedScrollingCol = -1;
        } else {
            DataGridColumn* column = m_columns.at(firstDisplayed);
            for (int i = 0; i < fully && column; ++i)
                column = m_columns.GetNextVisibleColumn(column);
            m_displayData.LastTotallyDisplayedScrollingCol = column ? column->Index() : -1;
        }
    }
    if (!counted)
        m_displayData.LastTotallyDisplayedScrollingCol = -1;
    m_displayData.FirstDisplayedScrollingCol = firstDisplayed;
}

double DataGrid::GetColumnXFromIndex(int index) const
{
    double x = 0;
    for (DataGridColumn* column : m_columns.GetVisibleColumns()) {
        if (column->Index() == index)
            break;
        x += column->ActualWidth();
    }
    return x;
}

bool DataGrid::ScrollColumnIntoView(int columnIndex)
{
    DataGridColumn* target = m_columns.at(columnIndex);
    const int first = m_displayData.FirstDisplayedScrollingCol;
    if (!target || first == -1 || target->IsFrozen()
        || (columnIndex == first && m_firstColumnHiddenWidth <= 0))
        return true;
    const int last = m_displayData.LastTotallyDisplayedScrollingCol;
    if (m_columns.DisplayInOrder(columnIndex, first)) {
        const int count = m_columns.GetColumnCount(true, false, columnIndex, first);
        ScrollColumns(-(count + (m_firstColumnHiddenWidth > 0 ? 1 : 0)));
        return true;
    }
    if (columnIndex == first) {
        ScrollColumns(-1);
        return true;
    }
    if (last == columnIndex || (last != -1 && m_columns.DisplayInOrder(columnIndex, last)))
        return true;
    const double left = GetColumnXFromIndex(columnIndex);
    const double right = left + target->ActualWidth();
    double change = right - m_horizontalOffset - CellsWidth();
    double remaining = change;
    DataGridColumn* newFirst = m_columns.at(first);
    double width = newFirst->ActualWidth() - m_firstColumnHiddenWidth;
    while (m_columns.GetNextVisibleColumn(newFirst) && remaining >= width) {
        remaining -= width;
        newFirst = m_columns.GetNextVisibleColumn(newFirst);
        width = newFirst->ActualWidth();
        m_firstColumnHiddenWidth = 0;
    }
    m_firstColumnHiddenWidth += remaining;
    m_displayData.LastTotallyDisplayedScrollingCol = columnIndex;
    if (newFirst == target) {
        m_firstColumnHiddenWidth = 0;
        const double frozenWidth = m_columns.GetVisibleFrozenEdgedColumnsWidth();
        if (target->ActualWidth() > CellsWidth() - frozenWidth) {
            m_displayData.LastTotallyDisplayedScrollingCol = -1;
            change = left - m_horizontalOffset - frozenWidth;
        }
    }
    m_displayData.FirstDisplayedScrollingCol = newFirst->Index();
    if (change != 0)
        UpdateHorizontalOffset(m_horizontalOffset + change);
    return true;
}

void DataGrid::ScrollColumns(int columns)
{
    DataGridColumn* newFirst = nullptr;
    DataGridColumn* first = m_columns.at(m_displayData.FirstDisplayedScrollingCol);
    if (columns > 0) {
        if (m_displayData.LastTotallyDisplayedScrollingCol >= 0) {
            DataGridColumn* column = m_columns.at(m_displayData.LastTotallyDisplayedScrollingCol);
            for (int i = 0; i < columns && column; ++i)
                column = m_columns.GetNextVisibleColumn(column);
            if (!column)
                return;
        }
        newFirst = first;
        for (int i = 0; i < columns && newFirst; ++i)
            newFirst = m_columns.GetNextVisibleColumn(newFirst);
    } else if (columns < 0) {
        if (!first)
            return;
        newFirst = first;
        int steps = m_firstColumnHiddenWidth > 0 ? 1 : 0;
        DataGridColumn* column = first;
        while (steps < -columns) {
            column = m_columns.GetPreviousVisibleScrollingColumn(column);
            if (!column)
                break;
            newFirst = column;
            ++steps;
        }
        if (steps < -columns && m_firstColumnHiddenWidth <= 0 && newFirst == first)
            return;
    } else {
        return;
    }
    double offset = 0;
    for (DataGridColumn* column : m_columns.GetVisibleScrollingColumns()) {
        if (column == newFirst)
            break;
        offset += column->ActualWidth();
    }
    UpdateHorizontalOffset(offset);
}

double DataGrid::GetHorizontalSmallScrollIncrease() const
{
    const DataGridColumn* first = m_columns.at(m_displayData.FirstDisplayedScrollingCol);
    return first ? first->ActualWidth() - m_firstColumnHiddenWidth : 0;
}

double DataGrid::GetHorizontalSmallScrollDecrease() const
{
    if (m_firstColumnHiddenWidth > 0)
        return m_firstColumnHiddenWidth;
    const DataGridColumn* previous =
        m_columns.GetPreviousVisibleScrollingColumn(m_columns.at(m_displayData.FirstDisplayedScrollingCol));
    return previous ? previous->ActualWidth() : 0;
}

double DataGrid::GetVerticalSmallScrollIncrease()
{
    if (m_displayData.FirstScrollingSlot < 0)
        return 0;
    return GetExactSlotElementHeight(m_displayData.FirstScrollingSlot) - m_firstElementHiddenHeight;
}

void DataGrid::ProcessHorizontalScroll(ScrollEventType type, double barValue)
{
    if (type == ScrollEventType::EndScroll)
        SetScrollBarDragging(true, false);
    else if (type == ScrollEventType::ThumbTrack)
        SetScrollBarDragging(true, true);
    if (m_horizontalScrollReentry > 0)
        return;
    double difference = 0;
    if (type == ScrollEventType::SmallIncrement)
        difference = GetHorizontalSmallScrollIncrease();
    else if (type == ScrollEventType::SmallDecrement)
        difference = -GetHorizontalSmallScrollDecrease();
    ++m_horizontalScrollReentry;
    struct Lower
    {
        int& count;
        ~Lower() { --count; }
    } lower{m_horizontalScrollReentry};
    m_horizontalBarValue = barValue;
    if (difference != 0)
        m_horizontalBarValue = std::max(0.0, std::min(m_horizontalBarMaximum, m_horizontalOffset + difference));
    UpdateHorizontalOffset(m_horizontalBarValue);
}

void DataGrid::ProcessVerticalScroll(ScrollEventType type, double barValue)
{
    if (type == ScrollEventType::EndScroll)
        SetScrollBarDragging(false, false);
    else if (type == ScrollEventType::ThumbTrack)
        SetScrollBarDragging(false, true);
    if (m_verticalScrollReentry > 0)
        return;
    ++m_verticalScrollReentry;
    struct Lower
    {
        int& count;
        ~Lower() { --count; }
    } lower{m_verticalScrollReentry};
    double pending = 0;
    if (type == ScrollEventType::SmallIncrement) {
        pending = GetVerticalSmallScrollIncrease();
        if (m_verticalOffset + pending > m_verticalBarMaximum)
            pending -= m_verticalOffset + pending - m_verticalBarMaximum;
    } else if (type == ScrollEventType::SmallDecrement) {
        if (DoubleUtil::GreaterThan(m_firstElementHiddenHeight, 0)) {
            pending = -m_firstElementHiddenHeight;
        } else {
            const int previous = m_displayData.FirstScrollingSlot > 0
                ? GetPreviousVisibleSlot(m_displayData.FirstScrollingSlot)
                : -1;
            if (previous >= 0)
                ScrollSlotIntoView(previous, false);
            return;
        }
    } else {
        pending = barValue - m_verticalOffset;
    }
    if (!DoubleUtil::IsZero(pending)) {
        m_displayData.PendingVerticalScrollHeight = pending;
        InvalidateRowsMeasure();
    }
}

bool DataGrid::OnPointerWheelChanged(int delta, bool horizontalWheel)
{
    const bool horizontal = horizontalWheel
        || (m_horizontalScrollBarVisibility != ScrollBarVisibility::Disabled
            && m_verticalScrollBarVisibility == ScrollBarVisibility::Disabled);
    const ScrollBarVisibility visibility = horizontal ? m_horizontalScrollBarVisibility : m_verticalScrollBarVisibility;
    if (visibility == ScrollBarVisibility::Disabled)
        return false;
    double offsetDelta = -delta * 0.25;
    if (horizontalWheel)
        offsetDelta = -offsetDelta;
    return ProcessScrollOffsetDelta(offsetDelta, horizontal);
}

// ---------------------------------------------------------------------------------------------------------------
// Row and column headers

double DataGrid::ActualRowHeaderWidth() const
{
    if (!(int(m_headersVisibility) & int(DataGridHeadersVisibility::Row)))
        return 0;
    return std::isnan(m_rowHeaderWidth) ? m_rowHeadersDesiredWidth : m_rowHeaderWidth;
}

void DataGrid::SetRowHeadersDesiredWidth(double value)
{
    // Only growth is taken, so row headers never jitter while rows of other widths scroll by.
    if (value <= m_rowHeadersDesiredWidth)
        return;
    const double oldActual = ActualRowHeaderWidth();
    m_rowHeadersDesiredWidth = value;
    if (oldActual != ActualRowHeaderWidth()) {
        if (!EnsureRowHeaderWidth() && m_columns.VisibleStarColumnCount() > 0) {
            m_columns.EnsureVisibleEdgedColumnsWidth();
            InvalidateMeasure();
        }
    }
}

bool DataGrid::EnsureRowHeaderWidth()
{
    if (!(int(m_headersVisibility) & int(DataGridHeadersVisibility::Row)))
        return false;
    if (m_columns.VisibleStarColumnCount() > 0)
        m_columns.EnsureVisibleEdgedColumnsWidth();
    InvalidateMeasure();
    return true;
}

void DataGrid::ResetColumnHeaderInteractionInfo()
{
    m_columnHeaderInteractionInfo = DataGridColumnHeaderInteractionInfo{};
    m_columnHeadersPresenter.SetDragColumn(nullptr);
    m_columnHeadersPresenter.SetShowsIndicators(false);
}

void DataGrid::SetColumnHeaderHasFocus(bool value)
{
    if (m_columnHeaderHasFocus == value)
        return;
    m_columnHeaderHasFocus = value;
    if (m_currentColumnIndex != -1 && IsSlotVisible(m_currentSlot)) {
        if (auto element = m_displayData.GetDisplayedElement(m_currentSlot); element && element->IsRow())
            static_cast<DataGridRow&>(*element).ApplyCellsState(true);
    }
    DataGridColumn* previous = m_focusedColumn;
    m_focusedColumn = nullptr;
    if (value)
        m_focusedColumn = CurrentColumn() ? CurrentColumn() : m_columns.FirstVisibleNonFillerColumn();
    if (previous && previous->HasHeaderCell())
        previous->HeaderCell()->ApplyState(true);
    if (m_focusedColumn && m_focusedColumn->HasHeaderCell()) {
        m_focusedColumn->HeaderCell()->ApplyState(true);
        ScrollColumnIntoView(m_focusedColumn->Index());
    }
}

QString DataGrid::GoToVisualState(const QStringList& names, bool useTransitions)
{
    Q_UNUSED(useTransitions);
    return names.isEmpty() ? QString() : names.front();
}

void DataGrid::PostToDispatcher(std::function<void()> work)
{
    if (m_host)
        m_host->Post(std::move(work));
    else
        work();
}

void DataGrid::SetIsEnabled(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    UpdateDisabledVisual();
    if (!enabled)
        HideScrollBars(true);
}

void DataGrid::UpdateDisabledVisual()
{
    m_commonVisualState = m_isEnabled ? QStringLiteral("Normal") : QStringLiteral("Disabled");
    if (m_host)
        m_host->OnLayoutChanged();
}

// ---------------------------------------------------------------------------------------------------------------
// Scroll-bar indicators

void DataGrid::ShowScrollBars()
{
    if (!m_horizontalBarVisible && !m_verticalBarVisible) {
        m_indicatorState = ScrollBarVisualState::NoIndicator;
        m_separatorState = ScrollBarsSeparatorVisualState::SeparatorCollapsedWithoutAnimation;
        SwitchScrollBarsVisualStates(m_indicatorState, m_separatorState, false);
        return;
    }
    if (m_stopHideTimer)
        HideScrollBarsAfterDelay();
    if (m_preferMouseIndicators || m_mouseIndicatorsShown) {
        m_indicatorState = m_horizontalBarVisible && m_verticalBarVisible
                && (m_pointerOverHorizontalBar || m_pointerOverVerticalBar)
            ? ScrollBarVisualState::MouseIndicatorFull
            : ScrollBarVisualState::MouseIndicator;
        m_mouseIndicatorsShown = true;
    } else {
        m_indicatorState = ScrollBarVisualState::TouchIndicator;
    }
    const bool full = m_indicatorState == ScrollBarVisualState::MouseIndicatorFull;
    if (m_animationsEnabled) {
        m_separatorState = m_isEnabled && full ? ScrollBarsSeparatorVisualState::SeparatorExpanded
                                               : ScrollBarsSeparatorVisualState::SeparatorCollapsed;
    } else if (full) {
        m_separatorState = m_isEnabled ? ScrollBarsSeparatorVisualState::SeparatorExpandedWithoutAnimation
                                       : ScrollBarsSeparatorVisualState::SeparatorCollapsed;
    } else {
        m_separatorState = m_isEnabled ? ScrollBarsSeparatorVisualState::SeparatorCollapsedWithoutAnimation
                                       : ScrollBarsSeparatorVisualState::SeparatorCollapsed;
    }
    SwitchScrollBarsVisualStates(m_indicatorState, m_separatorState, true);
}

void DataGrid::HideScrollBars(bool useTransitions)
{
    if (m_scrollBarsPinned)
        return;
    m_indicatorState = ScrollBarVisualState::NoIndicator;
    m_separatorState = m_animationsEnabled ? ScrollBarsSeparatorVisualState::SeparatorCollapsed
                                           : ScrollBarsSeparatorVisualState::SeparatorCollapsedWithoutAnimation;
    SwitchScrollBarsVisualStates(m_indicatorState, m_separatorState, useTransitions);
}

void DataGrid::HideScrollBarsAfterDelay()
{
    if (m_scrollBarsPinned)
        return;
    StopHideScrollBarsTimer();
    if (m_host)
        m_stopHideTimer = m_host->StartTimer(kHideScrollBarsDelayMilliseconds, [this] {
            m_stopHideTimer = {};
            HideScrollBars(true);
        });
}

void DataGrid::StopHideScrollBarsTimer()
{
    if (auto stop = std::exchange(m_stopHideTimer, {}))
        stop();
}

void DataGrid::SwitchScrollBarsVisualStates(ScrollBarVisualState state, ScrollBarsSeparatorVisualState separator,
                                            bool useTransitions)
{
    Q_UNUSED(separator);
    Q_UNUSED(useTransitions);
    // Without a storyboard to wait for, hidden indicators are at once no mouse indicators.
    if (state == ScrollBarVisualState::NoIndicator)
        m_mouseIndicatorsShown = false;
    if (m_host)
        m_host->OnLayoutChanged();
}

void DataGrid::OnGridPointerEntered(bool isTouch)
{
    if (isTouch)
        return;
    m_preferMouseIndicators = true;
    ShowScrollBars();
}

void DataGrid::OnGridPointerExited(bool isTouch)
{
    if (isTouch)
        return;
    m_pointerOverHorizontalBar = false;
    m_pointerOverVerticalBar = false;
    m_preferMouseIndicators = true;
    ShowScrollBars();
    HideScrollBarsAfterDelay();
}

void DataGrid::OnGridPointerMoved(bool isTouch)
{
    if (isTouch)
        return;
    m_preferMouseIndicators = true;
    ShowScrollBars();
    if (!m_animationsEnabled && m_stopHideTimer && (m_pointerOverHorizontalBar || m_pointerOverVerticalBar))
        StopHideScrollBarsTimer();
}

void DataGrid::OnGridPointerPressed()
{
    ShowScrollBars();
}

void DataGrid::OnScrollBarPointerEntered(bool horizontal)
{
    (horizontal ? m_pointerOverHorizontalBar : m_pointerOverVerticalBar) = true;
    if (!m_animationsEnabled)
        HideScrollBarsAfterDelay();
}

void DataGrid::OnScrollBarPointerExited(bool horizontal)
{
    (horizontal ? m_pointerOverHorizontalBar : m_pointerOverVerticalBar) = false;
    HideScrollBarsAfterDelay();
}

void DataGrid::SetScrollBarDragging(bool horizontal, bool dragging)
{
    bool& flag = horizontal ? m_horizontalBarDragging : m_verticalBarDragging;
    if (flag == dragging)
        return;
    flag = dragging;
    m_scrollBarsPinned = dragging;
    if (dragging)
        ShowScrollBars();
    else
        HideScrollBars(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Touch panning

int DataGrid::ComputeManipulationMode(int mode, bool horizontalChanged, ScrollBarVisibility horizontal,
                                      bool verticalChanged, ScrollBarVisibility vertical)
{
    if (horizontalChanged) {
        if (horizontal != ScrollBarVisibility::Disabled)
            mode |= kTranslateX | kTranslateInertia;
        else
            mode &= ~(kTranslateX | kTranslateRailsX);
    }
    if (verticalChanged) {
        if (vertical != ScrollBarVisibility::Disabled)
            mode |= kTranslateY | kTranslateInertia;
        else
            mode &= ~(kTranslateY | kTranslateRailsY);
    }
    if ((mode & kTranslateX) && (mode & kTranslateY))
        mode |= kTranslateRailsX | kTranslateRailsY;
    if (!(mode & (kTranslateX | kTranslateY | kTranslateRailsX | kTranslateRailsY)))
        mode &= ~kTranslateInertia;
    return mode;
}

void DataGrid::UpdateRowsPresenterManipulationMode(bool horizontalChanged, bool verticalChanged)
{
    m_manipulationMode = ComputeManipulationMode(m_manipulationMode, horizontalChanged, m_horizontalScrollBarVisibility,
                                                 verticalChanged, m_verticalScrollBarVisibility);
}

void DataGrid::ProcessPan(double deltaX, double deltaY)
{
    if (!(m_manipulationMode & kTranslateX))
        deltaX = 0;
    if (!(m_manipulationMode & kTranslateY))
        deltaY = 0;
    // With rails on both axes a pan follows its main direction only.
    if ((m_manipulationMode & kTranslateRailsX) && (m_manipulationMode & kTranslateRailsY)) {
        if (std::abs(deltaX) >= std::abs(deltaY))
            deltaY = 0;
        else
            deltaX = 0;
    }
    if (deltaX != 0)
        ProcessScrollOffsetDelta(-deltaX, true);
    if (deltaY != 0)
        ProcessScrollOffsetDelta(-deltaY, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Keys and clipboard

namespace {
using Deferred = DataGridDeferredOperation;
using Kind = DataGridDeferredOperation::Kind;
} // namespace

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
        if (m_currentSlot == firstSlot) {
            SetColumnHeaderHasFocus(false);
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


// ---------------------------------------------------------------------------------------------------------------
// Row groups


DataItem DataGrid::GroupItem(const std::shared_ptr<ICollectionViewGroup>& group)
{
    return group ? DataItem(group, static_cast<void*>(group.get())) : nullptr;
}

void DataGrid::PopulateRowGroupHeadersTable()
{
    ICollectionView* view = m_dataConnection.CollectionView();
    IObservableVector* groups = view ? view->CollectionGroups() : nullptr;
    if (!groups)
        return;
    m_topLevelGroup = groups;
    HookupVectorChangedListenerToGroup(groups);
    int slot = 0;
    const int count = groups->Count();
    for (int i = 0; i < count; ++i)
        slot += CountAndPopulateGroupHeaders(groups->GetAt(i), *groups, slot, 0);
}

int DataGrid::CountAndPopulateGroupHeaders(const DataItem& entry, const IEnumerable& owner, int rootSlot, int level)
{
    const std::shared_ptr<ICollectionViewGroup> group = owner.AsGroup(entry);
    if (!group)
        return 1;
    int count = 1;
    if (IObservableVector* items = group->GroupItems()) {
        // Empty groups are followed too, so that their first item is seen.
        HookupVectorChangedListenerToGroup(items);
        const int n = items->Count();
        if (n > 0 && items->AsGroup(items->GetAt(0))) {
            for (int i = 0; i < n; ++i)
                count += CountAndPopulateGroupHeaders(items->GetAt(i), *items, rootSlot + count, level + 1);
        } else {
            // The items of a leaf group are counted, not visited.
            count = 1 + n;
        }
    }
    m_rowGroupHeadersTable.AddValue(rootSlot, std::make_shared<DataGridRowGroupInfo>(
                                                  group, Visibility::Visible, level, rootSlot, rootSlot + count - 1));
    return count;
}

void DataGrid::ClearRowGroupHeadersTable()
{
    m_groupListeners.clear();
    m_topLevelGroup = nullptr;
    m_rowGroupHeadersTable.Clear();
    m_collapsedSlotsTable.Clear();
    m_rowGroupHeightsByLevel.clear();
    m_rowGroupSublevelIndents.clear();
}

DataGrid::StylePtr DataGrid::RowGroupHeaderStyleForLevel(int level) const
{
    if (m_rowGroupHeaderStyles.empty())
        return nullptr;
    return m_rowGroupHeaderStyles[std::size_t(std::clamp(level, 0, int(m_rowGroupHeaderStyles.size()) - 1))];
}

void DataGrid::RefreshRowGroupHeaders()
{
    ICollectionView* view = m_dataConnection.CollectionView();
    if (!view || !view->CollectionGroups())
        return;
    // One height and one indent per level that occurs, down to the deepest.
    int deepest = 0;
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (range.Value)
            deepest = std::max(deepest, range.Value->Level);
    }
    const int levelCount = deepest + 1;
    if (int(m_rowGroupHeightsByLevel.size()) != levelCount)
        m_rowGroupHeightsByLevel.assign(std::size_t(levelCount), m_rowGroupHeaderHeightEstimate);
    if (int(m_rowGroupSublevelIndents.size()) != levelCount) {
        m_rowGroupSublevelIndents.assign(std::size_t(levelCount), 0);
        double total = 0;
        for (int level = 0; level < levelCount; ++level) {
            double indent = DataGridRowGroupHeader::kDefaultSublevelIndent;
            if (const StylePtr style = RowGroupHeaderStyleForLevel(level)) {
                bool ok = false;
                const double styled = style->Setters().value(QStringLiteral("SublevelIndent")).toDouble(&ok);
                if (ok && std::isfinite(styled) && styled >= 0)
                    indent = styled;
            }
            total += indent;
            m_rowGroupSublevelIndents[std::size_t(level)] = total;
        }
    }
    EnsureRowGroupSpacerColumnWidth(levelCount);
}

void DataGrid::EnsureRowGroupSpacerColumn()
{
    if (!m_columns.EnsureRowGrouping(!m_rowGroupHeadersTable.IsEmpty()))
        return;
    if (m_columns.RowGroupSpacerColumn().IsRepresented() && m_currentColumnIndex == 0) {
        if (DataGridColumn* first = m_columns.FirstVisibleNonFillerColumn())
            SetCurrentCellCore(first->Index(), m_currentSlot, true, true);
    }
    CorrectColumnFrozenStates();
    ComputeScrollBarsLayout();
    ForEachRealisedRow([](DataGridRow& row) { row.InvalidateHorizontalArrange(); });
}

void DataGrid::EnsureRowGroupSpacerColumnWidth(int levelCount)
{
    double width = 0;
    if (levelCount > 0 && !m_rowGroupSublevelIndents.empty())
        width = m_rowGroupSublevelIndents[std::size_t(std::min(levelCount, int(m_rowGroupSublevelIndents.size())) - 1)];
    m_columns.RowGroupSpacerColumn().SetWidth(DataGridLength(width));
}

void DataGrid::OnSublevelIndentUpdated(DataGridRowGroupHeader& header, double newIndent)
{
    const int level = header.Level();
    if (level < 0 || level >= int(m_rowGroupSublevelIndents.size()))
        return;
    double oldIndent = m_rowGroupSublevelIndents[std::size_t(level)];
    if (level > 0)
        oldIndent -= m_rowGroupSublevelIndents[std::size_t(level - 1)];
    const double change = newIndent - oldIndent;
    for (std::size_t i = std::size_t(level); i < m_rowGroupSublevelIndents.size(); ++i)
        m_rowGroupSublevelIndents[i] += change;
    EnsureRowGroupSpacerColumnWidth(int(m_rowGroupSublevelIndents.size()));
}

std::shared_ptr<DataGridRowGroupInfo> DataGrid::RowGroupInfoFromCollectionViewGroup(
    const ICollectionViewGroup* group) const
{
    if (!group)
        return nullptr;
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (range.Value && range.Value->CollectionViewGroup.get() == group)
            return range.Value;
    }
    return nullptr;
}

std::shared_ptr<DataGridRowGroupInfo> DataGrid::GetParentGroupInfo(const IObservableVector* groupItems) const
{
    if (!groupItems)
        return nullptr;
    const ICollectionView* view = m_dataConnection.CollectionView();
    if (view && view->CollectionGroups() == groupItems)
        return std::make_shared<DataGridRowGroupInfo>(nullptr, Visibility::Visible, -1, -1, -1);
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (range.Value && range.Value->CollectionViewGroup
            && range.Value->CollectionViewGroup->GroupItems() == groupItems)
            return range.Value;
    }
    return nullptr;
}

int DataGrid::GetRowGroupHeaderCount(int startSlot, int endSlot, std::optional<Visibility> visibility,
                                     double& headersHeight) const
{
    headersHeight = 0;
    if (m_rowGroupHeightsByLevel.empty())
        return 0;
    int count = 0;
    for (int slot = m_rowGroupHeadersTable.GetNextIndex(startSlot - 1); slot != -1 && slot <= endSlot;
         slot = m_rowGroupHeadersTable.GetNextIndex(slot)) {
        const bool collapsed = m_collapsedSlotsTable.Contains(slot);
        if (visibility && (*visibility == Visibility::Visible) == collapsed)
            continue;
        ++count;
        const int level = std::max(0, m_rowGroupHeadersTable.GetValueAt(slot)->Level);
        headersHeight += level < int(m_rowGroupHeightsByLevel.size()) ? m_rowGroupHeightsByLevel[std::size_t(level)]
                                                                       : m_rowGroupHeaderHeightEstimate;
    }
    return count;
}

void DataGrid::CollapseRowGroup(const std::shared_ptr<ICollectionViewGroup>& group, bool collapseAllSubgroups)
{
    if (WaitForLostFocus(Deferred(Kind::CollapseGroup,
                                  [this, group, collapseAllSubgroups] { CollapseRowGroup(group, collapseAllSubgroups); })))
        return;
    if (!group || !CommitEdit())
        return;
    EnsureRowGroupVisibility(RowGroupInfoFromCollectionViewGroup(group.get()), Visibility::Collapsed, true);
    if (collapseAllSubgroups) {
        if (IObservableVector* items = group->GroupItems()) {
            for (int i = 0; i < items->Count(); ++i) {
                if (auto sub = items->AsGroup(items->GetAt(i)))
                    CollapseRowGroup(sub, true);
            }
        }
    }
}

void DataGrid::ExpandRowGroup(const std::shared_ptr<ICollectionViewGroup>& group, bool expandAllSubgroups)
{
    // Queued behind the editing element, and also expanded at once: the queued call then finds it open.
    WaitForLostFocus(Deferred(Kind::ExpandGroup,
                              [this, group, expandAllSubgroups] { ExpandRowGroup(group, expandAllSubgroups); }));
    if (!group || !CommitEdit())
        return;
    EnsureRowGroupVisibility(RowGroupInfoFromCollectionViewGroup(group.get()), Visibility::Visible, true);
    if (expandAllSubgroups) {
        if (IObservableVector* items = group->GroupItems()) {
            for (int i = 0; i < items->Count(); ++i) {
                if (auto sub = items->AsGroup(items->GetAt(i)))
                    ExpandRowGroup(sub, true);
            }
        }
    }
}

bool DataGrid::ToggleRowGroup()
{
    if (m_columnHeaderHasFocus || FirstVisibleSlot() == -1)
        return false;
    bool found = false;
    const auto info = m_rowGroupHeadersTable.GetValueAt(m_currentSlot, &found);
    if (!found || !info)
        return false;
    const auto current = RowGroupInfoFromCollectionViewGroup(info->CollectionViewGroup.get());
    if (!current)
        return false;
    if (current->GroupVisibility == Visibility::Collapsed)
        ExpandRowGroup(current->CollectionViewGroup, false);
    else
        CollapseRowGroup(current->CollectionViewGroup, false);
    return true;
}

void DataGrid::OnRowGroupHeaderToggled(DataGridRowGroupHeader& header, Visibility newVisibility, bool setCurrent)
{
    if (!header.RowGroupInfo)
        return;
    const std::shared_ptr<DataGridRowGroupHeader> keep =
        std::static_pointer_cast<DataGridRowGroupHeader>(m_rowsPresenter.Find(&header));
    if (WaitForLostFocus(Deferred(Kind::GroupHeaderToggled, [this, keep, newVisibility, setCurrent] {
            if (keep)
                OnRowGroupHeaderToggled(*keep, newVisibility, setCurrent);
        })))
        return;
    if (!CommitEdit())
        return;
    const int slot = header.RowGroupInfo->Slot;
    if (setCurrent && m_currentSlot != slot)
        UpdateSelectionAndCurrency(m_currentColumnIndex, slot, DataGridSelectionAction::SelectOnlyCurrent, false);
    UpdateRowGroupVisibility(*header.RowGroupInfo, newVisibility, true);
    ComputeScrollBarsLayout();
    InvalidateRowsMeasure();
}

void DataGrid::EnsureRowGroupVisibility(const std::shared_ptr<DataGridRowGroupInfo>& info, Visibility visibility,
                                        bool setCurrent)
{
    if (!info || info->GroupVisibility == visibility)
        return;
    const int slot = info->Slot;
    if (SlotIsDisplayed(slot) && IsSlotVisible(slot)) {
        if (auto element = m_displayData.GetDisplayedElement(slot); element && !element->IsRow()) {
            static_cast<DataGridRowGroupHeader&>(*element).ToggleExpandCollapse(visibility, setCurrent);
            return;
        }
    }
    if (m_collapsedSlotsTable.Contains(slot)) {
        // An ancestor is collapsed: the group opens or closes with it later.
        info->GroupVisibility = visibility;
        return;
    }
    if (slot < m_displayData.FirstScrollingSlot) {
        const double change = UpdateRowGroupVisibility(*info, visibility, false);
        SetVerticalOffset(std::max(DoubleUtil::kEpsilon, m_verticalOffset + change));
        m_displayData.FullyRecycleElements();
    } else {
        UpdateRowGroupVisibility(*info, visibility, false);
    }
    UpdateVerticalScrollBar();
}


double DataGrid::UpdateRowGroupVisibility(DataGridRowGroupInfo& info, Visibility newVisibility, bool isHeaderDisplayed)
{
    int slotsChanged = 0;
    double change = 0;
    int start = info.Slot + 1;
    info.GroupVisibility = newVisibility;
    if (newVisibility == Visibility::Collapsed) {
        int end = m_slotCount - 1;
        for (int h = m_rowGroupHeadersTable.GetNextIndex(info.Slot); h != -1; h = m_rowGroupHeadersTable.GetNextIndex(h)) {
            if (m_rowGroupHeadersTable.GetValueAt(h)->Level <= info.Level) {
                end = h - 1;
                break;
            }
        }
        const int oldLast = m_displayData.LastScrollingSlot;
        const bool partialOnTop = !isHeaderDisplayed && m_displayData.FirstScrollingSlot != -1
            && end >= m_displayData.FirstScrollingSlot;
        const bool displayed = isHeaderDisplayed || partialOnTop;
        if (displayed && m_displayData.FirstScrollingSlot != -1) {
            int first = std::max(start, m_displayData.FirstScrollingSlot);
            const int last = std::min(m_displayData.LastScrollingSlot, end);
            const int count = last >= first ? last - first + 1 - m_collapsedSlotsTable.GetIndexCount(first, last) : 0;
            if (m_focusedRow && m_focusedRow->Slot() >= start && m_focusedRow->Slot() <= end)
                m_focusedRow.reset();
            for (int i = 0; i < count; ++i) {
                if (!IsSlotVisible(first))
                    first = GetNextVisibleSlot(first);
                auto element = m_displayData.GetDisplayedElement(first);
                const double height = element ? (element->DesiredHeight() > 0 ? element->DesiredHeight()
                                                                              : MeasureElement(*element))
                                              : 0;
                RemoveDisplayedElement(element, first, false, partialOnTop);
                if (partialOnTop) {
                    first = m_displayData.FirstScrollingSlot;
                    change += height;
                }
            }
            if (partialOnTop)
                change -= m_firstElementHiddenHeight;
        }
        double below = 0;
        const int firstScrolling = m_displayData.FirstScrollingSlot;
        if (firstScrolling < start || firstScrolling > end) {
            change += CollapseSlotsInTable(start, end, slotsChanged, oldLast, below);
        } else {
            // The top of the window was hidden: the window goes on with the visible slots after the group.
            int n = 0;
            for (int s = GetNextVisibleSlot(start - 1); s < firstScrolling; s = GetNextVisibleSlot(s))
                ++n;
            int next = GetNextVisibleSlot(firstScrolling);
            for (int i = 1; i < n && next < m_slotCount; ++i)
                next = GetNextVisibleSlot(next);
            change += CollapseSlotsInTable(start, end, slotsChanged, oldLast, below);
            if (displayed) {
                if (next < m_slotCount)
                    UpdateDisplayedRows(GetNextVisibleSlot(end), CellsHeight());
                else
                    UpdateDisplayedRowsFromBottom(info.Slot);
            }
        }
        if (m_displayData.LastScrollingSlot >= start && m_displayData.LastScrollingSlot <= end)
            m_displayData.LastScrollingSlot = GetPreviousVisibleSlot(m_displayData.LastScrollingSlot);
        if (isHeaderDisplayed && m_verticalOffset > 0) {
            // Rows from below move up into the room; at the bottom the offset shrinks instead.
            double room = m_availableDisplayHeight + below;
            const int lastVisible = LastVisibleSlot();
            int s = GetNextVisibleSlot(oldLast);
            while (room > change && s < lastVisible) {
                room -= GetSlotElementHeight(s);
                s = GetNextVisibleSlot(s);
            }
            if (room > change) {
                const double offset = m_verticalOffset + change - room;
                if (offset > 0) {
                    SetVerticalOffset(offset);
                } else {
                    ResetDisplayedRows();
                    m_firstElementHiddenHeight = 0;
                    SetVerticalOffset(0);
                    UpdateDisplayedRows(FirstVisibleSlot(), CellsHeight());
                }
            }
        }
    } else {
        for (int h = m_rowGroupHeadersTable.GetNextIndex(info.Slot); h != -1; h = m_rowGroupHeadersTable.GetNextIndex(h)) {
            const auto sub = m_rowGroupHeadersTable.GetValueAt(h);
            if (sub->Level <= info.Level)
                break;
            if (h < start)
                continue;
            if (sub->GroupVisibility == Visibility::Collapsed) {
                // A collapsed subgroup shows its header and keeps its content hidden.
                ExpandSlots(start, h, isHeaderDisplayed, slotsChanged, change);
                start = sub->LastSubItemSlot + 1;
            }
        }
        if (info.LastSubItemSlot >= start)
            ExpandSlots(start, info.LastSubItemSlot, isHeaderDisplayed, slotsChanged, change);
        if (isHeaderDisplayed)
            UpdateDisplayedRows(m_displayData.FirstScrollingSlot, CellsHeight());
    }
    m_visibleSlotCount += slotsChanged;
    return change;
}

double DataGrid::CollapseSlotsInTable(int startSlot, int endSlot, int& slotsChanged, int lastDisplayedSlot,
                                      double& heightChangeBelowLastDisplayedSlot)
{
    double total = 0;
    int first = startSlot;
    while (first <= endSlot) {
        first = m_collapsedSlotsTable.GetNextGap(first - 1);
        if (first > endSlot)
            break;
        const int nextCollapsed = m_collapsedSlotsTable.GetNextIndex(first);
        const int last = nextCollapsed == -1 ? endSlot : std::min(endSlot, nextCollapsed - 1);
        const double height = GetHeightEstimate(first, last);
        total -= height;
        slotsChanged -= last - first + 1;
        if (last > lastDisplayedSlot) {
            heightChangeBelowLastDisplayedSlot -= first > lastDisplayedSlot
                ? height
                : GetHeightEstimate(lastDisplayedSlot + 1, last);
        }
        first = last + 1;
    }
    if (endSlot >= startSlot)
        m_collapsedSlotsTable.AddValues(startSlot, endSlot - startSlot + 1, Visibility::Collapsed);
    return total;
}

void DataGrid::ExpandSlots(int startSlot, int endSlot, bool isDisplayed, int& slotsChanged, double& heightChange)
{
    double local = 0;
    double above = 0;
    if (isDisplayed && m_displayData.FirstScrollingSlot != -1) {
        for (int s = m_displayData.FirstScrollingSlot; s < startSlot && s <= m_displayData.LastScrollingSlot;
             s = GetNextVisibleSlot(s))
            above += GetExactSlotElementHeight(s);
        // Room is made below the group for its slots.
        for (int i = 0; i < endSlot - startSlot + 1 && m_displayData.LastScrollingSlot > endSlot; ++i) {
            const int last = m_displayData.LastScrollingSlot;
            RemoveDisplayedElement(m_displayData.GetDisplayedElement(last), last, false, true);
        }
    }
    int first = startSlot;
    while (first <= endSlot) {
        first = m_collapsedSlotsTable.GetNextIndex(first - 1);
        if (first == -1 || first > endSlot)
            break;
        const int gap = m_collapsedSlotsTable.GetNextGap(first);
        const int last = std::min(endSlot, gap - 1);
        if (!isDisplayed) {
            double headersHeight = 0;
            const int headers = GetRowGroupHeaderCount(first, last, Visibility::Collapsed, headersHeight);
            local += headersHeight + GetDetailsCountInclusive(first, last) * m_rowDetailsHeightEstimate
                + (last - first + 1 - headers) * m_rowHeightEstimate;
        }
        slotsChanged += last - first + 1;
        first = last + 1;
    }
    if (endSlot >= startSlot)
        m_collapsedSlotsTable.RemoveValues(startSlot, endSlot - startSlot + 1);
    if (isDisplayed) {
        const double available = CellsHeight() - above;
        int lastExpanded = -1;
        for (int slot = startSlot; slot <= endSlot && local < available; ++slot) {
            auto element = InsertDisplayedElement(slot, false);
            local += element ? element->DesiredHeight() : 0;
            if (slot > m_displayData.LastScrollingSlot)
                m_displayData.LastScrollingSlot = slot;
            lastExpanded = slot;
        }
        if (lastExpanded != -1 && lastExpanded < endSlot && m_displayData.LastScrollingSlot > endSlot) {
            m_collapsedSlotsTable.AddValues(lastExpanded + 1, endSlot - lastExpanded, Visibility::Collapsed);
            RemoveNonDisplayedRows(m_displayData.FirstScrollingSlot, lastExpanded);
            m_collapsedSlotsTable.RemoveValues(lastExpanded + 1, endSlot - lastExpanded);
        }
    }
    heightChange += local;
}

void DataGrid::ExpandRowGroupParentChain(int level, int slot)
{
    if (level < 0)
        return;
    int header = m_rowGroupHeadersTable.Contains(slot) ? slot : m_rowGroupHeadersTable.GetPreviousIndex(slot);
    while (header != -1 && m_rowGroupHeadersTable.GetValueAt(header)->Level != level)
        header = m_rowGroupHeadersTable.GetPreviousIndex(header);
    if (header == -1)
        return;
    const auto info = m_rowGroupHeadersTable.GetValueAt(header);
    if (m_collapsedSlotsTable.Contains(header))
        ExpandRowGroupParentChain(level - 1, header - 1);
    if (info->GroupVisibility == Visibility::Collapsed)
        EnsureRowGroupVisibility(info, Visibility::Visible, false);
}

void DataGrid::CollectionViewGroupItems_VectorChanged(IObservableVector& groupItems,
                                                      const IObservableVector::VectorChange& change)
{
    if (m_loadingOrUnloadingRow)
        throw DataGridError::CannotChangeItemsWhenLoadingRows();
    switch (change.kind) {
    case IObservableVector::ChangeKind::ItemInserted:
        OnCollectionViewGroupItemInserted(groupItems, groupItems.GetAt(change.index), change.index);
        break;
    case IObservableVector::ChangeKind::ItemRemoved:
        OnCollectionViewGroupItemRemoved(groupItems, change.removedItem, change.index);
        break;
    case IObservableVector::ChangeKind::Reset:
    case IObservableVector::ChangeKind::ItemChanged:
        break;
    }
}

void DataGrid::OnCollectionViewGroupItemInserted(IObservableVector& groupItems, const DataItem& newEntry, int index)
{
    const auto parent = GetParentGroupInfo(&groupItems);
    if (!parent)
        return;
    const std::shared_ptr<ICollectionViewGroup> group = groupItems.AsGroup(newEntry);
    int slot = parent->Slot + 1 + index;
    if (group) {
        // A new header goes before its next sibling, or after the last slot of its parent.
        const auto nextSibling = index + 1 < groupItems.Count()
            ? RowGroupInfoFromCollectionViewGroup(groupItems.AsGroup(groupItems.GetAt(index + 1)).get())
            : nullptr;
        if (nextSibling)
            slot = nextSibling->Slot;
        else if (parent->Level == -1)
            slot = m_slotCount;
        else
            slot = parent->LastSubItemSlot + 1;
    }
    const bool isCollapsed = parent->GroupVisibility == Visibility::Collapsed
        || (parent->Slot >= 0 && m_collapsedSlotsTable.Contains(parent->Slot));
    std::shared_ptr<DataGridRowGroupInfo> info;
    if (group)
        info = std::make_shared<DataGridRowGroupInfo>(group, Visibility::Visible, parent->Level + 1, slot, slot);
    InsertElementAt(slot, group ? -1 : m_dataConnection.IndexOf(newEntry), newEntry, isCollapsed, info);
    CorrectLastSubItemSlotsAfterInsertion(*parent);
    if (parent->Level >= 0 && parent->LastSubItemSlot - parent->Slot == 1)
        EnsureAnscestorsExpanderButtonChecked(*parent);
    RefreshGroupHeaderTitle(*parent);
    if (group) {
        if (int(m_rowGroupHeightsByLevel.size()) <= info->Level) {
            m_rowGroupHeightsByLevel.resize(std::size_t(info->Level + 1), m_rowGroupHeaderHeightEstimate);
        }
        if (IObservableVector* items = group->GroupItems()) {
            HookupVectorChangedListenerToGroup(items);
            // A group that arrives with content brings its slots along, entry by entry; the source holds all of
            // them already, so rows are realised only once every slot is in place.
            {
                DisplayFillDeferral deferral(*this);
                for (int i = 0; i < items->Count(); ++i)
                    OnCollectionViewGroupItemInserted(*items, items->GetAt(i), i);
            }
            ComputeScrollBarsLayout();
        }
        RefreshRowGroupHeaders();
        EnsureRowGroupSpacerColumn();
    }
}

void DataGrid::CorrectLastSubItemSlotsAfterInsertion(DataGridRowGroupInfo& info)
{
    ++info.LastSubItemSlot;
    int level = info.Level;
    for (int h = m_rowGroupHeadersTable.GetPreviousIndex(info.Slot); h != -1 && level > 0;
         h = m_rowGroupHeadersTable.GetPreviousIndex(h)) {
        const auto ancestor = m_rowGroupHeadersTable.GetValueAt(h);
        if (ancestor->Level < level) {
            ++ancestor->LastSubItemSlot;
            level = ancestor->Level;
        }
    }
}

void DataGrid::EnsureAnscestorsExpanderButtonChecked(const DataGridRowGroupInfo& info)
{
    int slot = info.Slot;
    int level = info.Level;
    while (slot != -1 && IsSlotVisible(slot)) {
        auto element = m_displayData.GetDisplayedElement(slot);
        if (element && !element->IsRow())
            static_cast<DataGridRowGroupHeader&>(*element).EnsureExpanderButtonIsChecked();
        if (level <= 0)
            break;
        slot = m_rowGroupHeadersTable.GetPreviousIndex(slot);
        if (slot != -1)
            level = m_rowGroupHeadersTable.GetValueAt(slot)->Level;
    }
}

void DataGrid::RefreshGroupHeaderTitle(const DataGridRowGroupInfo& info)
{
    // The item count in the title follows the group's items.
    if (info.Slot < 0 || !IsSlotVisible(info.Slot))
        return;
    if (auto element = m_displayData.GetDisplayedElement(info.Slot); element && !element->IsRow()) {
        auto& header = static_cast<DataGridRowGroupHeader&>(*element);
        header.UpdateTitleElements();
        header.ApplyState(false);
    }
}

void DataGrid::UnhookGroupListeners(const ICollectionViewGroup& group)
{
    IObservableVector* items = group.GroupItems();
    if (!items)
        return;
    UnhookVectorChangedListenerFromGroup(items);
    for (int i = 0; i < items->Count(); ++i) {
        if (auto sub = items->AsGroup(items->GetAt(i)))
            UnhookGroupListeners(*sub);
    }
}

namespace {
// The data items of a group and its subgroups in slot order.
void collectLeafItems(const ICollectionViewGroup& group, std::vector<DataItem>& items)
{
    const IObservableVector* entries = group.GroupItems();
    if (!entries)
        return;
    for (int i = 0; i < entries->Count(); ++i) {
        const DataItem entry = entries->GetAt(i);
        if (auto sub = entries->AsGroup(entry))
            collectLeafItems(*sub, items);
        else
            items.push_back(entry);
    }
}
} // namespace

void DataGrid::OnCollectionViewGroupItemRemoved(IObservableVector& groupItems, const DataItem& removedEntry, int index)
{
    // The entry has left its vector already: a group is recognised by the header the grid keeps for it.
    std::shared_ptr<ICollectionViewGroup> group = groupItems.AsGroup(removedEntry);
    if (!group) {
        if (const auto known = RowGroupInfoFromItem(removedEntry))
            group = known->CollectionViewGroup;
    }
    if (!group) {
        const auto parent = GetParentGroupInfo(&groupItems);
        if (!parent)
            return;
        int slot = parent->Slot + 1 + index;
        if (parent->Level == -1 && !m_rowGroupHeadersTable.IsEmpty())
            slot = m_slotCount - 1;
        RemoveElementAt(slot, removedEntry, true);
        RefreshGroupHeaderTitle(*parent);
        return;
    }
    UnhookGroupListeners(*group);
    const auto info = RowGroupInfoFromCollectionViewGroup(group.get());
    if (!info)
        return;
    // Every slot of the group goes, subgroups included, and then its header, each the ordinary way. The source
    // has dropped all of them at once: no row is realised until the slots agree with it again.
    {
        DisplayFillDeferral deferral(*this);
        std::vector<DataItem> items;
        collectLeafItems(*group, items);
        std::size_t next = 0;
        while (info->LastSubItemSlot > info->Slot) {
            const int slot = info->Slot + 1;
            if (m_rowGroupHeadersTable.Contains(slot))
                RemoveElementAt(slot, nullptr, false);
            else
                RemoveElementAt(slot, next < items.size() ? items[next++] : nullptr, true);
        }
        RemoveElementAt(info->Slot, nullptr, false);
    }
    ComputeScrollBarsLayout();
    if (m_rowGroupHeadersTable.IsEmpty())
        EnsureRowGroupSpacerColumn();
}

void DataGrid::SetRowGroupHeaderStyles(std::vector<StylePtr> styles)
{
    m_rowGroupHeaderStyles = std::move(styles);
    RowGroupHeaderStyles_CollectionChanged();
}

void DataGrid::RowGroupHeaderStyles_CollectionChanged()
{
    const StylePtr oldLast = m_previousRowGroupHeaderStyles.empty() ? nullptr : m_previousRowGroupHeaderStyles.back();
    while (m_previousRowGroupHeaderStyles.size() < m_rowGroupHeaderStyles.size())
        m_previousRowGroupHeaderStyles.push_back(oldLast);
    const StylePtr newLast = m_rowGroupHeaderStyles.empty() ? nullptr : m_rowGroupHeaderStyles.back();
    for (const auto& child : m_rowsPresenter.Children()) {
        if (child->IsRow())
            continue;
        const int level = static_cast<DataGridRowGroupHeader&>(*child).Level();
        const StylePtr oldStyle = level < int(m_previousRowGroupHeaderStyles.size())
            ? m_previousRowGroupHeaderStyles[std::size_t(level)]
            : oldLast;
        const StylePtr newStyle = level < int(m_rowGroupHeaderStyles.size()) ? m_rowGroupHeaderStyles[std::size_t(level)]
                                                                             : newLast;
        if (!child->Style() || child->Style() == oldStyle) {
            // A style for another kind of element is not applied.
            if (!newStyle || newStyle->TargetType().isEmpty() || newStyle->TargetType() == QLatin1String("DataGridRowGroupHeader"))
                child->SetStyle(newStyle && !newStyle->TargetType().isEmpty() ? newStyle : nullptr);
            RefreshElement(*child, IDataGridHost::ElementAspect::HeaderStyle);
        }
    }
    m_previousRowGroupHeaderStyles = m_rowGroupHeaderStyles;
}

std::shared_ptr<DataGridRowGroupHeader> DataGrid::GetUsedGroupHeader(int slot,
                                                                    const std::shared_ptr<DataGridRowGroupInfo>& info)
{
    std::shared_ptr<DataGridRowGroupHeader> header;
    if (!m_displayData.RecycledGroupHeaders.empty()) {
        header = m_displayData.RecycledGroupHeaders.back();
        m_displayData.RecycledGroupHeaders.pop_back();
    } else if (!m_displayData.FullyRecycledGroupHeaders.empty()) {
        header = m_displayData.FullyRecycledGroupHeaders.back();
        m_displayData.FullyRecycledGroupHeaders.pop_back();
        header->SetElementVisibility(Visibility::Visible);
    } else {
        header = std::make_shared<DataGridRowGroupHeader>();
    }
    header->RowGroupInfo = info;
    header->SetSlot(slot);
    header->SetOwningGrid(this);
    return header;
}

} // namespace vanrik
