#pragma once

#include "datagrid/DataGridEnums.h"
#include "datagrid/DataGridStyle.h"

#include <memory>

namespace vanrik {

class DataGrid;

// A child of the rows area: a row or a group header. It holds what the grid decided about it; the host
// measures and paints it.
class DataGridElement
{
public:
    virtual ~DataGridElement() = default;

    virtual bool IsRow() const = 0;

    int Slot() const { return m_slot; }
    void SetSlot(int slot) { m_slot = slot; }
    DataGrid* OwningGrid() const { return m_owningGrid; }
    void SetOwningGrid(DataGrid* grid) { m_owningGrid = grid; }
    bool IsRecycled() const { return m_isRecycled; }
    void SetIsRecycled(bool recycled) { m_isRecycled = recycled; }
    // Collapsed elements wait on the fully recycled stacks.
    Visibility ElementVisibility() const { return m_visibility; }
    void SetElementVisibility(Visibility visibility) { m_visibility = visibility; }
    // An empty clip hides an element that must stay a child (the editing or focused row).
    bool HasEmptyClip() const { return m_emptyClip; }
    void SetEmptyClip(bool empty) { m_emptyClip = empty; }
    const std::shared_ptr<const DataGridStyle>& Style() const { return m_style; }
    void SetStyle(std::shared_ptr<const DataGridStyle> style) { m_style = std::move(style); }
    // Height from the last measure; 0 until measured.
    double DesiredHeight() const { return m_desiredHeight; }
    void SetDesiredHeight(double height) { m_desiredHeight = height; }

private:
    DataGrid* m_owningGrid = nullptr;
    int m_slot = -1;
    bool m_isRecycled = false;
    bool m_emptyClip = false;
    Visibility m_visibility = Visibility::Visible;
    std::shared_ptr<const DataGridStyle> m_style;
    double m_desiredHeight = 0;
};

} // namespace vanrik
