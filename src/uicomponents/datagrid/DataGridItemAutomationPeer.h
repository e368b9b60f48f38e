#pragma once

#include "datagrid/IEnumerator.h"

#include <QString>

namespace vanrik {

class DataGrid;
class DataGridAutomationPeer;
class DataGridRow;

// Stands for one data item of the grid, whether or not a row shows it: its selection, scrolling and invoking.
class DataGridItemAutomationPeer
{
public:
    DataGridItemAutomationPeer(DataItem item, DataGridAutomationPeer* gridPeer);

    const DataItem& Item() const { return m_item; }
    DataGridAutomationPeer& GridPeer() const { return *m_gridPeer; }
    // The row showing the item now, or none.
    DataGridRow* OwningRow() const;
    QString Name() const;
    int Slot() const;

    bool IsSelected() const;
    void Select();
    void AddToSelection();
    void RemoveFromSelection();
    void ScrollIntoView();
    void Invoke();

private:
    void CheckEnabled() const;
    DataGrid& Grid() const;
    // Commits the pending edit; false when it was handed to the grid for later.
    bool CommitPendingEdit(bool (DataGridItemAutomationPeer::*retry)());
    bool DoSelect();
    bool DoRemove();

    DataItem m_item;
    DataGridAutomationPeer* m_gridPeer;
};

} // namespace vanrik
