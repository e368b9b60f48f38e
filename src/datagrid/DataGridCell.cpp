#include "datagrid/DataGridCell.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

namespace vanrik {

DataGrid* DataGridCell::OwningGrid() const
{
    if (m_owningRow && m_owningRow->OwningGrid())
        return m_owningRow->OwningGrid();
    return m_owningColumn ? m_owningColumn->OwningGrid() : nullptr;
}

int DataGridCell::ColumnIndex() const
{
    return m_owningColumn ? m_owningColumn->Index() : -1;
}

int DataGridCell::RowIndex() const
{
    return m_owningRow ? m_owningRow->Index() : -1;
}

bool DataGridCell::IsCurrent() const
{
    const DataGrid* grid = OwningGrid();
    return grid && m_owningRow && grid->CurrentColumnIndex() == ColumnIndex() && grid->CurrentSlot() == m_owningRow->Slot();
}

bool DataGridCell::IsEdited() const
{
    const DataGrid* grid = OwningGrid();
    return grid && m_owningRow && grid->EditingRow() == m_owningRow && grid->EditingColumnIndex() == ColumnIndex();
}

void DataGridCell::SetIsValid(bool)
{
    throw DataGridError::UnderlyingPropertyIsReadOnly(QStringLiteral("IsValid"));
}

void DataGridCell::SetIsPointerOver(bool over)
{
    if (m_isPointerOver == over)
        return;
    m_isPointerOver = over;
    ApplyCellState(true);
}

void DataGridCell::EnsureStyle(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    const DataGrid* grid = OwningGrid();
    if (m_style && (!m_owningColumn || m_style != m_owningColumn->CellStyle())
        && (!grid || m_style != grid->CellStyle()) && m_style != previousStyle)
        return;
    std::shared_ptr<const DataGridStyle> style = m_owningColumn ? m_owningColumn->CellStyle() : nullptr;
    if (!style && grid)
        style = grid->CellStyle();
    m_style = style;
}

QStringList DataGridCell::CommonStateNames(bool pointerOver)
{
    if (pointerOver)
        return {QStringLiteral("PointerOver"), QStringLiteral("Normal")};
    return {QStringLiteral("Normal")};
}

QStringList DataGridCell::SelectionStateNames(bool rowSelected)
{
    if (rowSelected)
        return {QStringLiteral("Selected"), QStringLiteral("Unselected")};
    return {QStringLiteral("Unselected")};
}

QStringList DataGridCell::CurrencyStateNames(bool isCurrent, bool columnHeaderHasFocus, bool gridHasFocus)
{
    if (isCurrent && !columnHeaderHasFocus) {
        if (gridHasFocus)
            return {QStringLiteral("CurrentWithFocus"), QStringLiteral("Current"), QStringLiteral("Regular")};
        return {QStringLiteral("Current"), QStringLiteral("Regular")};
    }
    return {QStringLiteral("Regular")};
}

QStringList DataGridCell::EditingStateNames(bool isEdited)
{
    if (isEdited)
        return {QStringLiteral("Editing"), QStringLiteral("Display")};
    return {QStringLiteral("Display")};
}

QStringList DataGridCell::ValidityStateNames(bool isValid)
{
    if (isValid)
        return {QStringLiteral("Valid")};
    return {QStringLiteral("Invalid"), QStringLiteral("Valid")};
}

void DataGridCell::ApplyCellState(bool animate)
{
    DataGrid* grid = OwningGrid();
    if (!grid || !m_owningColumn || !m_owningRow || m_owningRow->ElementVisibility() != Visibility::Visible
        || m_owningRow->Slot() == -1)
        return;
    const bool gridHasFocus = grid->Host() && grid->Host()->HasFocusWithin();
    QStringList states;
    states << grid->GoToVisualState(CommonStateNames(m_isPointerOver), animate);
    states << grid->GoToVisualState(SelectionStateNames(m_owningRow->IsSelected()), animate);
    states << grid->GoToVisualState(CurrencyStateNames(IsCurrent(), grid->ColumnHeaderHasFocus(), gridHasFocus),
                                    animate);
    states << grid->GoToVisualState(EditingStateNames(IsEdited()), animate);
    states << grid->GoToVisualState(ValidityStateNames(m_isValid), animate);
    m_currentStates = states;
}

bool DataGridCell::RightGridLineVisible(DataGridGridLinesVisibility lines, bool isFillerCell, double fillerWidth,
                                        bool isLastVisibleColumn)
{
    if (isFillerCell)
        return false;
    const bool vertical = lines == DataGridGridLinesVisibility::Vertical || lines == DataGridGridLinesVisibility::All;
    return vertical && (fillerWidth > 0 || !isLastVisibleColumn);
}

} // namespace vanrik
