#include "datagrid/DataGridRowHeader.h"

#include "datagrid/DataGrid.h"

#include <QHash>

namespace vanrik {

DataGrid* DataGridRowHeader::OwningGrid() const
{
    return m_owner ? m_owner->OwningGrid() : nullptr;
}

int DataGridRowHeader::Slot() const
{
    return m_owner ? m_owner->Slot() : -1;
}

void DataGridRowHeader::EnsureStyle(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    const DataGrid* grid = OwningGrid();
    if (m_style && (!grid || m_style != grid->RowHeaderStyle()) && m_style != previousStyle)
        return;
    m_style = grid ? grid->RowHeaderStyle() : nullptr;
}

QStringList DataGridRowHeader::StateChain(int stateNumber)
{
    static const QHash<int, QString> ideal = {
        {0, QStringLiteral("Normal")},
        {1, QStringLiteral("Normal")},
        {2, QStringLiteral("PointerOver")},
        {3, QStringLiteral("PointerOver")},
        {8, QStringLiteral("UnfocusedSelected")},
        {9, QStringLiteral("NormalSelected")},
        {10, QStringLiteral("PointerOverUnfocusedSelected")},
        {11, QStringLiteral("PointerOverSelected")},
        {12, QStringLiteral("UnfocusedEditingRow")},
        {13, QStringLiteral("NormalEditingRow")},
        {14, QStringLiteral("PointerOverUnfocusedEditingRow")},
        {15, QStringLiteral("PointerOverEditingRow")},
        {16, QStringLiteral("NormalCurrentRow")},
        {17, QStringLiteral("NormalCurrentRow")},
        {18, QStringLiteral("PointerOverCurrentRow")},
        {19, QStringLiteral("PointerOverCurrentRow")},
        {24, QStringLiteral("UnfocusedCurrentRowSelected")},
        {25, QStringLiteral("NormalCurrentRowSelected")},
        {26, QStringLiteral("PointerOverUnfocusedCurrentRowSelected")},
        {27, QStringLiteral("PointerOverCurrentRowSelected")},
        {28, QStringLiteral("UnfocusedEditingRow")},
        {29, QStringLiteral("NormalEditingRow")},
        {30, QStringLiteral("PointerOverUnfocusedEditingRow")},
        {31, QStringLiteral("PointerOverEditingRow")},
    };
    static const QHash<QString, QString> fallback = {
        {QStringLiteral("PointerOver"), QStringLiteral("Normal")},
        {QStringLiteral("PointerOverCurrentRow"), QStringLiteral("NormalCurrentRow")},
        {QStringLiteral("PointerOverUnfocusedEditingRow"), QStringLiteral("PointerOverEditingRow")},
        {QStringLiteral("PointerOverEditingRow"), QStringLiteral("NormalEditingRow")},
        {QStringLiteral("PointerOverUnfocusedSelected"), QStringLiteral("PointerOverSelected")},
        {QStringLiteral("PointerOverUnfocusedCurrentRowSelected"), QStringLiteral("PointerOverCurrentRowSelected")},
        {QStringLiteral("PointerOverCurrentRowSelected"), QStringLiteral("NormalSelected")},
        {QStringLiteral("PointerOverSelected"), QStringLiteral("NormalSelected")},
        {QStringLiteral("NormalCurrentRow"), QStringLiteral("Normal")},
        {QStringLiteral("UnfocusedEditingRow"), QStringLiteral("NormalEditingRow")},
        {QStringLiteral("NormalEditingRow"), QStringLiteral("NormalCurrentRowSelected")},
        {QStringLiteral("UnfocusedSelected"), QStringLiteral("NormalSelected")},
        {QStringLiteral("UnfocusedCurrentRowSelected"), QStringLiteral("NormalCurrentRowSelected")},
        {QStringLiteral("NormalCurrentRowSelected"), QStringLiteral("NormalCurrentRow")},
        {QStringLiteral("NormalSelected"), QStringLiteral("Normal")},
    };
    QStringList chain;
    QString state = ideal.value(stateNumber);
    while (!state.isEmpty()) {
        chain << state;
        state = fallback.value(state);
    }
    return chain;
}

QStringList DataGridRowHeader::ValidityStateNames(bool rowValid)
{
    if (rowValid)
        return {QStringLiteral("RowValid")};
    return {QStringLiteral("RowInvalid"), QStringLiteral("RowValid")};
}

void DataGridRowHeader::ApplyOwnerState(bool animate)
{
    DataGrid* grid = OwningGrid();
    if (!m_owner || !grid || m_owner->ElementVisibility() != Visibility::Visible)
        return;
    QStringList states;
    states << grid->GoToVisualState(ValidityStateNames(m_owner->IsValid()), animate);
    int number = 0;
    if (grid->CurrentSlot() == m_owner->Slot())
        number += kCurrentRow;
    if (grid->Host() && grid->Host()->HasFocusWithin())
        number += kFocused;
    if (m_owner->IsSelected() || m_owner->IsEditing())
        number += kSelected;
    if (m_owner->IsEditing())
        number += kEditing;
    if (m_owner->IsPointerOver())
        number += kPointerOver;
    states << grid->GoToVisualState(StateChain(number), animate);
    m_currentStates = states;
}

} // namespace vanrik
