#pragma once

#include "datagrid/IEnumerator.h"
#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include <QString>

namespace vanrik {

class DataGrid;
class DataGridCell;
class DataGridColumn;
class DataGridColumnHeader;
class DataGridRow;
class DataGridRowHeader;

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
    // The text of the cell's value, read from its item whether or not a row shows it now.
    QString Name() const;
    // The item of the cell's row index; none beyond the items.
    DataItem Item() const;
    bool IsTextCell() const;
    AutomationControlType ControlType() const
    {
        return IsTextCell() ? AutomationControlType::Text : AutomationControlType::Custom;
    }
    static QString ClassName() { return QStringLiteral("DataGridCell"); }

    // Table item: the header of the cell's column and of its row, while the grid shows them.
    DataGridColumnHeader* GetColumnHeaderItems() const;
    DataGridRowHeader* GetRowHeaderItems() const;
    DataGridAutomationPeer& ContainingGrid() const { return m_gridPeer; }

    bool IsSelected() const;
    void Select();
    void AddToSelection();
    void RemoveFromSelection();
    void Invoke();
    void ScrollIntoView();

private:
    void CheckEnabled() const;
    bool IsCurrent() const;
    static DataGridRow* RowAt(const DataGrid& grid, int slot);
    static void SelectCell(DataGrid& grid, int slot, int column);
    static void InvokeCell(DataGrid& grid, int slot, int column);

    DataGridAutomationPeer& m_gridPeer;
    int m_slot;
    int m_column;
};

} // namespace vanrik
