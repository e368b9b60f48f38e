#pragma once

#include "datagrid/DataGridColumn.h"

#include <memory>
#include <vector>

namespace vanrik {

class DataGrid;

// The grid's columns in index order; display order equals index order here.
class DataGridColumnCollection
{
public:
    explicit DataGridColumnCollection(DataGrid& owner) : m_owner(owner) {}

    int Count() const { return int(m_columns.size()); }
    DataGridColumn* at(int index) const
    {
        return index >= 0 && index < Count() ? m_columns[std::size_t(index)].get() : nullptr;
    }
    void Add(std::shared_ptr<DataGridColumn> column) { Insert(Count(), std::move(column)); }
    void Insert(int index, std::shared_ptr<DataGridColumn> column);
    void RemoveAt(int index);
    void Clear();
    int IndexOf(const DataGridColumn* column) const;

    int VisibleColumnCount() const;
    DataGridColumn* FirstVisibleColumn() const;

private:
    void Renumber();

    DataGrid& m_owner;
    std::vector<std::shared_ptr<DataGridColumn>> m_columns;
};

} // namespace vanrik
