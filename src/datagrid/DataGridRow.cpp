#include "datagrid/DataGridRow.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

#include <QHash>

namespace vanrik {

DataGridRow::DataGridRow() : m_cells(this), m_headerCell(this) {}

void DataGridRow::SetIsPointerOver(bool over)
{
    if (m_isPointerOver == over)
        return;
    m_isPointerOver = over;
    ApplyState(true);
}

QStringList DataGridRow::StateChain(int stateNumber, int index)
{
    const QString normal = index % 2 == 1 ? QStringLiteral("NormalAlternatingRow") : QStringLiteral("Normal");
    static const QHash<int, QString> ideal = {
        {2, QStringLiteral("PointerOver")},
        {3, QStringLiteral("PointerOver")},
        {8, QStringLiteral("UnfocusedSelected")},
        {9, QStringLiteral("NormalSelected")},
        {10, QStringLiteral("PointerOverUnfocusedSelected")},
        {11, QStringLiteral("PointerOverSelected")},
        {12, QStringLiteral("UnfocusedEditing")},
        {13, QStringLiteral("NormalEditing")},
        {14, QStringLiteral("PointerOverUnfocusedEditing")},
        {15, QStringLiteral("PointerOverEditing")},
    };
    static const QHash<QString, QString> fallback = {
        {QStringLiteral("PointerOverUnfocusedEditing"), QStringLiteral("PointerOverEditing")},
        {QStringLiteral("PointerOverEditing"), QStringLiteral("NormalEditing")},
        {QStringLiteral("PointerOverUnfocusedSelected"), QStringLiteral("PointerOverSelected")},
        {QStringLiteral("PointerOverSelected"), QStringLiteral("NormalSelected")},
        {QStringLiteral("UnfocusedEditing"), QStringLiteral("NormalEditing")},
        {QStringLiteral("NormalEditing"), QStringLiteral("NormalSelected")},
        {QStringLiteral("UnfocusedSelected"), QStringLiteral("NormalSelected")},
    };
    if (stateNumber < 0 || stateNumber > 15 || (stateNumber >= 4 && stateNumber <= 7))
        return {};
    QStringList chain;
    QString state = stateNumber <= 1 ? normal : ideal.value(stateNumber);
    while (!state.isEmpty()) {
        chain << state;
        if (state == normal)
            break;
        // "PointerOver" and "NormalSelected" end in Normal.
        state = fallback.value(state, normal);
    }
    return chain;
}

QStringList DataGridRow::ValidityStateNames(bool isValid)
{
    if (isValid)
        return {QStringLiteral("Valid")};
    return {QStringLiteral("Invalid"), QStringLiteral("Valid")};
}

bool DataGridRow::IsSelected() const
{
    const DataGrid* grid = OwningGrid();
    return grid && Slot() != -1 && grid->m_selectedItems.ContainsSlot(Slot());
}

bool DataGridRow::IsRecyclable() const
{
    const DataGrid* grid = OwningGrid();
    return !grid || grid->IsRowRecyclable(*this);
}

bool DataGridRow::IsEditing() const
{
    const DataGrid* grid = OwningGrid();
    return grid && grid->EditingRow() == this;
}

void DataGridRow::DetachFromDataGrid(bool recycle)
{
    UnloadDetails();
    SetSlot(-1);
    if (!recycle)
        return;
    // A reused row starts without the pointer over it, whichever item it shows next.
    m_isPointerOver = false;
    for (const auto& cell : m_cells)
        cell->ResetPointerOver();
    SetIsRecycled(true);
    if (DataGrid* grid = OwningGrid(); grid && grid->Host())
        grid->Host()->OnRowRecycled(*this);
}

void DataGridRow::UnloadDetails()
{
    if (m_detailsLoaded) {
        m_detailsLoaded = false;
        if (DataGrid* grid = OwningGrid())
            grid->OnUnloadingRowDetails(*this);
    }
    m_detailsPresenter.SetContentHeight(0);
    m_detailsVisibility = Visibility::Collapsed;
}

void DataGridRow::SetDetailsVisibility(Visibility visibility)
{
    DataGrid* grid = OwningGrid();
    if (!grid)
        throw DataGridError::NoOwningGrid(QStringLiteral("DataGridRow"));
    if (m_index == -1)
        throw DataGridError::InvalidRowIndexCannotCompleteOperation();
    grid->m_rowDetailsVisibilityTable.AddValue(m_index, visibility);
    SetDetailsVisibilityInternal(visibility, true);
}

void DataGridRow::SetDetailsVisibilityInternal(Visibility visibility, bool raiseNotification)
{
    if (m_detailsVisibility == visibility)
        return;
    m_detailsVisibility = visibility;
    Refresh(int(IDataGridHost::ElementAspect::Details));
    // Only details that exist are announced: without a template nothing appeared or went.
    DataGrid* grid = OwningGrid();
    if (raiseNotification && grid && grid->RowDetailsTemplate())
        grid->DetailsVisibilityChangedForRow.emit(*this);
}

void DataGridRow::ApplyState(bool animate)
{
    DataGrid* grid = OwningGrid();
    if (grid && ElementVisibility() == Visibility::Visible) {
        int number = 0;
        if (IsSelected() || IsEditing())
            number += kSelected;
        if (IsEditing())
            number += kEditing;
        if (m_isPointerOver)
            number += kPointerOver;
        if (grid->Host() && grid->Host()->HasFocusWithin())
            number += kFocused;
        QStringList states;
        states << grid->GoToVisualState(StateChain(number, Index()), animate);
        states << grid->GoToVisualState(ValidityStateNames(IsValid()), animate);
        m_currentStates = states;
        if (int(grid->HeadersVisibility()) & int(DataGridHeadersVisibility::Row))
            m_headerCell.ApplyOwnerState(animate);
    }
    Refresh(int(IDataGridHost::ElementAspect::State));
}

void DataGridRow::ApplyCellsState(bool animate)
{
    for (const auto& cell : m_cells)
        cell->ApplyCellState(animate);
    Refresh(int(IDataGridHost::ElementAspect::CellsState));
}

void DataGridRow::EnsureBackground()
{
    Refresh(int(IDataGridHost::ElementAspect::Background));
}

void DataGridRow::EnsureForeground()
{
    Refresh(int(IDataGridHost::ElementAspect::Foreground));
}

void DataGridRow::EnsureGridLines()
{
    Refresh(int(IDataGridHost::ElementAspect::GridLines));
}

void DataGridRow::EnsureHeaderStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    Q_UNUSED(previousStyle);
    Refresh(int(IDataGridHost::ElementAspect::HeaderStyle));
}

void DataGridRow::InvalidateHorizontalArrange()
{
    Refresh(int(IDataGridHost::ElementAspect::Arrange));
}

void DataGridRow::Refresh(int aspect)
{
    if (DataGrid* grid = OwningGrid())
        grid->RefreshElement(*this, IDataGridHost::ElementAspect(aspect));
}

} // namespace vanrik
