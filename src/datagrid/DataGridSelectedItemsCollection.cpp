#include "datagrid/DataGridSelectedItemsCollection.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace vanrik {

void DataGridSelectedItemsCollection::removeFirst(std::vector<DataItem>& list, const DataItem& item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

DataItem DataGridSelectedItemsCollection::at(int index) const
{
    if (index < 0 || index >= Count())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, Count(),
                                                false);
    return m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(m_selectedSlotsTable.GetNthIndex(index)));
}

bool DataGridSelectedItemsCollection::Contains(const DataItem& item) const
{
    const int rowIndex = m_owner.DataConnection().IndexOf(item);
    return rowIndex >= 0 && m_selectedSlotsTable.Contains(m_owner.SlotFromRowIndex(rowIndex));
}

int DataGridSelectedItemsCollection::IndexOf(const DataItem& item) const
{
    const int rowIndex = m_owner.DataConnection().IndexOf(item);
    if (rowIndex < 0)
        return -1;
    const int slot = m_owner.SlotFromRowIndex(rowIndex);
    // An item that is not selected has no place in the selection.
    if (!m_selectedSlotsTable.Contains(slot))
        return -1;
    return m_selectedSlotsTable.IndexOf(slot);
}

int DataGridSelectedItemsCollection::Add(const DataItem& item)
{
    if (m_owner.SelectionMode() == DataGridSelectionMode::Single)
        throw DataGridError::CannotChangeSelectedItemsCollectionInSingleMode();
    const int rowIndex = m_owner.DataConnection().IndexOf(item);
    if (rowIndex < 0)
        throw DataGridError::ItemIsNotContainedInTheItemsSource(QStringLiteral("dataItem"));
    const int slot = m_owner.SlotFromRowIndex(rowIndex);
    if (!m_selectedSlotsTable.IsEmpty())
        m_owner.SetRowSelection(slot, true, false);
    else
        m_owner.SetSelectedItem(item);
    return m_selectedSlotsTable.IndexOf(slot);
}

void DataGridSelectedItemsCollection::Clear()
{
    if (m_owner.SelectionMode() == DataGridSelectionMode::Single)
        throw DataGridError::CannotChangeSelectedItemsCollectionInSingleMode();
    if (m_selectedSlotsTable.IsEmpty())
        return;
    if (m_owner.CommitEdit())
        m_owner.ClearRowSelection(true);
}

void DataGridSelectedItemsCollection::RemoveAt(int index)
{
    if (m_owner.SelectionMode() == DataGridSelectionMode::Single)
        throw DataGridError::CannotChangeSelectedItemsCollectionInSingleMode();
    if (index < 0 || index >= Count())
        throw DataGridError::ValueMustBeBetween(QStringLiteral("index"), QStringLiteral("Index"), 0, true, Count(),
                                                false);
    const int slot = m_selectedSlotsTable.GetNthIndex(index);
    if (slot == m_owner.CurrentSlot() && !m_owner.CommitEdit())
        return;
    m_owner.SetRowSelection(slot, false, false);
}

std::vector<DataItem> DataGridSelectedItemsCollection::items() const
{
    std::vector<DataItem> result;
    m_selectedSlotsTable.ForEachIndex(std::numeric_limits<int>::min(), [&](int slot) {
        result.push_back(m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(slot)));
        return true;
    });
    return result;
}

void DataGridSelectedItemsCollection::SelectSlot(int slot, bool select)
{
    if (slot < 0 || slot >= m_owner.SlotCount() || m_owner.RowGroupHeadersTable().Contains(slot))
        return;
    if (select) {
        if (!m_selectedSlotsTable.Contains(slot))
            m_selectedItemsCache.push_back(m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(slot)));
        m_selectedSlotsTable.AddValue(slot, true);
    } else {
        if (m_selectedSlotsTable.Contains(slot))
            removeFirst(m_selectedItemsCache, m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(slot)));
        m_selectedSlotsTable.RemoveValue(slot);
    }
}

void DataGridSelectedItemsCollection::SelectSlots(int startSlot, int endSlot, bool select)
{
    const auto& headers = m_owner.RowGroupHeadersTable();
    // Only slots that exist can be selected.
    int f = headers.GetNextGap(std::max(startSlot, 0) - 1);
    const int g = headers.GetPreviousGap(std::min(endSlot, m_owner.SlotCount() - 1) + 1);
    while (f <= g) {
        const int e = headers.GetNextIndex(f);
        const int runEnd = e == -1 ? g : std::min(e - 1, g);
        if (select) {
            if (!m_selectedSlotsTable.ContainsAll(f, runEnd)) {
                for (int slot = f; slot <= runEnd; ++slot) {
                    if (!m_selectedSlotsTable.Contains(slot))
                        m_selectedItemsCache.push_back(
                            m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(slot)));
                }
            }
            m_selectedSlotsTable.AddValues(f, runEnd - f + 1, true);
        } else {
            m_selectedSlotsTable.ForEachIndex(f, [&](int slot) {
                if (slot > runEnd)
                    return false;
                removeFirst(m_selectedItemsCache, m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(slot)));
                return true;
            });
            m_selectedSlotsTable.RemoveValues(f, runEnd - f + 1);
        }
        f = headers.GetNextGap(runEnd);
    }
}

