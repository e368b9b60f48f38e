#pragma once

#include "datagrid/DataGridCell.h"
#include "utility/Signal.h"

#include <memory>
#include <vector>

namespace vanrik {

class DataGridRow;

// A row's cells in column order.
class DataGridCellCollection
{
public:
    explicit DataGridCellCollection(DataGridRow* owningRow) : m_owningRow(owningRow) {}

    int Count() const { return int(m_cells.size()); }
    DataGridCell& operator[](int index) const;
    DataGridCell* at(int index) const
    {
        return index >= 0 && index < Count() ? m_cells[std::size_t(index)].get() : nullptr;
    }
    void Insert(int index, std::shared_ptr<DataGridCell> cell);
    void RemoveAt(int index);
    auto begin() const { return m_cells.begin(); }
    auto end() const { return m_cells.end(); }

    Signal<DataGridCell&> CellAdded;
    Signal<DataGridCell&> CellRemoved;

private:
    DataGridRow* m_owningRow;
    std::vector<std::shared_ptr<DataGridCell>> m_cells;
};

} // namespace vanrik
