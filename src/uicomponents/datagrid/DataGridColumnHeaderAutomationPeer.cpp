#include "uicomponents/datagrid/DataGridColumnHeaderAutomationPeer.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

namespace vanrik {

QString DataGridColumnHeaderAutomationPeer::Name() const
{
    return m_header.Content();
}

QString DataGridColumnHeaderAutomationPeer::HelpText() const
{
    const DataGridColumn* column = m_header.OwningColumn();
    if (!column || !column->SortDirection())
        return {};
    return *column->SortDirection() == DataGridSortDirection::Ascending ? QStringLiteral("Ascending")
                                                                        : QStringLiteral("Descending");
}

QString DataGridColumnHeaderAutomationPeer::SortDescription() const
{
    const DataGridColumn* column = m_header.OwningColumn();
    if (!column || !column->SortDirection())
        return {};
    return *column->SortDirection() == DataGridSortDirection::Ascending
        ? qtTrId("DataGridColumnHeaderAutomationPeer_SortedAscending")
        : qtTrId("DataGridColumnHeaderAutomationPeer_SortedDescending");
}

bool DataGridColumnHeaderAutomationPeer::CanInvoke() const
{
    const DataGrid* grid = m_header.OwningGrid();
    const DataGridColumn* column = m_header.OwningColumn();
    return grid && column && grid->CanUserSortColumns() && column->CanUserSort();
}

void DataGridColumnHeaderAutomationPeer::Invoke()
{
    m_header.InvokeProcessSort();
}

void DataGridColumnHeaderAutomationPeer::ScrollIntoView()
{
    if (DataGrid* grid = m_header.OwningGrid())
        grid->ScrollIntoView(nullptr, m_header.OwningColumn());
}

bool DataGridColumnHeaderAutomationPeer::CanResize() const
{
    const DataGridColumn* column = m_header.OwningColumn();
    return column && column->ActualCanUserResize();
}

void DataGridColumnHeaderAutomationPeer::Resize(double width, double /*height*/)
{
    if (CanResize())
        m_header.OwningColumn()->SetWidth(DataGridLength(width));
}

void DataGridColumnHeaderAutomationPeer::Move(double, double)
{
    throw DataGridError::OperationCannotBePerformed();
}

void DataGridColumnHeaderAutomationPeer::Rotate(double)
{
    throw DataGridError::OperationCannotBePerformed();
}

} // namespace vanrik
