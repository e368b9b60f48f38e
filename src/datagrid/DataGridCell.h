#pragma once

#include "datagrid/DataGridEnums.h"
#include "datagrid/DataGridStyle.h"

#include <QStringList>
#include <memory>

namespace vanrik {

class DataGrid;
class DataGridColumn;
class DataGridRow;

// One column's content in one row. The painter draws bound values itself; Content holds what a template
// column made for the cell. Its looks follow five state groups.
class DataGridCell
{
public:
    explicit DataGridCell(DataGridColumn* owningColumn = nullptr) : m_owningColumn(owningColumn) {}

    DataGridColumn* OwningColumn() const { return m_owningColumn; }
    void SetOwningColumn(DataGridColumn* column) { m_owningColumn = column; }
    DataGridRow* OwningRow() const { return m_owningRow; }
    void SetOwningRow(DataGridRow* row) { m_owningRow = row; }
    DataGrid* OwningGrid() const;
    int ColumnIndex() const;
    int RowIndex() const;
    bool IsCurrent() const;
    bool IsEdited() const;
    bool IsValid() const { return m_isValid; }
    // Read-only from outside: always refused.
    void SetIsValid(bool valid);
    void SetIsValidInternal(bool valid) { m_isValid = valid; }
    bool IsPointerOver() const { return m_isPointerOver; }
    void SetIsPointerOver(bool over);
    // Forgets the pointer without applying a state (the cell's row is put aside for reuse).
    void ResetPointerOver() { m_isPointerOver = false; }
    Visibility CellVisibility() const { return m_visibility; }
    void SetVisibility(Visibility visibility) { m_visibility = visibility; }
    const std::shared_ptr<void>& Content() const { return m_content; }
    void SetContent(std::shared_ptr<void> content) { m_content = std::move(content); }
    // The style of the element the cell shows: a bound column's ElementStyle, or its EditingElementStyle while
    // the cell is edited. The painter draws the value and the editor with it.
    const std::shared_ptr<const DataGridStyle>& ContentStyle() const { return m_contentStyle; }
    void SetContentStyle(std::shared_ptr<const DataGridStyle> style) { m_contentStyle = std::move(style); }
    const std::shared_ptr<const DataGridStyle>& Style() const { return m_style; }
    void EnsureStyle(const std::shared_ptr<const DataGridStyle>& previousStyle);

    // ---- Visual states: each group's names, tried in order ----
    static QStringList CommonStateNames(bool pointerOver);
    static QStringList SelectionStateNames(bool rowSelected);
    static QStringList CurrencyStateNames(bool isCurrent, bool columnHeaderHasFocus, bool gridHasFocus);
    static QStringList EditingStateNames(bool isEdited);
    static QStringList ValidityStateNames(bool isValid);
    void ApplyCellState(bool animate);
    const QStringList& CurrentStates() const { return m_currentStates; }

    // The right grid line shows for vertical lines, except on the last visible column without filler.
    static bool RightGridLineVisible(DataGridGridLinesVisibility lines, bool isFillerCell, double fillerWidth,
                                     bool isLastVisibleColumn);

private:
    DataGridColumn* m_owningColumn;
    DataGridRow* m_owningRow = nullptr;
    bool m_isValid = true;
    bool m_isPointerOver = false;
    Visibility m_visibility = Visibility::Visible;
    std::shared_ptr<void> m_content;
    std::shared_ptr<const DataGridStyle> m_contentStyle;
    std::shared_ptr<const DataGridStyle> m_style;
    QStringList m_currentStates;
};

} // namespace vanrik
