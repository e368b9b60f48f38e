#include "uicomponents/datagrid/DataGridGroupItemAutomationPeer.h"

#include "datagrid/DataGrid.h"
#include "uicomponents/datagrid/DataGridAutomationPeer.h"
#include "uicomponents/datagrid/DataGridItemAutomationPeer.h"

namespace vanrik {

DataGridGroupItemAutomationPeer::DataGridGroupItemAutomationPeer(std::shared_ptr<ICollectionViewGroup> group,
                                                                 DataGridAutomationPeer* gridPeer)
    : m_group(std::move(group)), m_gridPeer(gridPeer)
{
    if (!m_group)
        throw ArgumentNullError(QStringLiteral("group"));
    if (!m_gridPeer)
        throw ArgumentNullError(QStringLiteral("dataGrid"));
}

void DataGridGroupItemAutomationPeer::CheckEnabled() const
{
    if (!m_gridPeer->IsEnabled)
        throw InvalidOperationError(QStringLiteral("The element is not enabled."));
}

DataGridGroupItemAutomationPeer::ExpandCollapseState DataGridGroupItemAutomationPeer::State() const
{
    const auto info = m_gridPeer->Grid().RowGroupInfoFromCollectionViewGroup(m_group.get());
    return info && info->GroupVisibility == Visibility::Visible ? ExpandCollapseState::Expanded
                                                                : ExpandCollapseState::Collapsed;
}

void DataGridGroupItemAutomationPeer::Expand()
{
    CheckEnabled();
    m_gridPeer->Grid().ExpandRowGroup(m_group, false);
}

void DataGridGroupItemAutomationPeer::Collapse()
{
    CheckEnabled();
    m_gridPeer->Grid().CollapseRowGroup(m_group, false);
}

int DataGridGroupItemAutomationPeer::RowCount() const
{
    return m_group->GroupItems() ? m_group->GroupItems()->Count() : 0;
}

int DataGridGroupItemAutomationPeer::ColumnCount() const
{
    return m_gridPeer->Grid().Columns().Count();
}

std::optional<std::pair<int, int>> DataGridGroupItemAutomationPeer::GetItem(int row, int column)
{
    CheckEnabled();
    DataGrid& grid = m_gridPeer->Grid();
    const auto info = grid.RowGroupInfoFromCollectionViewGroup(m_group.get());
    if (!info || row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return std::nullopt;
    const int headersUpToHere = grid.RowGroupHeadersTable().GetIndexCount(0, info->Slot);
    const int rowIndex = row + info->Slot - headersUpToHere + 1;
    const int slot = grid.SlotFromRowIndex(rowIndex);
    DataGridColumn* target = grid.Columns().at(column + 1);
    if (!grid.IsSlotVisible(slot))
        grid.ScrollIntoView(grid.DataConnection().GetDataItem(rowIndex), target);
    const auto element = grid.DisplayData().GetDisplayedElement(slot);
    if (!element || !element->IsRow())
        return std::nullopt;
    return std::make_pair(slot, column + 1);
}

bool DataGridGroupItemAutomationPeer::CanSelectMultiple() const
{
    return m_gridPeer->Grid().SelectionMode() == DataGridSelectionMode::Extended;
}

std::vector<DataGridItemAutomationPeer*> DataGridGroupItemAutomationPeer::GetSelection()
{
    CheckEnabled();
    std::vector<DataGridItemAutomationPeer*> peers;
    DataGrid& grid = m_gridPeer->Grid();
    const auto info = grid.RowGroupInfoFromCollectionViewGroup(m_group.get());
    if (!info || RowCount() == 0)
        return peers;
    const int first = info->Slot - grid.RowGroupHeadersTable().GetIndexCount(0, info->Slot) + 1;
    for (const DataItem& item : grid.GetSelectionInclusive(first, first + RowCount() - 1))
        peers.push_back(&m_gridPeer->GetOrCreateItemPeer(item));
    return peers;
}

void DataGridGroupItemAutomationPeer::ScrollIntoView()
{
    CheckEnabled();
    DataGrid& grid = m_gridPeer->Grid();
    // A header out of sight or inside a collapsed group is brought into view all the same.
    if (grid.RowGroupInfoFromCollectionViewGroup(m_group.get()))
        grid.ScrollIntoView(std::static_pointer_cast<void>(m_group), nullptr);
}

} // namespace vanrik
