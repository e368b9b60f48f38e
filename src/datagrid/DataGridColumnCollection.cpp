#include "datagrid/DataGridColumnCollection.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

namespace vanrik {

void DataGridColumnCollection::Insert(int index, std::shared_ptr<DataGridColumn> column)
{
    if (!column)
        throw ArgumentNullError(QStringLiteral("column"));
    if (column->OwningGrid())
        throw DataGridError::ColumnCannotBeReassignedToDifferentDataGrid();
    if (index < 0 || index > Count())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, Count(),
                                                true);
    const int current = m_owner.CurrentColumnIndex();
    column->SetOwningGrid(&m_owner);
    m_columns.insert(m_columns.begin() + index, std::move(column));
    Renumber();
    m_owner.OnColumnsChanged(current >= index && current != -1 ? current + 1 : current, Count() == 1);
}

void DataGridColumnCollection::RemoveAt(int index)
{
    if (index < 0 || index >= Count())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, Count(),
                                                false);
    int current = m_owner.CurrentColumnIndex();
    if (current == index)
        current = -1;
    else if (current > index)
        --current;
    m_columns[std::size_t(index)]->SetOwningGrid(nullptr);
    m_columns.erase(m_columns.begin() + index);
    Renumber();
    m_owner.OnColumnsChanged(current, false);
}

void DataGridColumnCollection::Clear()
{
    for (const auto& column : m_columns)
        column->SetOwningGrid(nullptr);
    m_columns.clear();
    m_owner.OnColumnsChanged(-1, false);
}

int DataGridColumnCollection::IndexOf(const DataGridColumn* column) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_columns[std::size_t(i)].get() == column)
            return i;
    }
    return -1;
}

int DataGridColumnCollection::VisibleColumnCount() const
{
    int count = 0;
    for (const auto& column : m_columns)
        count += column->IsVisible() ? 1 : 0;
    return count;
}

DataGridColumn* DataGridColumnCollection::FirstVisibleColumn() const
{
    for (const auto& column : m_columns) {
        if (column->IsVisible())
            return column.get();
    }
    return nullptr;
}

void DataGridColumnCollection::Renumber()
{
    for (int i = 0; i < Count(); ++i) {
        m_columns[std::size_t(i)]->SetIndex(i);
        m_columns[std::size_t(i)]->SetDisplayIndex(i);
    }
}

} // namespace vanrik
