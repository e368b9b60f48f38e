#pragma once

#include "datagrid/IEnumerator.h"
#include "datagrid/IndexToValueTable.h"
#include "datagrid/SelectionChangedEventArgs.h"

#include <vector>

namespace vanrik {

class DataGrid;

// Which rows are selected: the selected slots as runs, beside the list of selected items, and a snapshot of
// both as they stood at the last selection-changed event, from which the next event's arguments are made.
class DataGridSelectedItemsCollection
{
public:
    explicit DataGridSelectedItemsCollection(DataGrid& owner) : m_owner(owner) {}

    // The list seen from outside.
    int Count() const { return m_selectedSlotsTable.IndexCount(); }
    DataItem at(int index) const;
    bool Contains(const DataItem& item) const;
    // -1 for an item that is not selected.
    int IndexOf(const DataItem& item) const;
    int Add(const DataItem& item);
    void Clear();
    void RemoveAt(int index);
    std::vector<DataItem> items() const;

    // For the grid.
    const IndexToValueTable<bool>& SelectedSlotsTable() const { return m_selectedSlotsTable; }
    const std::vector<DataItem>& SelectedItemsCache() const { return m_selectedItemsCache; }
    void SetSelectedItemsCache(std::vector<DataItem> items) { m_selectedItemsCache = std::move(items); }
    void SelectSlot(int slot, bool select);
    void SelectSlots(int startSlot, int endSlot, bool select);
    bool ContainsSlot(int slot) const { return m_selectedSlotsTable.Contains(slot); }
    bool ContainsAll(int startSlot, int endSlot) const;
    void InsertIndex(int slot);
    void Delete(int slot, const DataItem& item);
    void UpdateIndexes();
    SelectionChangedEventArgs GetSelectionChangedEventArgs();
    // Empties the selection; the snapshot stays for the next event.
    void ClearRows();
    // The selected items whose row index lies in first..last, in slot order.
    std::vector<DataItem> GetSelectionInclusive(int startRowIndex, int endRowIndex) const;

private:
    static void removeFirst(std::vector<DataItem>& list, const DataItem& item);

    DataGrid& m_owner;
    IndexToValueTable<bool> m_selectedSlotsTable;
    std::vector<DataItem> m_selectedItemsCache;
    IndexToValueTable<bool> m_oldSelectedSlotsTable;
    std::vector<DataItem> m_oldSelectedItemsCache;
};

} // namespace vanrik
