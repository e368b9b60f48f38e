#pragma once

#include <QString>

namespace vanrik {

class DataGridAutomationPeer;
class DataGridCell;
class DataGridColumn;
class DataGridRow;

// One displayed cell, found by its slot and grid column each time it is asked, so a reused row never answers
// for another item's cell.
class DataGridCellAutomationPeer
{
public:
    DataGridCellAutomationPeer(DataGridAutomationPeer& gridPeer, int slot, int column);

    DataGridCell* Cell() const;
    DataGridRow* Row() const;
    int Slot() const { return m_slot; }
    int GridColumn() const { return m_column; }
    // Grid item: the row index and the client column (the spacer column is not counted).
    int RowIndex() const;
    int ColumnIndex() const;
    QString Name() const;
    bool IsTextCell() const;

    bool IsSelected() const;
    void Select();
    void AddToSelection();
    void RemoveFromSelection();
    void Invoke();
    void ScrollIntoView();

private:
    void CheckEnabled() const;
    bool IsCurrent() const;

    DataGridAutomationPeer& m_gridPeer;
    int m_slot;
    int m_column;
};

} // namespace vanrik
