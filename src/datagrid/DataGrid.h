#pragma once

#include "datagrid/DataGridBeginningEditEventArgs.h"
#include "datagrid/DataGridCellCoordinates.h"
#include "datagrid/DataGridCellEditEndedEventArgs.h"
#include "datagrid/DataGridCellEditEndingEventArgs.h"
#include "datagrid/DataGridCellsPresenter.h"
#include "datagrid/DataGridColumnCollection.h"
#include "datagrid/DataGridColumnHeader.h"
#include "datagrid/DataGridColumnEventArgs.h"
#include "datagrid/DataGridColumnHeaderInteractionInfo.h"
#include "datagrid/DataGridColumnHeadersPresenter.h"
#include "datagrid/DataGridDataConnection.h"
#include "datagrid/DataGridDataTemplate.h"
#include "datagrid/DataGridDeferredOperation.h"
#include "datagrid/DataGridDisplayData.h"
#include "datagrid/DataGridEditingTrigger.h"
#include "datagrid/DataGridEnums.h"
#include "datagrid/DataGridKeyEventArgs.h"
#include "datagrid/DataGridLength.h"
#include "datagrid/DataGridRow.h"
#include "datagrid/DataGridRowEditEndingEventArgs.h"
#include "datagrid/DataGridRowGroupHeader.h"
#include "datagrid/DataGridRowClipboardEventArgs.h"
#include "datagrid/DataGridRowGroupInfo.h"
#include "datagrid/DataGridPreparingCellForEditEventArgs.h"
#include "datagrid/DataGridRowsPresenter.h"
#include "datagrid/DataGridSelectedItemsCollection.h"
#include "datagrid/DataGridStyle.h"
#include "datagrid/IDataGridHost.h"
#include "datagrid/IndexToValueTable.h"
#include "datagrid/SelectionChangedEventArgs.h"
#include "utility/Errors.h"
#include "utility/Signal.h"

#include <QBrush>
#include <QMarginsF>
#include <QStringList>
#include <QSizeF>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

// The table control's engine: it shows the items of a source as rows addressed by slots, realises only the
// rows that fit, scrolls by pixels, and keeps selection, current cell and their events exact. It reaches the
// screen only through its host; layout runs in doLayout(), which the host calls when asked.
class DataGrid
{
public:
    using Brush = std::optional<QBrush>;
    using StylePtr = std::shared_ptr<const DataGridStyle>;
    using TemplatePtr = std::shared_ptr<const DataGridDataTemplate>;

    explicit DataGrid(IDataGridHost* host = nullptr);
    DataGrid(const DataGrid&) = delete;
    DataGrid& operator=(const DataGrid&) = delete;
    ~DataGrid();

    IDataGridHost* Host() const { return m_host; }
    void SetHost(IDataGridHost* host) { m_host = host; }

    // ---- Properties ----
    // Property names, as announced by PropertyChanged.
    static constexpr const char* AlternatingRowBackgroundProperty = "AlternatingRowBackground";
    static constexpr const char* AlternatingRowForegroundProperty = "AlternatingRowForeground";
    static constexpr const char* AreRowDetailsFrozenProperty = "AreRowDetailsFrozen";
    static constexpr const char* AreRowGroupHeadersFrozenProperty = "AreRowGroupHeadersFrozen";
    static constexpr const char* CanUserReorderColumnsProperty = "CanUserReorderColumns";
    static constexpr const char* CanUserResizeColumnsProperty = "CanUserResizeColumns";
    static constexpr const char* CanUserSortColumnsProperty = "CanUserSortColumns";
    static constexpr const char* CellStyleProperty = "CellStyle";
    static constexpr const char* ClipboardCopyModeProperty = "ClipboardCopyMode";
    static constexpr const char* ColumnHeaderHeightProperty = "ColumnHeaderHeight";
    static constexpr const char* ColumnHeaderStyleProperty = "ColumnHeaderStyle";
    static constexpr const char* ColumnWidthProperty = "ColumnWidth";
    static constexpr const char* DataFetchSizeProperty = "DataFetchSize";
    static constexpr const char* DragIndicatorStyleProperty = "DragIndicatorStyle";
    static constexpr const char* DropLocationIndicatorStyleProperty = "DropLocationIndicatorStyle";
    static constexpr const char* FrozenColumnCountProperty = "FrozenColumnCount";
    static constexpr const char* GridLinesVisibilityProperty = "GridLinesVisibility";
    static constexpr const char* HeadersVisibilityProperty = "HeadersVisibility";
    static constexpr const char* HorizontalGridLinesBrushProperty = "HorizontalGridLinesBrush";
    static constexpr const char* HorizontalScrollBarVisibilityProperty = "HorizontalScrollBarVisibility";
    static constexpr const char* IncrementalLoadingThresholdProperty = "IncrementalLoadingThreshold";
    static constexpr const char* IncrementalLoadingTriggerProperty = "IncrementalLoadingTrigger";
    static constexpr const char* IsReadOnlyProperty = "IsReadOnly";
    static constexpr const char* IsValidProperty = "IsValid";
    static constexpr const char* ItemsSourceProperty = "ItemsSource";
    static constexpr const char* MaxColumnWidthProperty = "MaxColumnWidth";
    static constexpr const char* MinColumnWidthProperty = "MinColumnWidth";
    static constexpr const char* RowBackgroundProperty = "RowBackground";
    static constexpr const char* RowDetailsTemplateProperty = "RowDetailsTemplate";
    static constexpr const char* RowDetailsVisibilityModeProperty = "RowDetailsVisibilityMode";
    static constexpr const char* RowForegroundProperty = "RowForeground";
    static constexpr const char* RowHeaderStyleProperty = "RowHeaderStyle";
    static constexpr const char* RowHeaderWidthProperty = "RowHeaderWidth";
    static constexpr const char* RowHeightProperty = "RowHeight";
    static constexpr const char* RowStyleProperty = "RowStyle";
    static constexpr const char* SelectedIndexProperty = "SelectedIndex";
    static constexpr const char* SelectedItemProperty = "SelectedItem";
    static constexpr const char* SelectionModeProperty = "SelectionMode";
    static constexpr const char* VerticalGridLinesBrushProperty = "VerticalGridLinesBrush";
    static constexpr const char* VerticalScrollBarVisibilityProperty = "VerticalScrollBarVisibility";

