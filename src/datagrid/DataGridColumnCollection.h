#pragma once

#include "datagrid/DataGridColumn.h"
#include "datagrid/DataGridFillerColumn.h"
#include "utility/Signal.h"
#include "utility/collections/CollectionChange.h"

#include <functional>
#include <memory>
#include <vector>

namespace vanrik {

class DataGrid;

// The grid's columns. The public items are what code adds; the internal list also holds the row-group spacer
// in front while rows are grouped, and a column's Index is its internal position. The display-index map names,
// for each display position, the internal position of the column shown there.
class DataGridColumnCollection
{
public:
    using Predicate = std::function<bool(const DataGridColumn&)>;

    explicit DataGridColumnCollection(DataGrid& owner);
    ~DataGridColumnCollection();

    // ---- Public items ----
    int Count() const { return int(m_items.size()); }
    DataGridColumn* Item(int position) const
    {
        return position >= 0 && position < Count() ? m_items[std::size_t(position)].get() : nullptr;
    }
    void Add(std::shared_ptr<DataGridColumn> column) { Insert(Count(), std::move(column)); }
    void Insert(int position, std::shared_ptr<DataGridColumn> column);
    void RemoveAt(int position);
    bool Remove(const DataGridColumn* column);
    void Clear();
    // Replacing an item in place is not supported: remove and insert instead.
    void SetItem(int position, std::shared_ptr<DataGridColumn> column);
    int IndexOf(const DataGridColumn* column) const;
    // The public items changed: one insertion or removal at its position, or a reset when cleared. The spacer is
    // no public item and raises nothing.
    using ColumnChange = CollectionChange<std::shared_ptr<DataGridColumn>>;
    Signal<const ColumnChange&> CollectionChanged;

    // ---- Internal list ----
    int InternalCount() const { return int(m_itemsInternal.size()); }
    DataGridColumn* at(int index) const
    {
        return index >= 0 && index < InternalCount() ? m_itemsInternal[std::size_t(index)].get() : nullptr;
    }
    std::vector<int>& DisplayIndexMap() { return m_displayIndexMap; }
    const std::vector<int>& DisplayIndexMap() const { return m_displayIndexMap; }
    DataGridFillerColumn& FillerColumn() const { return *m_fillerColumn; }
    DataGridFillerColumn& RowGroupSpacerColumn() const { return *m_rowGroupSpacerColumn; }
    // Puts the spacer in front while groups exist and takes it out when none do; true when anything changed.
    bool EnsureRowGrouping(bool hasGroups);

    double VisibleEdgedColumnsWidth() const { return m_visibleEdgedColumnsWidth; }
    int VisibleStarColumnCount() const { return m_visibleStarColumnCount; }
    void EnsureVisibleEdgedColumnsWidth();
    double GetVisibleFrozenEdgedColumnsWidth() const;
    int VisibleColumnCount() const;

    DataGridColumn* GetColumnAtDisplayIndex(int displayIndex) const;
    bool DisplayInOrder(int columnIndex1, int columnIndex2) const;
    // Steps from the column at fromIndex to the one at toIndex over columns of the given visibility and frozen state.
    int GetColumnCount(bool isVisible, bool isFrozen, int fromColumnIndex, int toColumnIndex) const;

    // ---- Queries in display order; a criterion that is set must match ----
    struct Criteria
    {
        std::optional<bool> visible;
        std::optional<bool> frozen;
        std::optional<bool> readOnly;
    };
    DataGridColumn* GetFirstColumn(const Criteria& criteria) const;
    DataGridColumn* GetLastColumn(const Criteria& criteria) const;
    DataGridColumn* GetNextColumn(const DataGridColumn* column, const Criteria& criteria) const;
    DataGridColumn* GetPreviousColumn(const DataGridColumn* column, const Criteria& criteria) const;

    DataGridColumn* FirstVisibleColumn() const { return GetFirstColumn({true, {}, {}}); }
    DataGridColumn* LastVisibleColumn() const { return GetLastColumn({true, {}, {}}); }
    DataGridColumn* FirstVisibleNonFillerColumn() const;
    DataGridColumn* FirstVisibleWritableColumn() const { return GetFirstColumn({true, {}, false}); }
    DataGridColumn* LastVisibleWritableColumn() const { return GetLastColumn({true, {}, false}); }
    DataGridColumn* FirstVisibleScrollingColumn() const { return GetFirstColumn({true, false, {}}); }
    DataGridColumn* GetNextVisibleColumn(const DataGridColumn* column) const
    {
        return GetNextColumn(column, {true, {}, {}});
    }
    DataGridColumn* GetNextVisibleWritableColumn(const DataGridColumn* column) const
    {
        return GetNextColumn(column, {true, {}, false});
    }
    DataGridColumn* GetPreviousVisibleColumn(const DataGridColumn* column) const
    {
        return GetPreviousColumn(column, {true, {}, {}});
    }
    DataGridColumn* GetPreviousVisibleNonFillerColumn(const DataGridColumn* column) const;
    DataGridColumn* GetPreviousVisibleScrollingColumn(const DataGridColumn* column) const
    {
        return GetPreviousColumn(column, {true, false, {}});
    }
    DataGridColumn* GetPreviousVisibleWritableColumn(const DataGridColumn* column) const
    {
        return GetPreviousColumn(column, {true, {}, false});
    }

    std::vector<DataGridColumn*> GetDisplayedColumns(const Predicate& filter = {}) const;
    std::vector<DataGridColumn*> GetDisplayedColumnsReverse(const Predicate& filter = {}) const;
    std::vector<DataGridColumn*> GetVisibleColumns() const;
    std::vector<DataGridColumn*> GetVisibleFrozenColumns() const;
    std::vector<DataGridColumn*> GetVisibleScrollingColumns() const;

private:
    void InsertItem(int position, std::shared_ptr<DataGridColumn> column);
    void RemoveItem(int position, bool spacer);
    static bool Matches(const DataGridColumn& column, const Criteria& criteria);

    DataGrid& m_owner;
    std::vector<std::shared_ptr<DataGridColumn>> m_items;
    std::vector<std::shared_ptr<DataGridColumn>> m_itemsInternal;
    std::vector<int> m_displayIndexMap;
    std::shared_ptr<DataGridFillerColumn> m_fillerColumn;
    std::shared_ptr<DataGridFillerColumn> m_rowGroupSpacerColumn;
    double m_visibleEdgedColumnsWidth = 0;
    int m_visibleStarColumnCount = 0;
};

} // namespace vanrik
