#include "datagrid/DataGridDisplayData.h"

#include "datagrid/DataGrid.h"

#include <algorithm>

namespace vanrik {

int DataGridDisplayData::GetCircularListIndex(int slot) const
{
    // The hidden slots before it; the slot itself counts as shown (a deleted slot's number may already be
    // taken by a hidden one).
    return slot - FirstScrollingSlot - m_owner.CollapsedSlotsTable().GetIndexCount(FirstScrollingSlot, slot - 1);
}

std::vector<std::shared_ptr<DataGridElement>> DataGridDisplayData::GetScrollingElements(bool onlyRows) const
{
    std::vector<std::shared_ptr<DataGridElement>> result;
    result.reserve(m_scrollingElements.size());
    for (const auto& element : m_scrollingElements) {
        if (!onlyRows || element->IsRow())
            result.push_back(element);
    }
    return result;
}

std::vector<std::shared_ptr<DataGridRow>> DataGridDisplayData::GetScrollingRows() const
{
    std::vector<std::shared_ptr<DataGridRow>> result;
    for (const auto& element : m_scrollingElements) {
        if (element->IsRow())
            result.push_back(std::static_pointer_cast<DataGridRow>(element));
    }
    return result;
}

std::shared_ptr<DataGridElement> DataGridDisplayData::GetDisplayedElement(int slot) const
{
    if (m_scrollingElements.empty() || slot < FirstScrollingSlot || slot > LastScrollingSlot)
        return nullptr;
    const int index = GetCircularListIndex(slot);
    if (index < 0 || index >= int(m_scrollingElements.size()))
        return nullptr;
    return m_scrollingElements[std::size_t(index)];
}

std::shared_ptr<DataGridRow> DataGridDisplayData::GetDisplayedRow(int rowIndex) const
{
    const auto element = GetDisplayedElement(m_owner.SlotFromRowIndex(rowIndex));
    if (element && element->IsRow())
        return std::static_pointer_cast<DataGridRow>(element);
    return nullptr;
}

void DataGridDisplayData::LoadScrollingSlot(int slot, std::shared_ptr<DataGridElement> element,
                                            bool updateSlotInformation)
{
    if (m_scrollingElements.empty()) {
        FirstScrollingSlot = slot;
        LastScrollingSlot = slot;
        m_scrollingElements.push_back(std::move(element));
        return;
    }
    if (updateSlotInformation) {
        if (slot < FirstScrollingSlot)
            FirstScrollingSlot = slot;
        else
            LastScrollingSlot = m_owner.GetNextVisibleSlot(LastScrollingSlot);
    }
    const int index = std::clamp(GetCircularListIndex(slot), 0, int(m_scrollingElements.size()));
    m_scrollingElements.insert(m_scrollingElements.begin() + index, std::move(element));
}

void DataGridDisplayData::UnloadScrollingElement(int slot, bool updateSlotInformation, bool wasDeleted)
{
    if (m_scrollingElements.empty())
        return;
    const int index = GetCircularListIndex(slot);
    if (index >= 0 && index < int(m_scrollingElements.size()))
        m_scrollingElements.erase(m_scrollingElements.begin() + index);
    if (updateSlotInformation) {
        if (slot == FirstScrollingSlot && !wasDeleted)
            FirstScrollingSlot = m_owner.GetNextVisibleSlot(FirstScrollingSlot);
        else
            LastScrollingSlot = m_owner.GetPreviousVisibleSlot(LastScrollingSlot);
        if (LastScrollingSlot < FirstScrollingSlot)
            ResetSlotIndexes();
    }
}

void DataGridDisplayData::CorrectSlotsAfterInsertion(int slot, std::shared_ptr<DataGridElement> element,
                                                     bool isCollapsed)
{
    // A hidden slot opened at the first displayed one pushes the whole window down, like one above it.
    if (slot < FirstScrollingSlot || (isCollapsed && slot == FirstScrollingSlot)) {
        ++FirstScrollingSlot;
        ++LastScrollingSlot;
    } else if (isCollapsed && slot <= LastScrollingSlot) {
        ++LastScrollingSlot;
    } else if (element
               && (LastScrollingSlot == -1 || m_owner.GetPreviousVisibleSlot(slot) <= LastScrollingSlot)) {
        LoadScrollingSlot(slot, std::move(element), true);
    }
}

void DataGridDisplayData::CorrectSlotsAfterDeletion(int slot, bool wasCollapsed)
{
    if (wasCollapsed) {
        if (slot > FirstScrollingSlot)
            --LastScrollingSlot;
    } else if (slot >= FirstScrollingSlot && slot <= LastScrollingSlot) {
        // Only a displayed slot has an element to drop; one above the window only moves it. The tables already
        // speak of the slots after the deletion, so the slot's own visibility is the caller's word.
        UnloadScrollingElement(slot, true, true);
        // The first displayed slot went: the window now starts at the next slot that is shown, which may lie
        // beyond hidden ones.
        if (slot == FirstScrollingSlot && FirstScrollingSlot != -1 && !m_owner.IsSlotVisible(FirstScrollingSlot))
            FirstScrollingSlot = m_owner.GetNextVisibleSlot(FirstScrollingSlot);
    }
    if (slot < FirstScrollingSlot) {
        --FirstScrollingSlot;
        --LastScrollingSlot;
    }
}

std::shared_ptr<DataGridRow> DataGridDisplayData::GetUsedRow()
{
    if (!RecycledRows.empty()) {
        auto row = RecycledRows.back();
        RecycledRows.pop_back();
        return row;
    }
    if (!FullyRecycledRows.empty()) {
        auto row = FullyRecycledRows.back();
        FullyRecycledRows.pop_back();
        row->SetElementVisibility(Visibility::Visible);
        return row;
    }
    return nullptr;
}

void DataGridDisplayData::AddRecylableRowGroupHeader(std::shared_ptr<DataGridRowGroupHeader> header)
{
    // A header waits once: the same header put aside twice would later show two slots.
    if (std::find(RecycledGroupHeaders.begin(), RecycledGroupHeaders.end(), header) != RecycledGroupHeaders.end())
        return;
    // Its title belonged to the group it showed; it is marked recycled too.
    header->Recycle();
    RecycledGroupHeaders.push_back(std::move(header));
}

void DataGridDisplayData::ClearElements(bool recycle)
{
    ResetSlotIndexes();
    const auto elements = std::exchange(m_scrollingElements, {});
    if (recycle) {
        for (const auto& element : elements) {
            if (element->IsRow()) {
                auto row = std::static_pointer_cast<DataGridRow>(element);
                if (row->IsRecyclable()) {
                    row->DetachFromDataGrid(true);
                    RecycledRows.push_back(row);
                } else {
                    row->SetEmptyClip(true);
                }
            } else {
                AddRecylableRowGroupHeader(std::static_pointer_cast<DataGridRowGroupHeader>(element));
            }
        }
    } else {
        RecycledRows.clear();
        FullyRecycledRows.clear();
        RecycledGroupHeaders.clear();
        FullyRecycledGroupHeaders.clear();
    }
    m_scrollingElements.clear();
}

void DataGridDisplayData::FullyRecycleElements()
{
    while (!RecycledRows.empty()) {
        auto row = RecycledRows.back();
        RecycledRows.pop_back();
        row->SetElementVisibility(Visibility::Collapsed);
        FullyRecycledRows.push_back(row);
    }
    while (!RecycledGroupHeaders.empty()) {
        auto header = RecycledGroupHeaders.back();
        RecycledGroupHeaders.pop_back();
        header->SetElementVisibility(Visibility::Collapsed);
        FullyRecycledGroupHeaders.push_back(header);
    }
}

void DataGridDisplayData::ResetSlotIndexes()
{
    FirstScrollingSlot = -1;
    LastScrollingSlot = -1;
    NumTotallyDisplayedScrollingElements = 0;
}

} // namespace vanrik
