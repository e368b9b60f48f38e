#include "datagrid/DataGridCellCollection.h"

#include "datagrid/DataGridError.h"

namespace vanrik {

DataGridCell& DataGridCellCollection::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, Count(),
                                                false);
    return *m_cells[std::size_t(index)];
}

void DataGridCellCollection::Insert(int index, std::shared_ptr<DataGridCell> cell)
{
    cell->SetOwningRow(m_owningRow);
    m_cells.insert(m_cells.begin() + index, cell);
    CellAdded.emit(*cell);
}

void DataGridCellCollection::RemoveAt(int index)
{
    const std::shared_ptr<DataGridCell> cell = m_cells[std::size_t(index)];
    m_cells.erase(m_cells.begin() + index);
    cell->SetOwningRow(nullptr);
    CellRemoved.emit(*cell);
}

} // namespace vanrik
