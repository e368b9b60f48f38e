#pragma once

#include "datagrid/ICollectionViewGroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class DataGridAutomationPeer;
class DataGridItemAutomationPeer;

// Stands for one group of the source's view: it expands and collapses the group and answers for its rows.
class DataGridGroupItemAutomationPeer
{
public:
    enum class ExpandCollapseState { Collapsed = 0, Expanded = 1 };

    DataGridGroupItemAutomationPeer(std::shared_ptr<ICollectionViewGroup> group, DataGridAutomationPeer* gridPeer);

    const std::shared_ptr<ICollectionViewGroup>& Group() const { return m_group; }
    ExpandCollapseState State() const;
    void Expand();
    void Collapse();
    int RowCount() const;
    int ColumnCount() const;
    // The cell (slot, grid column) at a row and client column of the group.
    std::optional<std::pair<int, int>> GetItem(int row, int column);
    bool CanSelectMultiple() const;
    std::vector<DataGridItemAutomationPeer*> GetSelection();
    void ScrollIntoView();

private:
    void CheckEnabled() const;

    std::shared_ptr<ICollectionViewGroup> m_group;
    DataGridAutomationPeer* m_gridPeer;
};

} // namespace vanrik
