// The grid's core: construction, its properties, the items source and the rebuilds it causes, the headers'
// sizes and the visual states.

#include "datagrid/DataGrid.h"

#include "datagrid/DataGridInternal.h"
#include "datagrid/DataGridError.h"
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
} // namespace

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
        // The spacer in front of grouped rows is frozen with the headers.
        ProcessFrozenColumnCount();
        if (m_areRowGroupHeadersFrozen)
            ForEachRealisedGroupHeader([](DataGridRowGroupHeader& header) { header.ClearFrozenStates(); });
    });
}

void DataGrid::ProcessFrozenColumnCount()
{
    CorrectColumnFrozenStates();
    ComputeScrollBarsLayout();
    ForEachRealisedRow([](DataGridRow& row) { row.InvalidateHorizontalArrange(); });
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
    SetProperty(CellStyleProperty, m_cellStyle, value, false, [this](const StylePtr& oldValue) {
        // A style a cell got from elsewhere stays; cells still carrying the old grid-wide style take the new one.
        ForEachRealisedRow([&oldValue](DataGridRow& row) {
            for (const auto& cell : row.Cells())
                cell->EnsureStyle(oldValue);
            row.ApplyCellsState(false);
        });
        m_lastEstimatedSlot = -1;
        // Its font and padding may change the rows' heights.
        InvalidateRowsMeasure();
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
    SetProperty(ColumnHeaderStyleProperty, m_columnHeaderStyle, value, false, [this](const StylePtr& oldValue) {
        // Headers not made yet take the style when they are made.
        for (int i = 0; i < m_columns.InternalCount(); ++i) {
            if (DataGridColumn* column = m_columns.at(i); column->HasHeaderCell())
                column->HeaderCell()->EnsureStyle(oldValue);
        }
        if (DataGridColumn& filler = m_columns.FillerColumn(); filler.HasHeaderCell())
            filler.HeaderCell()->EnsureStyle(oldValue);
        // Its font and padding may change the headers' height.
        InvalidateMeasure();
    });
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
        ProcessFrozenColumnCount();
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
        // Shown details of rows without a template of their own are made again from the new one.
        ForEachRealisedRow([](DataGridRow& row) {
            if (row.DetailsVisibility() == Visibility::Visible && !row.DetailsTemplate()) {
                row.DropStaleDetails();
                row.Refresh(int(IDataGridHost::ElementAspect::Details));
            }
        });
        UpdateRowDetailsHeightEstimate();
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
        InvalidateRowsMeasure();
    });
}

void DataGrid::SetRowStyle(const StylePtr& value)
{
    SetProperty(RowStyleProperty, m_rowStyle, value, false, [this](const StylePtr& oldValue) {
        // A style set on a row itself survives; rows still carrying the old grid-wide style take the new one.
        ForEachRealisedRow([&](DataGridRow& row) {
            if (!row.Style() || row.Style() == oldValue) {
                row.SetStyle(m_rowStyle);
                // The style's brushes count as the row's own.
                row.EnsureBackground();
                row.EnsureForeground();
            }
        });
        m_lastEstimatedSlot = -1;
        // Its font may change the rows' heights.
        InvalidateRowsMeasure();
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

void DataGrid::SetBackground(const Brush& value)
{
    SetProperty(BackgroundProperty, m_background, value, false, [this](const Brush&) {
        if (m_host)
            m_host->OnLayoutChanged();
    });
}

void DataGrid::SetBorderBrush(const Brush& value)
{
    SetProperty(BorderBrushProperty, m_borderBrush, value, false, [this](const Brush&) {
        if (m_host)
            m_host->OnLayoutChanged();
    });
}

void DataGrid::SetBorderThickness(const QMarginsF& value)
{
    // The border takes room from the headers and rows.
    SetProperty(BorderThicknessProperty, m_borderThickness, value, false, [this](const QMarginsF&) {
        if (m_host)
            m_host->OnLayoutChanged();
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
    // Never the spacer that indents grouped rows; a scrolled grid starts at its first displayed scrolling column.
    const DataGridColumn* column = m_columns.FirstVisibleNonFillerColumn();
    if (!column)
        return -1;
    if (!column->IsFrozen() && m_displayData.FirstDisplayedScrollingCol >= column->Index())
        return m_displayData.FirstDisplayedScrollingCol;
    return column->Index();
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

} // namespace vanrik
