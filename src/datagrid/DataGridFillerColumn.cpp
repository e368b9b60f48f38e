#include "datagrid/DataGridFillerColumn.h"

#include "datagrid/DataGridColumnHeader.h"

namespace vanrik {

DataGridFillerColumn::DataGridFillerColumn(DataGrid* owningGrid)
{
    SetIsReadOnly(true);
    SetMinWidth(0);
    SetMaxWidth(2147483647);
    // Joined last, so that the settings above reach no half-built grid.
    SetOwningGrid(owningGrid);
}

std::unique_ptr<DataGridColumnHeader> DataGridFillerColumn::CreateHeader()
{
    auto header = DataGridColumn::CreateHeader();
    header->SetIsEnabled(false);
    return header;
}

} // namespace vanrik
