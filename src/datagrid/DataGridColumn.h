#pragma once

#include "datagrid/DataGridEditingTrigger.h"

#include "datagrid/DataGridEnums.h"
#include "datagrid/DataGridLength.h"
#include "datagrid/DataGridStyle.h"
#include "datagrid/IEnumerator.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class DataGrid;
class DataGridCell;
class DataGridColumnHeader;
class DataGridRow;

enum class DataGridSortDirection : std::int32_t { Ascending = 0, Descending = 1 };

// One record of a column's cached editing element: the element and the property whose binding writes back on
// commit.
struct DataGridBindingInfo
{
    std::shared_ptr<void> Element;
    QString TargetProperty;
};

// A column of the grid: header, width model, limits, place, visibility, permissions and sort indicator. It
// reaches the grid's layout only through its owning grid.
class DataGridColumn
{
public:
    DataGridColumn();
    virtual ~DataGridColumn();
    DataGridColumn(const DataGridColumn&) = delete;
    DataGridColumn& operator=(const DataGridColumn&) = delete;

    // ---- Grid membership, set by the column collection ----
    DataGrid* OwningGrid() const { return m_owningGrid; }
    void SetOwningGrid(DataGrid* grid) { m_owningGrid = grid; }
    // Position in the grid's internal column list (the row-group spacer included).
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int DisplayIndexWithSpacer() const { return m_displayIndexWithSpacer; }
    void SetDisplayIndexWithSpacer(int index) { m_displayIndexWithSpacer = index; }
    bool DisplayIndexHasChanged() const { return m_displayIndexHasChanged; }
    void SetDisplayIndexHasChanged(bool changed) { m_displayIndexHasChanged = changed; }
    // The position among the public columns.
    int DisplayIndex() const;
    void SetDisplayIndex(int value);

    virtual bool IsFillerColumn() const { return false; }
    bool IsRepresented() const { return m_isRepresented; }
    void SetIsRepresented(bool represented) { m_isRepresented = represented; }

    // ---- State ----
    Visibility ColumnVisibility() const { return m_visibility; }
    void SetColumnVisibility(Visibility visibility);
    bool IsVisible() const { return m_visibility == Visibility::Visible; }
    bool IsFrozen() const { return m_isFrozen; }
    void SetIsFrozen(bool frozen) { m_isFrozen = frozen; }
    // The column's own flag; with a grid, also true while the grid is read-only.
    bool IsReadOnly() const;
    void SetIsReadOnly(bool readOnly);
    const QString& Header() const { return m_header; }
    void SetHeader(QString header);
    const QVariant& Tag() const { return m_tag; }
    void SetTag(QVariant tag) { m_tag = std::move(tag); }

    bool CanUserReorder() const;
    void SetCanUserReorder(bool value) { m_canUserReorder = value; }
    bool CanUserResize() const;
    void SetCanUserResize(bool value);
    bool ActualCanUserResize() const;
    bool CanUserSort() const { return m_canUserSort.value_or(true); }
    void SetCanUserSort(bool value) { m_canUserSort = value; }
    const std::optional<DataGridSortDirection>& SortDirection() const { return m_sortDirection; }
    void SetSortDirection(std::optional<DataGridSortDirection> direction);

    using StylePtr = std::shared_ptr<const DataGridStyle>;
    const StylePtr& CellStyle() const { return m_cellStyle; }
    void SetCellStyle(const StylePtr& style);
    const StylePtr& HeaderStyle() const { return m_headerStyle; }
    void SetHeaderStyle(const StylePtr& style);
    const StylePtr& DragIndicatorStyle() const { return m_dragIndicatorStyle; }
    void SetDragIndicatorStyle(const StylePtr& style) { m_dragIndicatorStyle = style; }

    // The header control, made on first use.
    DataGridColumnHeader* HeaderCell();
    bool HasHeaderCell() const { return m_headerCell != nullptr; }

    // ---- Width ----
    // Own width, else the grid's ColumnWidth, else automatic.
    DataGridLength Width() const;
    bool HasOwnWidth() const { return m_width.has_value(); }
    void SetWidth(const DataGridLength& width);
    double MinWidth() const;
    void SetMinWidth(double value);
    double MaxWidth() const;
    void SetMaxWidth(double value);
    double ActualMinWidth() const;
    double ActualMaxWidth() const;
    double ActualWidth() const;

    bool UsesGridColumnWidth() const { return m_usesGridColumnWidth; }
    bool HasBeenArranged() const { return m_hasBeenArranged; }
    void SetHasBeenArranged(bool arranged) { m_hasBeenArranged = arranged; }
    bool IsInitialDesiredWidthDetermined() const { return m_initialWidthSettled; }
    void SetIsInitialDesiredWidthDetermined(bool settled) { m_initialWidthSettled = settled; }
    double LayoutRoundedWidth() const { return m_layoutRoundedWidth; }