bool DataGridSelectedItemsCollection::ContainsAll(int startSlot, int endSlot) const
{
    const auto& headers = m_owner.RowGroupHeadersTable();
    int n = startSlot - 1;
    while (true) {
        const int b = headers.GetNextGap(n);
        if (b > endSlot)
            return true;
        const int nextHeader = headers.GetNextIndex(b);
        n = nextHeader == -1 || nextHeader - 1 > endSlot ? endSlot : nextHeader - 1;
        if (!m_selectedSlotsTable.ContainsAll(b, n))
            return false;
    }
}

void DataGridSelectedItemsCollection::InsertIndex(int slot)
{
    // A position opened inside a selected run would carry the run's value: the new row is not selected.
    m_selectedSlotsTable.InsertIndex(slot);
    m_selectedSlotsTable.RemoveValue(slot);
    m_oldSelectedSlotsTable.InsertIndex(slot);
    m_oldSelectedSlotsTable.RemoveValue(slot);
    const int rowIndex = m_owner.RowIndexFromSlot(slot);
    if (rowIndex < 0)
        return;
    const DataItem item = m_owner.DataConnection().GetDataItem(rowIndex);
    if (!item)
        return;
    if (std::find(m_oldSelectedItemsCache.begin(), m_oldSelectedItemsCache.end(), item)
        != m_oldSelectedItemsCache.end())
        m_oldSelectedSlotsTable.AddValue(slot, true);
}

void DataGridSelectedItemsCollection::Delete(int slot, const DataItem& item)
{
    if (m_oldSelectedSlotsTable.Contains(slot))
        m_owner.SetSelectionChangedPending(true);
    m_selectedSlotsTable.RemoveIndex(slot);
    m_oldSelectedSlotsTable.RemoveIndex(slot);
    removeFirst(m_selectedItemsCache, item);
}

void DataGridSelectedItemsCollection::UpdateIndexes()
{
    m_oldSelectedSlotsTable.Clear();
    m_selectedSlotsTable.Clear();
    if (!m_owner.DataConnection().DataSource()) {
        if (!m_selectedItemsCache.empty()) {
            m_owner.SetSelectionChangedPending(true);
            m_selectedItemsCache.clear();
        }
        return;
    }
    std::vector<DataItem> kept;
    for (const DataItem& item : m_selectedItemsCache) {
        const int rowIndex = m_owner.DataConnection().IndexOf(item);
        if (rowIndex >= 0) {
            kept.push_back(item);
            m_selectedSlotsTable.AddValue(m_owner.SlotFromRowIndex(rowIndex), true);
        }
    }
    for (const DataItem& item : m_oldSelectedItemsCache) {
        const int rowIndex = m_owner.DataConnection().IndexOf(item);
        if (rowIndex < 0)
            m_owner.SetSelectionChangedPending(true);
        else
            m_oldSelectedSlotsTable.AddValue(m_owner.SlotFromRowIndex(rowIndex), true);
    }
    m_selectedItemsCache = std::move(kept);
}

SelectionChangedEventArgs DataGridSelectedItemsCollection::GetSelectionChangedEventArgs()
{
    SelectionChangedEventArgs args;
    // Items still selected leave the old list in one pass (first equal entry each), so that a selection
    // of every row costs linear time.
    std::unordered_map<const void*, int> kept;
    m_selectedSlotsTable.ForEachIndex(std::numeric_limits<int>::min(), [&](int slot) {
        const DataItem item = m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(slot));
        if (m_oldSelectedSlotsTable.Contains(slot))
            ++kept[item.get()];
        else
            args.AddedItems.push_back(item);
        return true;
    });
    for (const DataItem& item : m_oldSelectedItemsCache) {
        const auto it = kept.find(item.get());
        if (it != kept.end() && it->second > 0)
            --it->second;
        else
            args.RemovedItems.push_back(item);
    }
    m_oldSelectedSlotsTable = m_selectedSlotsTable.Copy();
    m_oldSelectedItemsCache = m_selectedItemsCache;
    return args;
}

void DataGridSelectedItemsCollection::ClearRows()
{
    m_selectedItemsCache.clear();
    m_selectedSlotsTable.Clear();
}

std::vector<DataItem> DataGridSelectedItemsCollection::GetSelectionInclusive(int startRowIndex, int endRowIndex) const
{
    std::vector<DataItem> result;
    const int endSlot = m_owner.SlotFromRowIndex(endRowIndex);
    m_selectedSlotsTable.ForEachIndex(m_owner.SlotFromRowIndex(startRowIndex), [&](int slot) {
        if (slot > endSlot)
            return false;
        result.push_back(m_owner.DataConnection().GetDataItem(m_owner.RowIndexFromSlot(slot)));
        return true;
    });
    return result;
}

} // namespace vanrik
