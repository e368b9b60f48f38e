#pragma once

#include "datagrid/DataGridRow.h"
#include "datagrid/DataGridRowGroupHeader.h"

#include <deque>
#include <memory>
#include <vector>

namespace vanrik {

class DataGrid;

// The window of displayed slots: one element per visible slot from FirstScrollingSlot to LastScrollingSlot,
// in slot order, and the stacks of elements put aside for reuse. The elements are kept in a double-ended
// queue addressed from the first displayed slot, so an element's place never wraps around.
class DataGridDisplayData
{
public:
    explicit DataGridDisplayData(DataGrid& owner) : m_owner(owner) {}

    int FirstScrollingSlot = -1;
    int LastScrollingSlot = -1;
    int FirstDisplayedScrollingCol = -1;
    int LastTotallyDisplayedScrollingCol = -1;
    int NumTotallyDisplayedScrollingElements = 0;
    double PendingVerticalScrollHeight = 0;

    std::vector<std::shared_ptr<DataGridRow>> RecycledRows;
    std::vector<std::shared_ptr<DataGridRow>> FullyRecycledRows;
    std::vector<std::shared_ptr<DataGridRowGroupHeader>> RecycledGroupHeaders;
    std::vector<std::shared_ptr<DataGridRowGroupHeader>> FullyRecycledGroupHeaders;

    int NumDisplayedScrollingElements() const { return int(m_scrollingElements.size()); }
    // The displayed elements in slot order, only the rows when asked.
    std::vector<std::shared_ptr<DataGridElement>> GetScrollingElements(bool onlyRows = false) const;
    std::vector<std::shared_ptr<DataGridRow>> GetScrollingRows() const;
    std::shared_ptr<DataGridElement> GetDisplayedElement(int slot) const;
    std::shared_ptr<DataGridRow> GetDisplayedRow(int rowIndex) const;

    void LoadScrollingSlot(int slot, std::shared_ptr<DataGridElement> element, bool updateSlotInformation);
    void UnloadScrollingElement(int slot, bool updateSlotInformation, bool wasDeleted);
    void CorrectSlotsAfterInsertion(int slot, std::shared_ptr<DataGridElement> element, bool isCollapsed);
    void CorrectSlotsAfterDeletion(int slot, bool wasCollapsed);

    std::shared_ptr<DataGridRow> GetUsedRow();
    void AddRecylableRowGroupHeader(std::shared_ptr<DataGridRowGroupHeader> header);
    void ClearElements(bool recycle);
    void FullyRecycleElements();

private:
    int GetCircularListIndex(int slot) const;
    void ResetSlotIndexes();

    DataGrid& m_owner;
    std::deque<std::shared_ptr<DataGridElement>> m_scrollingElements;
};

} // namespace vanrik
