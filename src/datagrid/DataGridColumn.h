#pragma once

#include "datagrid/DataGridEnums.h"

#include <QString>

namespace vanrik {

class DataGrid;

// A column of the grid as far as rows, selection and currency need it: its place, visibility and
// read-only state.
class DataGridColumn
{
public:
    virtual ~DataGridColumn() = default;

    DataGrid* OwningGrid() const { return m_owningGrid; }
    void SetOwningGrid(DataGrid* grid) { m_owningGrid = grid; }
    // Position in the grid's column list.
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int DisplayIndex() const { return m_displayIndex; }
    void SetDisplayIndex(int index) { m_displayIndex = index; }

    Visibility ColumnVisibility() const { return m_visibility; }
    void SetColumnVisibility(Visibility visibility) { m_visibility = visibility; }
    bool IsVisible() const { return m_visibility == Visibility::Visible; }
    bool IsFrozen() const { return m_isFrozen; }
    void SetIsFrozen(bool frozen) { m_isFrozen = frozen; }
    // The column's own flag; with a grid, also true while the grid is read-only.
    bool IsReadOnly() const;
    void SetIsReadOnly(bool readOnly) { m_isReadOnly = readOnly; }
    const QString& Header() const { return m_header; }
    void SetHeader(QString header) { m_header = std::move(header); }

private:
    DataGrid* m_owningGrid = nullptr;
    int m_index = -1;
    int m_displayIndex = -1;
    Visibility m_visibility = Visibility::Visible;
    bool m_isFrozen = false;
    bool m_isReadOnly = false;
    QString m_header;
};

} // namespace vanrik