    // The width with its desired and display values worked out for this column.
    DataGridLength CoerceWidth(const DataGridLength& width) const;
    void Resize(double value, DataGridLengthUnitType unitType, double desiredValue, double displayValue,
                bool userInitiated);
    // Stores the width as it is, without checks or notification (the grid's layout writes).
    void SetWidthInternalNoCallback(const DataGridLength& width) { m_width = width; }
    void SetWidthDesiredValue(double value);
    void SetWidthDisplayValue(double value);
    void SetWidthStarValue(double value);
    // Written by the grid when its ColumnWidth changes and this column follows it.
    void SetWidthFromGrid(const DataGridLength& width) { m_width = width; }
    // The width rounded to device pixels at the given left edge.
    double ComputeLayoutRoundedWidth(double leftEdge);

    // ---- Content ----
    // The value a cell shows for the item, as text for the painter; empty without a binding.
    virtual QString GetCellText(const DataItem& item) const;
    // The display element of a cell: null where the painter draws the value itself.
    virtual std::shared_ptr<void> GenerateElement(DataGridCell& cell, const DataItem& item);
    virtual std::shared_ptr<void> GenerateEditingElement(DataGridCell& cell, const DataItem& item);
    // Hands a cell's element the item of the row it now shows (recycled rows change items).
    virtual void SetElementDataContext(const std::shared_ptr<void>& element, const DataItem& item);
    // Readies the editing element; returns what a cancel goes back to.
    virtual QVariant PrepareCellForEdit(const std::shared_ptr<void>& editingElement, const DataGridEditingTrigger& trigger);
    virtual void CancelCellEdit(const std::shared_ptr<void>& editingElement, const QVariant& uneditedValue);
    virtual void RefreshCellContent(const std::shared_ptr<void>& element, const QString& propertyName);
    // The content of the row's cell for this column; none for a row of another grid.
    std::shared_ptr<void> GetCellContent(DataGridRow* row) const;
    // The column's kind, as error texts name it.
    virtual QString TypeName() const { return QStringLiteral("DataGridColumn"); }
    // Asks the grid to refresh this column's elements in every row it holds.
    void NotifyPropertyChanged(const QString& propertyName);

    // The cached editing element, made once per edit session.
    std::shared_ptr<void> GenerateEditingElementInternal(DataGridCell& cell, const DataItem& item);
    const std::shared_ptr<void>& EditingElement() const { return m_editingElement; }
    const std::vector<DataGridBindingInfo>& EditingBindings() const { return m_editingBindings; }
    // The bindings a commit writes through: the cached ones, else those made for the element now.
    std::vector<DataGridBindingInfo> InputBindings(const std::shared_ptr<void>& element, const DataItem& item);
    // Writes the element's value of one binding into the item.
    virtual void UpdateBindingSource(const DataGridBindingInfo& binding, const DataItem& item);
    void RemoveEditingElement();

protected:
    virtual std::unique_ptr<DataGridColumnHeader> CreateHeader();
    virtual std::vector<DataGridBindingInfo> CreateBindings(const std::shared_ptr<void>& element,
                                                            const DataItem& item);

private:
    DataGrid* m_owningGrid = nullptr;
    int m_index = 0;
    int m_displayIndexWithSpacer = -1;
    bool m_displayIndexHasChanged = false;
    bool m_isRepresented = false;
    Visibility m_visibility = Visibility::Visible;
    bool m_isFrozen = false;
    std::optional<bool> m_isReadOnly;
    QString m_header;
    QVariant m_tag;
    std::optional<bool> m_canUserReorder;
    std::optional<bool> m_canUserResize;
    std::optional<bool> m_canUserSort;
    std::optional<DataGridSortDirection> m_sortDirection;
    StylePtr m_cellStyle;
    StylePtr m_headerStyle;
    StylePtr m_dragIndicatorStyle;
    std::unique_ptr<DataGridColumnHeader> m_headerCell;

    std::optional<DataGridLength> m_width;
    std::optional<double> m_minWidth;
    std::optional<double> m_maxWidth;
    bool m_usesGridColumnWidth = true;
    bool m_hasBeenArranged = false;
    bool m_initialWidthSettled = false;
    double m_layoutRoundedWidth = 0;

    std::shared_ptr<void> m_editingElement;
    std::vector<DataGridBindingInfo> m_editingBindings;
    bool m_editingBindingsMade = false;
};

} // namespace vanrik
