#include "datagrid/DataGridRowHeader.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridRowGroupHeader.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace vanrik {

namespace {
bool showsRowHeaders(const DataGrid& grid)
{
    return int(grid.HeadersVisibility()) & int(DataGridHeadersVisibility::Row);
}
} // namespace

DataGridRow* DataGridRowHeader::OwningRow() const
{
    return m_owner && m_owner->IsRow() ? static_cast<DataGridRow*>(m_owner) : nullptr;
}

DataGridRowGroupHeader* DataGridRowHeader::OwningRowGroupHeader() const
{
    return m_owner && !m_owner->IsRow() ? static_cast<DataGridRowGroupHeader*>(m_owner) : nullptr;
}

DataGrid* DataGridRowHeader::OwningGrid() const
{
    return m_owner ? m_owner->OwningGrid() : nullptr;
}

int DataGridRowHeader::Slot() const
{
    if (const DataGridRowGroupHeader* group = OwningRowGroupHeader())
        return group->RowGroupInfo ? group->RowGroupInfo->Slot : -1;
    return m_owner ? m_owner->Slot() : -1;
}

void DataGridRowHeader::EnsureStyle(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    const DataGrid* grid = OwningGrid();
    const DataGridRowGroupHeader* group = OwningRowGroupHeader();
    const DataGridRow* row = OwningRow();
    const std::shared_ptr<const DataGridStyle> ownerStyle = group ? group->HeaderStyle()
        : row                                                     ? row->HeaderStyle()
                                                                  : nullptr;
    // A style of the header's own stays; one that came from the owner, the grid or before is replaced.
    if (m_style && m_style != ownerStyle && (!grid || m_style != grid->RowHeaderStyle()) && m_style != previousStyle)
        return;
    m_style = ownerStyle ? ownerStyle : grid ? grid->RowHeaderStyle() : nullptr;
}

void DataGridRowHeader::EnsureStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    const DataGrid* grid = OwningGrid();
    if (grid && showsRowHeaders(*grid))
        EnsureStyle(previousStyle);
    EnsureVisibility();
}

void DataGridRowHeader::EnsureVisibility()
{
    if (const DataGrid* grid = OwningGrid())
        m_visibility = showsRowHeaders(*grid) ? Visibility::Visible : Visibility::Collapsed;
}

QSizeF DataGridRowHeader::Measure()
{
    DataGrid* grid = OwningGrid();
    // A header the grid does not show asks for nothing, even before its owner has told it so.
    const bool shown = !grid || showsRowHeaders(*grid);
    if (!shown || m_visibility != Visibility::Visible || !m_owner
        || m_owner->ElementVisibility() != Visibility::Visible) {
        m_desiredSize = QSizeF(0, 0);
        return m_desiredSize;
    }
    IDataGridHost* host = grid ? grid->Host() : nullptr;
    const bool fixedWidth = grid && !std::isnan(grid->RowHeaderWidth());
    const double offered = fixedWidth ? grid->RowHeaderWidth() : std::numeric_limits<double>::infinity();
    const QSizeF content = host ? host->MeasureRowHeader(*this, offered) : QSizeF(0, 0);
    m_desiredSize = QSizeF(std::min(content.width(), offered), content.height());
    if (grid && OwningRow() && (fixedWidth || m_desiredSize.width() < grid->ActualRowHeaderWidth()))
        m_desiredSize.setWidth(grid->ActualRowHeaderWidth());
    return m_desiredSize;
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
    DataGridRow* row = OwningRow();
    if (!row) {
        // A group header's header only tells whether its group is current.
        m_currentStates = {grid->GoToVisualState(StateChain(grid->CurrentSlot() == Slot() ? kCurrentRow : 0), animate)};
        return;
    }
    QStringList states;
    states << grid->GoToVisualState(ValidityStateNames(row->IsValid()), animate);
    int number = 0;
    if (grid->CurrentSlot() == row->Slot())
        number += kCurrentRow;
    if (grid->Host() && grid->Host()->HasFocusWithin())
        number += kFocused;
    if (row->IsSelected() || row->IsEditing())
        number += kSelected;
    if (row->IsEditing())
        number += kEditing;
    if (row->IsPointerOver())
        number += kPointerOver;
    states << grid->GoToVisualState(StateChain(number), animate);
    m_currentStates = states;
}

} // namespace vanrik
