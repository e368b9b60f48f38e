#include "datagrid/DataGridColumn.h"

#include "datagrid/DataGrid.h"

namespace vanrik {

bool DataGridColumn::IsReadOnly() const
{
    return m_isReadOnly || (m_owningGrid && m_owningGrid->IsReadOnly());
}

} // namespace vanrik
