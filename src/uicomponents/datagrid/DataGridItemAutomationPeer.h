#pragma once

#include "datagrid/IEnumerator.h"

#include <QString>
#include <functional>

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
    static int SlotOf(const DataGrid& grid, const DataItem& item);
    static DataGridRow* RowOf(const DataGrid& grid, const DataItem& item);
    // Commits the pending edit; false when it was handed to the grid for later.
    static bool CommitPendingEdit(DataGrid& grid, std::function<void()> retry);
    static void SelectItem(DataGrid& grid, const DataItem& item);
    static void RemoveItem(DataGrid& grid, const DataItem& item);
    static void InvokeItem(DataGrid& grid, const DataItem& item);

    DataItem m_item;
    DataGridAutomationPeer* m_gridPeer;
};

} // namespace vanrik
