#include "uicomponents/datagrid/DataGridRowAutomationPeer.h"

#include "datagrid/DataGrid.h"
#include "uicomponents/datagrid/DataGridCellAutomationPeer.h"

namespace vanrik {

DataGridRowAutomationPeer::DataGridRowAutomationPeer(DataGridAutomationPeer& gridPeer, DataGridRow& row)
    : m_gridPeer(gridPeer), m_row(row)
{
}

QString DataGridRowAutomationPeer::NameOf(const DataGrid& grid, const DataItem& item)
{
    if (!item)
        return {};
    for (DataGridColumn* column : grid.Columns().GetVisibleColumns()) {
        if (!column->IsFillerColumn())
            return column->GetCellText(item);
    }
    return {};
}

QString DataGridRowAutomationPeer::Name() const
{
    return NameOf(m_gridPeer.Grid(), m_row.DataContext());
}

QString DataGridRowAutomationPeer::ItemType()
{
    return qtTrId("DataGridRowAutomationPeer_ItemType");
}

DataGridItemAutomationPeer* DataGridRowAutomationPeer::EventsSource() const
{
    return m_row.DataContext() ? m_gridPeer.FindItemPeer(m_row.DataContext()) : nullptr;
}

std::vector<DataGridCellAutomationPeer> DataGridRowAutomationPeer::GetChildren() const
{
    std::vector<DataGridCellAutomationPeer> cells;
    const DataGrid& grid = m_gridPeer.Grid();
    if (m_row.Slot() < 0)
        return cells;
    for (DataGridColumn* column : grid.Columns().GetVisibleColumns()) {
        if (!column->IsFillerColumn())
            cells.emplace_back(m_gridPeer, m_row.Slot(), column->Index());
    }
    return cells;
}

} // namespace vanrik