    const Brush& AlternatingRowBackground() const { return m_alternatingRowBackground; }
    void SetAlternatingRowBackground(const Brush& value);
    const Brush& AlternatingRowForeground() const { return m_alternatingRowForeground; }
    void SetAlternatingRowForeground(const Brush& value);
    bool AreRowDetailsFrozen() const { return m_areRowDetailsFrozen; }
    void SetAreRowDetailsFrozen(bool value);
    bool AreRowGroupHeadersFrozen() const { return m_areRowGroupHeadersFrozen; }
    void SetAreRowGroupHeadersFrozen(bool value);
    bool CanUserReorderColumns() const { return m_canUserReorderColumns; }
    void SetCanUserReorderColumns(bool value);
    bool CanUserResizeColumns() const { return m_canUserResizeColumns; }
    void SetCanUserResizeColumns(bool value);
    bool CanUserSortColumns() const { return m_canUserSortColumns; }
    void SetCanUserSortColumns(bool value);
    const StylePtr& CellStyle() const { return m_cellStyle; }
    void SetCellStyle(const StylePtr& value);
    DataGridClipboardCopyMode ClipboardCopyMode() const { return m_clipboardCopyMode; }
    void SetClipboardCopyMode(DataGridClipboardCopyMode value);
    double ColumnHeaderHeight() const { return m_columnHeaderHeight; }
    void SetColumnHeaderHeight(double value);
    const StylePtr& ColumnHeaderStyle() const { return m_columnHeaderStyle; }
    void SetColumnHeaderStyle(const StylePtr& value);
    const DataGridLength& ColumnWidth() const { return m_columnWidth; }
    void SetColumnWidth(const DataGridLength& value);
    double DataFetchSize() const { return m_dataFetchSize; }
    void SetDataFetchSize(double value);
    const StylePtr& DragIndicatorStyle() const { return m_dragIndicatorStyle; }
    void SetDragIndicatorStyle(const StylePtr& value);
    const StylePtr& DropLocationIndicatorStyle() const { return m_dropLocationIndicatorStyle; }
    void SetDropLocationIndicatorStyle(const StylePtr& value);
    int FrozenColumnCount() const { return m_frozenColumnCount; }
    void SetFrozenColumnCount(int value);
    DataGridGridLinesVisibility GridLinesVisibility() const { return m_gridLinesVisibility; }
    void SetGridLinesVisibility(DataGridGridLinesVisibility value);
    DataGridHeadersVisibility HeadersVisibility() const { return m_headersVisibility; }
    void SetHeadersVisibility(DataGridHeadersVisibility value);
    const Brush& HorizontalGridLinesBrush() const { return m_horizontalGridLinesBrush; }
    void SetHorizontalGridLinesBrush(const Brush& value);
    ScrollBarVisibility HorizontalScrollBarVisibility() const { return m_horizontalScrollBarVisibility; }
    void SetHorizontalScrollBarVisibility(ScrollBarVisibility value);
    bool IsReadOnly() const { return m_isReadOnly; }
    void SetIsReadOnly(bool value);
    bool IsValid() const { return m_isValid; }
    // Read-only from outside: always refused.
    void SetIsValid(bool value);
    double IncrementalLoadingThreshold() const { return m_incrementalLoadingThreshold; }
    void SetIncrementalLoadingThreshold(double value);
    IncrementalLoadingTrigger IncrementalLoadingTriggerValue() const { return m_incrementalLoadingTrigger; }
    void SetIncrementalLoadingTrigger(IncrementalLoadingTrigger value);
    const std::shared_ptr<IEnumerable>& ItemsSource() const { return m_itemsSource; }
    void SetItemsSource(const std::shared_ptr<IEnumerable>& value);
    double MaxColumnWidth() const { return m_maxColumnWidth; }
    void SetMaxColumnWidth(double value);
    double MinColumnWidth() const { return m_minColumnWidth; }
    void SetMinColumnWidth(double value);
    const Brush& RowBackground() const { return m_rowBackground; }
    void SetRowBackground(const Brush& value);
    const TemplatePtr& RowDetailsTemplate() const { return m_rowDetailsTemplate; }
    void SetRowDetailsTemplate(const TemplatePtr& value);
    DataGridRowDetailsVisibilityMode RowDetailsVisibilityMode() const { return m_rowDetailsVisibilityMode; }
    void SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode value);
    const Brush& RowForeground() const { return m_rowForeground; }
    void SetRowForeground(const Brush& value);
    double RowHeight() const { return m_rowHeight; }
    void SetRowHeight(double value);
    double RowHeaderWidth() const { return m_rowHeaderWidth; }
    void SetRowHeaderWidth(double value);
    const StylePtr& RowHeaderStyle() const { return m_rowHeaderStyle; }
    void SetRowHeaderStyle(const StylePtr& value);
    const StylePtr& RowStyle() const { return m_rowStyle; }
    void SetRowStyle(const StylePtr& value);
    DataGridSelectionMode SelectionMode() const { return m_selectionMode; }
    void SetSelectionMode(DataGridSelectionMode value);
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int value);
    const DataItem& SelectedItem() const { return m_selectedItem; }
    void SetSelectedItem(const DataItem& value);
    const Brush& VerticalGridLinesBrush() const { return m_verticalGridLinesBrush; }
    void SetVerticalGridLinesBrush(const Brush& value);
    ScrollBarVisibility VerticalScrollBarVisibility() const { return m_verticalScrollBarVisibility; }
    void SetVerticalScrollBarVisibility(ScrollBarVisibility value);

    // The control's own background and border, inside which the headers and rows lie.
    static constexpr const char* BackgroundProperty = "Background";
    static constexpr const char* BorderBrushProperty = "BorderBrush";
    static constexpr const char* BorderThicknessProperty = "BorderThickness";
    const Brush& Background() const { return m_background; }
    void SetBackground(const Brush& value);
    const Brush& BorderBrush() const { return m_borderBrush; }
    void SetBorderBrush(const Brush& value);
    const QMarginsF& BorderThickness() const { return m_borderThickness; }
    void SetBorderThickness(const QMarginsF& value);

    QString RowGroupHeaderPropertyNameAlternative;
    // The styles of group headers by level; the last one serves every deeper level.
    const std::vector<StylePtr>& RowGroupHeaderStyles() const { return m_rowGroupHeaderStyles; }
    void SetRowGroupHeaderStyles(std::vector<StylePtr> styles);

    // Raises the current-cell change counter for a scope; a pending change is announced when it falls to 0.
    struct CurrentCellChangeScope
    {
        explicit CurrentCellChangeScope(DataGrid& grid) : grid(grid) { grid.NoCurrentCellChangeCountIncrement(); }
        ~CurrentCellChangeScope() noexcept(false) { grid.NoCurrentCellChangeCountDecrement(); }
        DataGrid& grid;
    };

    // Holds both events back for a scope: a batch of selection and currency changes raises CurrentCellChanged and
    // SelectionChanged at most once each, when the scope ends.
    struct SelectionChangeScope
    {
        explicit SelectionChangeScope(DataGrid& grid) : grid(grid)
        {
            grid.NoSelectionChangeCountIncrement();
            grid.NoCurrentCellChangeCountIncrement();
        }
        ~SelectionChangeScope() noexcept(false)
        {
            grid.NoCurrentCellChangeCountDecrement();
            grid.NoSelectionChangeCountDecrement();
        }
        DataGrid& grid;
    };

    // ---- Other public members ----
    DataGridColumnCollection& Columns() { return m_columns; }
    const DataGridColumnCollection& Columns() const { return m_columns; }
    DataGridSelectedItemsCollection& SelectedItems() { return m_selectedItems; }
    DataGridColumn* CurrentColumn() const { return m_columns.at(m_currentColumnIndex); }
    void SetCurrentColumn(DataGridColumn* column);
    DataItem CurrentItem() const;
    // Brings a row, a group header or a column into view; false when nothing could move (an edit that could not
    // be committed, an item or column the grid does not know).
    bool ScrollIntoView(const DataItem& item, DataGridColumn* column = nullptr);

    // ---- Events ----
    Signal<const QString&> PropertyChanged;
    Signal<const SelectionChangedEventArgs&> SelectionChanged;
    Signal<> CurrentCellChanged;
    Signal<DataGridRow&> LoadingRow;
    Signal<DataGridRow&> UnloadingRow;
    Signal<DataGridRowGroupHeader&> UnloadingRowGroup;
    // A row's details content was made and given its item, or is about to lose it.
    Signal<DataGridRow&> LoadingRowDetails;
    Signal<DataGridRow&> UnloadingRowDetails;
    // A row's details were shown or hidden by its selection, its own setting or the grid's mode.
    Signal<DataGridRow&> DetailsVisibilityChangedForRow;
    Signal<DataGridRowEditEndingEventArgs&> RowEditEnding;
    Signal<DataGridRow&, DataGridEditAction> RowEditEnded;
    // A row went into edit mode (no event of its own: the automation peer announces it as invoking the row).
    Signal<DataGridRow&> RowEditBegun;
    // A header was clicked: the handler sorts the items and sets the columns' SortDirection; the grid never sorts.
    Signal<const DataGridColumnEventArgs&> Sorting;
    Signal<const DataGridColumnEventArgs&> ColumnDisplayIndexChanged;
    Signal<DataGridColumnReorderingEventArgs&> ColumnReordering;
    Signal<const DataGridColumnEventArgs&> ColumnReordered;
    Signal<const DataGridDragEventArgs&> ColumnHeaderDragStarted;
    Signal<const DataGridDragEventArgs&> ColumnHeaderDragDelta;
    Signal<const DataGridDragEventArgs&> ColumnHeaderDragCompleted;
    // Cell and row edits, in this order: BeginningEdit, PreparingCellForEdit, CellEditEnding, CellEditEnded,
    // RowEditEnding, RowEditEnded. The "Ending" ones may cancel.
    Signal<DataGridBeginningEditEventArgs&> BeginningEdit;
    Signal<const DataGridPreparingCellForEditEventArgs&> PreparingCellForEdit;
    Signal<DataGridCellEditEndingEventArgs&> CellEditEnding;
    Signal<const DataGridCellEditEndedEventArgs&> CellEditEnded;
    // Once per copied row, after its cells were filled in; a handler may change them.
    Signal<DataGridRowClipboardEventArgs&> CopyingRowClipboardContent;

    // ---- Columns: widths ----
    bool UsesStarSizing() const;
    bool AutoSizingColumns() const { return m_autoSizingColumns; }
    void SetAutoSizingColumns(bool value);
    const std::optional<QSizeF>& RowsPresenterAvailableSize() const { return m_rowsPresenterAvailableSize; }
    void SetRowsPresenterAvailableSize(const std::optional<QSizeF>& size);
    // Widths are rounded to device pixels at this scale (the screen's pixels per unit).
    bool UseLayoutRounding() const { return m_useLayoutRounding; }
    void SetUseLayoutRounding(bool value) { m_useLayoutRounding = value; }
    double LayoutScale() const { return m_layoutScale; }
    void SetLayoutScale(double scale) { m_layoutScale = scale > 0 ? scale : 1.0; }
    double AdjustColumnWidths(int displayIndex, double amount, bool userInitiated);
    double IncreaseColumnWidths(int displayIndex, double amount, bool userInitiated);
    double DecreaseColumnWidths(int displayIndex, double amount, bool userInitiated);
    double AdjustStarColumnWidths(int displayIndex, double adjustment, bool userInitiated);
    void AutoSizeColumn(DataGridColumn& column, double desiredWidth);
    void OnColumnMinWidthChanged(DataGridColumn& column, double oldValue);
    void OnColumnMaxWidthChanged(DataGridColumn& column, double oldValue);
    void OnFillerColumnWidthNeeded(double finalWidth);
    void EnsureHorizontalLayout();
    // The width and height a header's or a cell's content asks for, from the host.
    QSizeF MeasureColumnHeader(DataGridColumnHeader& header, double availableWidth);
    QSizeF MeasureCell(DataGridColumn& column, DataGridRow& row, double availableWidth);

    // ---- Columns: changes, order, frozen columns ----
    bool InDisplayIndexAdjustments() const { return m_inDisplayIndexAdjustments; }
    void SetInDisplayIndexAdjustments(bool value) { m_inDisplayIndexAdjustments = value; }
    int FrozenColumnCountWithFiller() const;
    DataGridCellCoordinates OnInsertingColumn(int columnIndexInserted, DataGridColumn& insertColumn);
    void OnInsertedColumn_PreNotification(DataGridColumn& insertedColumn);
    void OnInsertedColumn_PostNotification(DataGridCellCoordinates newCurrentCell, int newDisplayIndex);
    DataGridCellCoordinates OnRemovingColumn(DataGridColumn& removedColumn);
    void OnRemovedColumn_PreNotification(DataGridColumn& removedColumn);
    void OnRemovedColumn_PostNotification(DataGridCellCoordinates newCurrentCell);
    void OnClearingColumns();
    void OnColumnCollectionChanged();
    void OnColumnDisplayIndexChanging(DataGridColumn& targetColumn, int newDisplayIndex);
    void OnColumnDisplayIndexChanged(DataGridColumn* column);
    void OnColumnDisplayIndexChanged_PostNotification();
    void CorrectColumnFrozenStates();
    // The frozen states follow the frozen column count (the spacer counted): columns, scroll bars and rows.
    void ProcessFrozenColumnCount();
    void OnColumnVisibleStateChanging(DataGridColumn& targetColumn);
    void OnColumnVisibleStateChanged(DataGridColumn& updatedColumn);
    void OnColumnReadOnlyStateChanging(DataGridColumn& column, bool isReadOnly);
    void OnColumnCellStyleChanged(DataGridColumn& column, const StylePtr& previousStyle);
    void OnColumnElementStyleChanged(DataGridColumn& column);
    // A cell's new display (or editing) element takes its bound column's element (or editing element) style.
    void ApplyElementStyle(DataGridColumn& column, DataGridCell& cell, bool isEditing);
    void OnColumnBindingChanged(DataGridColumn& column);
    void RefreshColumnElements(DataGridColumn& column, const QString& propertyName);
    void EnsureVerticalGridLines();
    void AddNewCellPrivate(DataGridRow& row, DataGridColumn& column);
    void CompleteCellsCollection(DataGridRow& row);

    // ---- Horizontal scrolling ----
    double HorizontalOffset() const { return m_horizontalOffset; }
    void SetHorizontalOffset(double value);
    void UpdateHorizontalOffset(double value);
    double FirstColumnHiddenWidth() const { return m_firstColumnHiddenWidth; }
    // After the rows area grew while scrolled sideways, the part of the offset its next layout gives back: cells
    // that this brings into view count as displayed already while the rows are measured.
    double ExtraHorizontalShift() const { return m_pendingHorizontalCorrection; }
    int FirstDisplayedScrollingColumn() const { return m_displayData.FirstDisplayedScrollingCol; }
    int LastTotallyDisplayedScrollingColumn() const { return m_displayData.LastTotallyDisplayedScrollingCol; }
    void UpdateDisplayedColumns();
    int ComputeFirstVisibleScrollingColumn();
    void ComputeDisplayedColumns();
    double GetColumnXFromIndex(int index) const;
    bool ScrollColumnIntoView(int columnIndex);
    void ScrollColumns(int columns);
    double GetHorizontalSmallScrollIncrease() const;
    double GetHorizontalSmallScrollDecrease() const;
    double GetVerticalSmallScrollIncrease();
    // One wheel notch of 120 scrolls 30 pixels; true when anything moved (an unmoved wheel is left to others).
    bool OnPointerWheelChanged(int delta, bool horizontalWheel);

    // ---- Row headers ----
    double RowHeadersDesiredWidth() const { return m_rowHeadersDesiredWidth; }
    void SetRowHeadersDesiredWidth(double value);
    double ActualRowHeaderWidth() const;
    bool EnsureRowHeaderWidth();

    // ---- Column headers ----
    DataGridColumnHeadersPresenter& ColumnHeadersPresenter() { return m_columnHeadersPresenter; }
    DataGridColumnHeaderInteractionInfo& ColumnHeaderInteractionInfo() { return m_columnHeaderInteractionInfo; }
    void ResetColumnHeaderInteractionInfo();
    bool ColumnHeaderHasFocus() const { return m_columnHeaderHasFocus; }
    void SetColumnHeaderHasFocus(bool value);
    DataGridColumn* FocusedColumn() const { return m_focusedColumn; }
    // The height of the column headers after the last layout.
    double ColumnHeadersHeight() const { return m_columnHeadersHeight; }

    // ---- Visual states ----
    // Goes to the first of the names the look accepts; the view's painter knows every state name.
    static QString GoToVisualState(const QStringList& names, bool useTransitions);
    // Runs work on the next turn of the host's event loop (a queued sort).
    void PostToDispatcher(std::function<void()> work);
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool enabled);
    // "Normal" or "Disabled".
    const QString& CommonVisualState() const { return m_commonVisualState; }

    // ---- Layout ----
    // The size of the rows area the host offers.
    void SetAvailableSize(const QSizeF& size);
    void InvalidateMeasure();
    void InvalidateRowsMeasure();
    void doLayout();
    // Runs a pending layout at once (tests).
    void layoutNow();
    bool HasBeenMeasured() const { return m_hasBeenMeasured; }
    // A layout was asked of the host and has not run yet.
    bool IsLayoutPending() const { return m_layoutScheduled; }
    double CellsHeight() const;
    double CellsWidth() const;

    // ---- Scrolling ----
    double VerticalOffset() const { return m_verticalOffset; }
    double FirstElementHiddenHeight() const { return m_firstElementHiddenHeight; }
    double AvailableDisplayHeight() const { return m_availableDisplayHeight; }
    double VerticalScrollBarMaximum() const { return m_verticalBarMaximum; }
    double VerticalScrollBarViewport() const { return m_verticalBarViewport; }
    double VerticalScrollBarValue() const { return m_verticalBarValue; }
    bool VerticalScrollBarShown() const { return m_verticalBarVisible; }
    // The vertical scroll bar moved to value: the distance is applied by the next layout.
    void ProcessVerticalScroll(double value);
    enum class ScrollEventType { SmallDecrement, SmallIncrement, LargeDecrement, LargeIncrement, ThumbPosition,
                                 ThumbTrack, First, Last, EndScroll };
    // A scroll bar's own scroll event: arrows step one row or one column; other events carry the bar's value.
    void ProcessVerticalScroll(ScrollEventType type, double barValue);
    void ProcessHorizontalScroll(ScrollEventType type, double barValue);
    bool VerticalScrollBarEnabled() const { return m_verticalBarEnabled; }
    bool HorizontalScrollBarShown() const { return m_horizontalBarVisible; }
    bool HorizontalScrollBarEnabled() const { return m_horizontalBarEnabled; }
    double HorizontalScrollBarMaximum() const { return m_horizontalBarMaximum; }
    double HorizontalScrollBarViewport() const { return m_horizontalBarViewport; }
    double HorizontalScrollBarValue() const { return m_horizontalBarValue; }
    double FrozenColumnScrollBarSpacerWidth() const { return m_frozenColumnScrollBarSpacerWidth; }
    bool TopRightCornerHeaderVisible() const { return m_topRightCornerHeaderVisible; }
    bool BottomRightCornerVisible() const { return m_bottomRightCornerVisible; }

    // ---- Scroll-bar indicators ----
    enum class ScrollBarVisualState { NoIndicator = 0, TouchIndicator = 1, MouseIndicator = 2, MouseIndicatorFull = 3 };
    enum class ScrollBarsSeparatorVisualState { SeparatorCollapsed = 0, SeparatorExpanded = 1,
                                                SeparatorExpandedWithoutAnimation = 2,
                                                SeparatorCollapsedWithoutAnimation = 3 };
    static constexpr int kHideScrollBarsDelayMilliseconds = 2000;
    ScrollBarVisualState IndicatorState() const { return m_indicatorState; }
    ScrollBarsSeparatorVisualState SeparatorState() const { return m_separatorState; }
    // The desktop's setting for animations: with it the indicators and the separator take their animated states.
    bool AnimationsEnabled() const { return m_host && m_host->AreSettingsEnablingAnimations(); }
    void ShowScrollBars();
    void HideScrollBars(bool useTransitions);
    void HideScrollBarsAfterDelay();
    void StopHideScrollBarsTimer();
    bool HideTimerRunning() const { return static_cast<bool>(m_stopHideTimer); }
    void OnGridPointerEntered(bool isTouch);
    void OnGridPointerExited(bool isTouch);
    void OnGridPointerMoved(bool isTouch);
    void OnGridPointerPressed();
    void OnScrollBarPointerEntered(bool horizontal);
    void OnScrollBarPointerExited(bool horizontal);
    void SetScrollBarDragging(bool horizontal, bool dragging);

    // ---- Touch panning ----
    static constexpr int kTranslateX = 1;
    static constexpr int kTranslateY = 2;
    static constexpr int kTranslateRailsX = 4;
    static constexpr int kTranslateRailsY = 8;
    static constexpr int kTranslateInertia = 64;
    int RowsPresenterManipulationMode() const { return m_manipulationMode; }
    bool AllowsManipulation() const { return (m_manipulationMode & (kTranslateX | kTranslateY)) != 0; }
    void UpdateRowsPresenterManipulationMode(bool horizontalChanged, bool verticalChanged);
    static int ComputeManipulationMode(int mode, bool horizontalChanged, ScrollBarVisibility horizontal,
                                       bool verticalChanged, ScrollBarVisibility vertical);
    // A pan moved by this distance: the locked axes come from the mode (rails keep a pan on one axis).
    void ProcessPan(double deltaX, double deltaY);
    bool ProcessScrollOffsetDelta(double delta, bool isForHorizontalScroll);
    // Brings a cell into view, sideways too: a column is scrolled to unless the slot is a group header (or
    // forceHorizontalScroll asks for it anyway). Leaving the current cell commits its edit; false when that fails.
    bool ScrollSlotIntoView(int columnIndex, int slot, bool forCurrentCellChange, bool forceHorizontalScroll);
    bool ScrollSlotIntoView(int slot, bool scrolledHorizontally);
    void ScrollSlotsByHeight(double height);
    void OnRowsMeasure();
    double EdgedRowsHeightCalculated();
    // Stores the offset; a grown offset may ask an incrementally loading source for more items.
    void StoreVerticalOffset(double value);
    // The same, and the vertical scroll bar follows.
    void SetVerticalOffset(double value);
    void LoadMoreDataFromIncrementalItemsSource(double totalVisibleHeight);

    // ---- Slots, tables and rows ----
    int SlotCount() const { return m_slotCount; }
    int VisibleSlotCount() const { return m_visibleSlotCount; }
    double RowHeightEstimate() const { return m_rowHeightEstimate; }
    double RowDetailsHeightEstimate() const { return m_rowDetailsHeightEstimate; }
    // Measures the details template's content for the first item: rows not yet shown are estimated with it.
    void UpdateRowDetailsHeightEstimate();
    double RowGroupHeaderHeightEstimate() const { return m_rowGroupHeaderHeightEstimate; }
    int LastEstimatedSlot() const { return m_lastEstimatedSlot; }
    const IndexToValueTable<std::shared_ptr<DataGridRowGroupInfo>>& RowGroupHeadersTable() const
    {
        return m_rowGroupHeadersTable;
    }
    const IndexToValueTable<Visibility>& CollapsedSlotsTable() const { return m_collapsedSlotsTable; }
    const IndexToValueTable<Visibility>& RowDetailsVisibilityTable() const { return m_rowDetailsVisibilityTable; }
    DataGridDisplayData& DisplayData() { return m_displayData; }
    const DataGridDisplayData& DisplayData() const { return m_displayData; }
    DataGridRowsPresenter& RowsPresenter() { return m_rowsPresenter; }
    DataGridDataConnection& DataConnection() { return m_dataConnection; }
    const DataGridDataConnection& DataConnection() const { return m_dataConnection; }
    const std::vector<std::shared_ptr<DataGridRow>>& LoadedRows() const { return m_loadedRows; }
    std::vector<std::shared_ptr<DataGridRow>> GetAllRows() const;

    int SlotFromRowIndex(int rowIndex) const;
    int RowIndexFromSlot(int slot) const;
    int GetNextVisibleSlot(int slot) const { return m_collapsedSlotsTable.GetNextGap(slot); }
    int GetPreviousVisibleSlot(int slot) const { return m_collapsedSlotsTable.GetPreviousGap(slot); }
    bool IsSlotVisible(int slot) const;
    bool SlotIsDisplayed(int slot) const;
    bool IsRowRecyclable(const DataGridRow& row) const;
    Visibility GetRowDetailsVisibility(int rowIndex) const;
    void EnsureRowDetailsVisibility(DataGridRow& row, bool raiseNotification);
    int GetDetailsCountInclusive(int lowerSlot, int upperSlot) const;
    double GetHeightEstimate(int fromSlot, int toSlot) const;
    double GetSlotElementHeight(int slot);
    double GetSlotElementsHeight(int fromSlot, int toSlot);
    double GetExactSlotElementHeight(int slot);
    DataItem ItemFromSlot(int slot, int& rowIndex) const;
    bool IsGroupItem(const DataItem& item) const;
    std::shared_ptr<DataGridRowGroupInfo> RowGroupInfoFromItem(const DataItem& item) const;

    void InsertRowAt(int rowIndex);
    void RemoveElementAt(int slot, const DataItem& item, bool isRow);
    void InitializeElements(bool recycleRows);
    void RefreshRowsAndColumns(bool clearRows);
    void RefreshRows(bool recycleRows, bool clearRows);
    void ClearRows(bool recycle);
    void ResetDisplayedRows();
    void UpdateDisplayedRows(int newFirstDisplayedSlot, double displayHeight);
    void UpdateDisplayedRowsFromBottom(int newLastDisplayedSlot);

    // ---- Selection and currency ----
    int CurrentSlot() const { return m_currentSlot; }
    int CurrentColumnIndex() const { return m_currentColumnIndex; }
    int SelectionAnchorSlot() const { return m_selectionAnchorSlot; }
    void SetSelectionAnchorSlot(int slot) { m_selectionAnchorSlot = slot; }
    int FirstDisplayedNonFillerColumnIndex() const;
    int CurrentCellChangeSuppressCount() const { return m_noCurrentCellChangeCount; }
    int SelectionChangeSuppressCount() const { return m_noSelectionChangeCount; }
    bool SelectionChangedPending() const { return m_selectionChanged; }
    void SetSelectionChangedPending(bool pending) { m_selectionChanged = pending; }
    bool FirstCellCurrencyPending() const { return m_makeFirstDisplayedCellCurrentCellPending; }
    bool LoadingOrUnloadingRow() const { return m_loadingOrUnloadingRow; }

    virtual bool UpdateSelectionAndCurrency(int columnIndex, int slot, DataGridSelectionAction action,
                                            bool scrollIntoView);
    // A tap on a cell (column -1: on a row or its header): selection follows the modifiers, the cell becomes current.
    bool UpdateStateOnTapped(int columnIndex, int slot, bool allowEdit, bool shift, bool ctrl);
    // Set by a cell or row header that handled a tap, so the row ignores the same tap.
    bool SkipNextRowTap() const { return m_skipNextRowTap; }
    void SetSkipNextRowTap(bool skip) { m_skipNextRowTap = skip; }
    void ProcessSelectionAndCurrency(int columnIndex, const DataItem& item, int backupSlot,
                                     DataGridSelectionAction action, bool scrollIntoView);
    void UpdateStateOnCurrentChanged(const DataItem& currentItem, int currentPosition);
    bool SetCurrentCellCore(int columnIndex, int slot, bool commitEdit = true, bool endRowEdit = true);
    void MakeFirstDisplayedCellCurrentCell();
    void CoerceSelectedItem();
    void ClearRowSelection(bool resetAnchorSlot);
    void ClearRowSelection(int slotException, bool setAnchorSlot);
    void SetRowSelection(int slot, bool isSelected, bool setAnchorSlot);
    void SetRowsSelection(int startSlot, int endSlot, bool isSelected = true);
    std::vector<DataItem> GetSelectionInclusive(int startRowIndex, int endRowIndex) const
    {
        return m_selectedItems.GetSelectionInclusive(startRowIndex, endRowIndex);
    }

    // ---- Row edits ----
    DataGridRow* EditingRow() const { return m_editingRow.get(); }
    int EditingColumnIndex() const { return m_editingColumnIndex; }
    // The cell in edit mode, or null.
    DataGridCell* EditingCell() const;
    // What the column's prepare step kept of the editing element (a text column: the text before the edit).
    const QVariant& ValueBeforeEdit() const { return m_valueBeforeEdit; }
    bool GetColumnEffectiveReadOnlyState(const DataGridColumn& column) const;
    // Opens the current cell for editing when it is selected and writable.
    bool BeginEdit(const DataGridEditingTrigger& trigger = {});
    bool BeginCellEdit(const DataGridEditingTrigger& trigger);
    bool BeginRowEdit(const std::shared_ptr<DataGridRow>& row);
    bool EndCellEdit(DataGridEditAction action, bool exitEditingMode, bool keepFocus, bool raiseEvents);
    bool EndRowEdit(DataGridEditAction action, bool exitEditingMode, bool raiseEvents);
    // Ends the cell and then the row edit with the commit action; false when either fails.
    bool CommitEdit();
    void CancelEditWithoutEvents();
    bool CommitEditForOperation(int columnIndex, int slot, bool forCurrentCellChange);
    // Leaves edit mode without committing anything.
    void ExitEdit(bool keepFocus);
    void PopulateCellContent(bool isCellEdited, DataGridColumn& column, DataGridRow& row, DataGridCell& cell);
    // The editing element is in place: it is focused, prepared and announced.
    void EditingElement_Loaded(const std::shared_ptr<void>& element);
    bool FocusEditingCell(bool setFocus);
    void ResetValidationStatus();
    DataGridRow* FocusedRow() const { return m_focusedRow.get(); }
    void SetFocusedRow(std::shared_ptr<DataGridRow> row) { m_focusedRow = std::move(row); }

    // ---- Focus ----
    // The grid or an element inside it has the keyboard focus (fed by the host's focus changes).
    bool HasFocusWithin() const { return m_hasFocusWithin; }
    // The element where the last focus gain inside the grid started.
    const void* FocusSource() const { return m_focusSource; }
    bool RetryEditFocus() const { return m_retryEditFocus; }
    // The focus arrived at source, inside row (null when outside every row).
    void DataGrid_GotFocus(const void* source, const std::shared_ptr<DataGridRow>& sourceRow);
    // The focus left the element it was in; it stayed inside the grid, moved into an editor's own popup, or left.
    void DataGrid_LostFocus(bool focusStaysInside, bool movedIntoPopup);

    // ---- Keys and clipboard ----
    // Qt key codes; the modifiers come from the key event.
    void DataGrid_KeyDown(DataGridKeyEventArgs& e);
    void DataGrid_KeyUp(const DataGridKeyEventArgs& e);
    bool ProcessDataGridKey(DataGridKeyEventArgs& e);
    bool ProcessUpKey(bool shift, bool ctrl);
    bool ProcessDownKeyInternal(bool shift, bool ctrl);
    bool ProcessPriorKey(bool shift, bool ctrl);
    bool ProcessNextKey(bool shift, bool ctrl);
    bool ProcessHomeKey(bool shift, bool ctrl);
    bool ProcessEndKey(bool shift, bool ctrl);
    bool ProcessLeftKey(bool shift, bool ctrl);
    bool ProcessRightKey(bool shift, bool ctrl);
    bool ProcessLeftMost(int firstVisibleColumnIndex, int firstVisibleSlot);
    bool ProcessRightMost(int lastVisibleColumnIndex, int firstVisibleSlot);
    bool ProcessTabKey(const DataGridKeyEventArgs& e, bool shift, bool ctrl);
    bool ProcessEnterKey(bool shift, bool ctrl, bool textBoxAcceptsReturn = false);
    bool ProcessEscapeKey();
    bool ProcessF2Key(const DataGridKeyEventArgs& e);
    bool ProcessAKey(const DataGridKeyEventArgs& e);
    bool ProcessCopyKey(const DataGridKeyEventArgs& e);
    void SelectAll();
    // The text of the selected rows as the copy keys put it on the clipboard; empty when nothing is copied.
    QString GetClipboardText();
    static QString FormatClipboardContent(const DataGridRowClipboardEventArgs& row);
    int LastHandledKey() const { return m_lastHandledKey; }
    DataGridColumn* HeaderFocusColumn() const { return m_focusedColumn; }
    int FirstVisibleSlot() const;
    int LastVisibleSlot() const;
    // Left and right swap in a right-to-left grid.
    bool IsRightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft) { m_rightToLeft = rightToLeft; }

    // ---- Row groups ----
    // Builds a header slot per group of the view's CollectionGroups, with the slots of its items after it.
    void PopulateRowGroupHeadersTable();
    void ClearRowGroupHeadersTable();
    void RefreshRowGroupHeaders();
    void EnsureRowGroupSpacerColumn();
    void EnsureRowGroupSpacerColumnWidth(int levelCount);
    void OnSublevelIndentUpdated(DataGridRowGroupHeader& header, double newIndent);
    // Header heights and cumulative indents per level; empty while no groups are shown.
    const std::vector<double>& RowGroupHeightsByLevel() const { return m_rowGroupHeightsByLevel; }
    const std::vector<double>& RowGroupSublevelIndents() const { return m_rowGroupSublevelIndents; }
    std::shared_ptr<DataGridRowGroupInfo> RowGroupInfoFromCollectionViewGroup(const ICollectionViewGroup* group) const;
    std::shared_ptr<DataGridRowGroupInfo> GetParentGroupInfo(const IObservableVector* groupItems) const;
    int GetRowGroupHeaderCount(int startSlot, int endSlot, std::optional<Visibility> visibility,
                               double& headersHeight) const;
    void CollapseRowGroup(const std::shared_ptr<ICollectionViewGroup>& group, bool collapseAllSubgroups);
    void ExpandRowGroup(const std::shared_ptr<ICollectionViewGroup>& group, bool expandAllSubgroups);
    // Space, and Enter on a header slot: toggles the group of the current header slot.
    bool ToggleRowGroup();
    void OnRowGroupHeaderToggled(DataGridRowGroupHeader& header, Visibility newVisibility, bool setCurrent);
    void EnsureRowGroupVisibility(const std::shared_ptr<DataGridRowGroupInfo>& info, Visibility visibility,
                                  bool setCurrent);
    // Expands the groups around a slot, from the nearest header of the level before it outwards.
    void ExpandRowGroupParentChain(int level, int slot);
    // The item a group stands for in the slots and the selection.
    static DataItem GroupItem(const std::shared_ptr<ICollectionViewGroup>& group);

    // ---- Deferred operations and group listeners ----
    // Queues the operation while the editing element holds the focus, and takes the focus to the grid.
    bool WaitForLostFocus(DataGridDeferredOperation operation);
    // The editing element lost the focus: the queued operations run in order.
    void EditingElement_LostFocus();
    void HookupVectorChangedListenerToGroup(IObservableVector* groupItems);
    void UnhookVectorChangedListenerFromGroup(IObservableVector* groupItems);
    int GroupListenerCount() const { return int(m_groupListeners.size()); }
    // A row group's items changed; applied by the group support.
    virtual void CollectionViewGroupItems_VectorChanged(IObservableVector& groupItems,
                                                        const IObservableVector::VectorChange& change);


private:
    template <typename T, typename H>
    void SetProperty(const char* name, T& field, const T& value, bool suspendable, H&& onChanged);
    template <typename T>
    void SetPropertyPlain(const char* name, T& field, const T& value);
    template <typename T>
    [[noreturn]] void RejectValue(const char* name, T& field, const T& oldValue, const VanrikError& error);
    void SetValueNoCallback(const char* name, const std::function<void()>& write);
    bool IsSuspended(const char* name) const;

    void OnItemsSourcePropertyChanged(const std::shared_ptr<IEnumerable>& oldValue,
                                      const std::shared_ptr<IEnumerable>& newValue);
    void OnSelectedItemPropertyChanged(const DataItem& oldValue, const DataItem& newValue);
    void OnSelectedIndexPropertyChanged(int oldValue, int newValue);
    void SetSelectedIndexNoCallback(int value);
    void SetSelectedItemNoCallback(const DataItem& value);
    void SetValidNoCallback(bool value);

    struct SuppressScope;
    friend class DataGridColumnCollection;
    void NoSelectionChangeCountIncrement() { ++m_noSelectionChangeCount; }
    void NoSelectionChangeCountDecrement();
    void NoCurrentCellChangeCountIncrement() { ++m_noCurrentCellChangeCount; }
    void NoCurrentCellChangeCountDecrement();
    void FlushSelectionChanged();
    void FlushCurrentCellChanged();

    bool IsSlotOutOfBounds(int slot) const;
    bool IsSlotOutOfSelectionBounds(int slot) const;
    bool IsColumnOutOfBounds(int columnIndex) const;
    void SelectSlot(int slot, bool isSelected);
    void SelectSlots(int startSlot, int endSlot, bool isSelected);
    void SelectDisplayedElement(int slot);
    void UpdateCurrentState(DataGridElement* element, int columnIndex, bool applyCellState);

    std::shared_ptr<DataGridRow> GenerateRow(int rowIndex, int slot);
    std::shared_ptr<DataGridRow> GenerateRow(int rowIndex, int slot, const DataItem& item);
    std::shared_ptr<DataGridRow> GetGeneratedRow(const DataItem& item) const;
    std::shared_ptr<DataGridElement> InsertDisplayedElement(int slot, bool updateSlotInformation);
    void InsertDisplayedElement(int slot, const std::shared_ptr<DataGridElement>& element, bool wasNewlyAdded,
                                bool updateSlotInformation);
    void RemoveDisplayedElement(const std::shared_ptr<DataGridElement>& element, int slot, bool wasDeleted,
                                bool updateSlotInformation);
    void LoadRowVisualsForDisplay(DataGridRow& row);
    void UnloadRow(const std::shared_ptr<DataGridRow>& row);
    void RemoveNonDisplayedRows(int newFirstDisplayedSlot, int newLastDisplayedSlot);
    void UnloadElements(bool recycle);
    void ApplyDisplayedRowsState(int startSlot, int endSlot);
    void RefreshSlotCounts();
    void AddSlots(int totalSlots);
    void AddSlotElement(int slot, const std::shared_ptr<DataGridElement>& element);
    double MeasureElement(DataGridElement& element);
    void AddChild(const std::shared_ptr<DataGridElement>& element);
    void RemoveChild(DataGridElement* element);

    void InsertElementAt(int slot, int rowIndex, const DataItem& item, bool isCollapsed,
                         const std::shared_ptr<DataGridRowGroupInfo>& groupInfo = nullptr);
    void OnInsertingElement(int slotInserted, bool firstInGroup, bool isCollapsed, bool isRow);
    void OnInsertedElement_Phase1(int slot, const std::shared_ptr<DataGridElement>& element, bool isCollapsed,
                                  bool isRow);
    void OnAddedElement_Phase2(int slot, bool updateVerticalScrollBarOnly);
    void CorrectSlotsAfterInsertion(int slotInserted, bool isCollapsed, bool isRow);
    void CorrectSlotsAfterDeletion(int slotDeleted, bool wasRow);
    void CorrectEditingRow();
    void OnRemovingElement(int slotDeleted);
    void OnRemovedElement(int slotDeleted, const DataItem& itemDeleted, bool isRow);
    void UpdateTablesForRemoval(int slotDeleted, const DataItem& itemDeleted);
    void ResetFocusedRow();
    void ResetEditingRow();
    bool CommitRowEdit(bool exitEditingMode);
    bool CancelRowEdit(bool exitEditingMode);
    bool MoveHeaderFocus(DataGridColumn* previousHeaderFocus);
    bool ProcessEdgeColumn(int columnIndex, int firstSlot, bool leftMost);
    bool ProcessSideKey(bool shift, bool ctrl, bool left);

    void RowsPresenterMeasure();
    void ComputeScrollBarsLayout();
    void UpdateHorizontalScrollBar(bool needed, bool forced, double totalVisibleWidth, double totalVisibleFrozenWidth,
                                   double cellsWidth);
    void SetHorizontalScrollBarValue(double value);
    void SwitchScrollBarsVisualStates(ScrollBarVisualState state, ScrollBarsSeparatorVisualState separator,
                                      bool useTransitions);
    void UpdateDisabledVisual();
    double IncreaseNonStarColumnWidths(int displayIndex, const std::function<double(DataGridColumn&)>& targetWidth,
                                       double amount, bool reverse, bool affectNewColumns);
    double DecreaseNonStarColumnWidths(int displayIndex, const std::function<double(DataGridColumn&)>& targetWidth,
                                       double amount, bool reverse, bool affectNewColumns);
    static double IncreaseNonStarColumnWidth(DataGridColumn& column, double targetWidth, double amount);
    static double DecreaseNonStarColumnWidth(DataGridColumn& column, double targetWidth, double amount);
    double AdjustStarColumnWidths(int displayIndex, double remainingAdjustment, bool userInitiated,
                                  const std::function<double(DataGridColumn&)>& targetWidth);
    void CorrectColumnIndexesAfterInsertion(DataGridColumn& insertedColumn, int insertionCount);
    void CorrectColumnIndexesAfterDeletion(DataGridColumn& deletedColumn);
    void CorrectColumnDisplayIndexesAfterInsertion(DataGridColumn& insertedColumn);
    void CorrectColumnDisplayIndexesAfterDeletion(DataGridColumn& deletedColumn);
    void FlushDisplayIndexChanged(bool raiseEvent);
    void SetHeaderThickness(const char* name, double& field, double value, int minimum);
    void UpdateVerticalScrollBar();
    void UpdateVerticalScrollBar(bool needed, bool forced, double totalHeight, double cellsHeight);
    void OnLoadingRow(const std::shared_ptr<DataGridRow>& row);
    void OnUnloadingRow(DataGridRow& row);
    void OnUnloadingRowGroup(DataGridRowGroupHeader& header);
    void OnLoadingRowDetails(DataGridRow& row);
    void OnUnloadingRowDetails(DataGridRow& row);
    void UpdateRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode mode);
    void RefreshElement(DataGridElement& element, IDataGridHost::ElementAspect aspect);
    void ForEachRealisedRow(const std::function<void(DataGridRow&)>& f);
    void ForEachRealisedGroupHeader(const std::function<void(DataGridRowGroupHeader&)>& f);
    std::shared_ptr<DataGridRowGroupHeader> GetUsedGroupHeader(int slot,
                                                               const std::shared_ptr<DataGridRowGroupInfo>& info);
    int CountAndPopulateGroupHeaders(const DataItem& entry, const IEnumerable& owner, int rootSlot, int level);
    void UnhookGroupListeners(const ICollectionViewGroup& group);
    void RefreshGroupHeaderTitle(const DataGridRowGroupInfo& info);
    double UpdateRowGroupVisibility(DataGridRowGroupInfo& info, Visibility newVisibility, bool isHeaderDisplayed);
    double CollapseSlotsInTable(int startSlot, int endSlot, int& slotsChanged, int lastDisplayedSlot,
                                double& heightChangeBelowLastDisplayedSlot);
    void ExpandSlots(int startSlot, int endSlot, bool isDisplayed, int& slotsChanged, double& heightChange);
    void OnCollectionViewGroupItemInserted(IObservableVector& groupItems, const DataItem& newEntry, int index);
    void OnCollectionViewGroupItemRemoved(IObservableVector& groupItems, const DataItem& removedEntry, int index);
    void CorrectLastSubItemSlotsAfterInsertion(DataGridRowGroupInfo& info);
    void EnsureAnscestorsExpanderButtonChecked(const DataGridRowGroupInfo& info);
    void RowGroupHeaderStyles_CollectionChanged();
    StylePtr RowGroupHeaderStyleForLevel(int level) const;

    friend class DataGridRow;
    friend class DataGridRowGroupHeader;

    IDataGridHost* m_host;

    // Property values.
    Brush m_alternatingRowBackground;
    Brush m_alternatingRowForeground;
    bool m_areRowDetailsFrozen = false;
    bool m_areRowGroupHeadersFrozen = true;
    bool m_canUserReorderColumns = true;
    bool m_canUserResizeColumns = true;
    bool m_canUserSortColumns = true;
    StylePtr m_cellStyle;
    DataGridClipboardCopyMode m_clipboardCopyMode = DataGridClipboardCopyMode::ExcludeHeader;
    double m_columnHeaderHeight;
    StylePtr m_columnHeaderStyle;
    DataGridLength m_columnWidth = DataGridLength::Auto();
    double m_dataFetchSize = 3;
    StylePtr m_dragIndicatorStyle;
    StylePtr m_dropLocationIndicatorStyle;
    int m_frozenColumnCount = 0;
    DataGridGridLinesVisibility m_gridLinesVisibility = DataGridGridLinesVisibility::None;
    DataGridHeadersVisibility m_headersVisibility = DataGridHeadersVisibility::Column;
    Brush m_horizontalGridLinesBrush;
    ScrollBarVisibility m_horizontalScrollBarVisibility = ScrollBarVisibility::Auto;
    bool m_isReadOnly = false;
    bool m_isValid = true;
    double m_incrementalLoadingThreshold = 3;
    IncrementalLoadingTrigger m_incrementalLoadingTrigger = IncrementalLoadingTrigger::Edge;
    std::shared_ptr<IEnumerable> m_itemsSource;
    double m_maxColumnWidth;
    double m_minColumnWidth = 20;
    Brush m_rowBackground;
    TemplatePtr m_rowDetailsTemplate;
    DataGridRowDetailsVisibilityMode m_rowDetailsVisibilityMode = DataGridRowDetailsVisibilityMode::VisibleWhenSelected;
    Brush m_rowForeground;
    double m_rowHeight;
    double m_rowHeaderWidth;
    StylePtr m_rowHeaderStyle;
    StylePtr m_rowStyle;
    DataGridSelectionMode m_selectionMode = DataGridSelectionMode::Extended;
    int m_selectedIndex = -1;
    DataItem m_selectedItem;
    Brush m_verticalGridLinesBrush;
    ScrollBarVisibility m_verticalScrollBarVisibility = ScrollBarVisibility::Auto;
    Brush m_background;
    Brush m_borderBrush;
    QMarginsF m_borderThickness;

    // Owned parts.
    DataGridColumnCollection m_columns;
    DataGridDataConnection m_dataConnection;
    DataGridDisplayData m_displayData;
    DataGridSelectedItemsCollection m_selectedItems;
    DataGridRowsPresenter m_rowsPresenter;
    IndexToValueTable<std::shared_ptr<DataGridRowGroupInfo>> m_rowGroupHeadersTable;
    IndexToValueTable<Visibility> m_collapsedSlotsTable;
    IndexToValueTable<Visibility> m_rowDetailsVisibilityTable;
    std::vector<std::shared_ptr<DataGridRow>> m_loadedRows;
    std::vector<DataGridDeferredOperation> m_lostFocusActions;
    bool m_executingLostFocusActions = false;
    bool m_editingElementLostFocusHooked = false;
    DataGridEditingTrigger m_editTrigger;
    QVariant m_valueBeforeEdit;
    bool m_retryEditFocus = false;
    bool m_hasFocusWithin = false;
    const void* m_focusSource = nullptr;
    int m_lastHandledKey = 0;
    int m_keepHeaderFocusCount = 0;
    bool m_rightToLeft = false;
    std::map<IObservableVector*, ScopedConnection> m_groupListeners;
    IObservableVector* m_topLevelGroup = nullptr;
    std::vector<double> m_rowGroupHeightsByLevel;
    std::vector<double> m_rowGroupSublevelIndents;
    std::vector<StylePtr> m_rowGroupHeaderStyles;
    std::vector<StylePtr> m_previousRowGroupHeaderStyles;
    // While a group's slots come or go one by one, the window is not filled from the source.
    bool m_displayFillDeferred = false;
    struct DisplayFillDeferral
    {
        explicit DisplayFillDeferral(DataGrid& grid) : grid(grid), before(grid.m_displayFillDeferred)
        {
            grid.m_displayFillDeferred = true;
        }
        ~DisplayFillDeferral() { grid.m_displayFillDeferred = before; }
        DataGrid& grid;
        bool before;
    };

    // Columns and horizontal scrolling.
    DataGridColumnHeadersPresenter m_columnHeadersPresenter;
    DataGridColumnHeaderInteractionInfo m_columnHeaderInteractionInfo;
    bool m_inDisplayIndexAdjustments = false;
    bool m_autoSizingColumns = false;
    bool m_useLayoutRounding = true;
    double m_layoutScale = 1;
    double m_horizontalOffset = 0;
    double m_firstColumnHiddenWidth = 0;
    double m_pendingHorizontalCorrection = 0;
    double m_rowHeadersDesiredWidth = 0;
    double m_columnHeadersHeight = 0;
    bool m_columnHeaderHasFocus = false;
    DataGridColumn* m_focusedColumn = nullptr;
    bool m_horizontalBarVisible = false;
    bool m_horizontalBarEnabled = true;
    double m_horizontalBarMaximum = 0;
    double m_horizontalBarViewport = 0;
    double m_horizontalBarValue = 0;
    double m_frozenColumnScrollBarSpacerWidth = 0;
    bool m_verticalBarEnabled = true;
    bool m_topRightCornerHeaderVisible = false;
    bool m_bottomRightCornerVisible = false;
    int m_horizontalScrollReentry = 0;
    int m_verticalScrollReentry = 0;
    bool m_isEnabled = true;
    bool m_skipNextRowTap = false;
    QString m_commonVisualState = QStringLiteral("Normal");

    // Scroll-bar indicators.
    ScrollBarVisualState m_indicatorState = ScrollBarVisualState::NoIndicator;
    ScrollBarsSeparatorVisualState m_separatorState = ScrollBarsSeparatorVisualState::SeparatorCollapsed;
    bool m_preferMouseIndicators = false;
    bool m_mouseIndicatorsShown = false;
    bool m_scrollBarsPinned = false;
    bool m_pointerOverHorizontalBar = false;
    bool m_pointerOverVerticalBar = false;
    bool m_horizontalBarDragging = false;
    bool m_verticalBarDragging = false;
    std::function<void()> m_stopHideTimer;
    int m_manipulationMode = 0;

    // Slots and scrolling.
    int m_slotCount = 0;
    int m_visibleSlotCount = 0;
    double m_verticalOffset = 0;
    double m_firstElementHiddenHeight = 0;
    double m_availableDisplayHeight = 0;
    double m_rowHeightEstimate = 22;
    double m_rowDetailsHeightEstimate = 0;
    double m_rowGroupHeaderHeightEstimate = 22;
    int m_lastEstimatedSlot = -1;
    double m_lastRowsExtent = 0;
    bool m_isScrollingByHeight = false;
    bool m_currentCellTemporarilyReset = false;
    double m_verticalBarMaximum = 0;
    double m_verticalBarViewport = 0;
    double m_verticalBarValue = 0;
    bool m_verticalBarVisible = false;

    // Layout.
    std::optional<QSizeF> m_rowsPresenterAvailableSize;
    QSizeF m_availableSize;
    bool m_hasAvailableSize = false;
    bool m_hasBeenMeasured = false;
    bool m_measureValid = false;
    bool m_layoutScheduled = false;
    bool m_inLayout = false;

    // Current cell, selection and edits.
    int m_currentColumnIndex = -1;
    int m_currentSlot = -1;
    int m_selectionAnchorSlot = -1;
    int m_editingColumnIndex = -1;
    int m_desiredCurrentColumnIndex = -1;
    int m_noSelectionChangeCount = 0;
    int m_noCurrentCellChangeCount = 0;
    bool m_selectionChanged = false;
    bool m_flushCurrentCellChanged = false;
    DataGridColumn* m_previousCurrentColumn = nullptr;
    DataItem m_previousCurrentItem;
    bool m_successfullyUpdatedSelection = false;
    bool m_makeFirstDisplayedCellCurrentCellPending = false;
    bool m_loadingOrUnloadingRow = false;
    std::shared_ptr<DataGridRow> m_editingRow;
    std::shared_ptr<DataGridRow> m_focusedRow;
};

} // namespace vanrik
