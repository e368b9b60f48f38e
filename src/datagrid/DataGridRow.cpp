#include "datagrid/DataGridRow.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

#include <QHash>
#include <utility>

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
    UnloadDetails(recycle);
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

void DataGridRow::AnnounceDetailsUnloading()
{
    if (!m_detailsLoaded)
        return;
    m_detailsLoaded = false;
    if (DataGrid* grid = OwningGrid())
        grid->OnUnloadingRowDetails(*this);
}

void DataGridRow::UnloadDetails(bool recycle)
{
    AnnounceDetailsUnloading();
    m_detailsPresenter.SetContentHeight(0);
    if (!recycle) {
        m_appliedDetailsTemplate.reset();
        m_detailsTemplate.reset();
    }
    m_appliedDetailsVisibility.reset();
}

void DataGridRow::DropStaleDetails()
{
    if (m_appliedDetailsTemplate == ActualDetailsTemplate())
        return;
    AnnounceDetailsUnloading();
    m_appliedDetailsTemplate.reset();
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

Visibility DataGridRow::ActualDetailsVisibility() const
{
    const DataGrid* grid = OwningGrid();
    if (!grid)
        throw DataGridError::NoOwningGrid(QStringLiteral("DataGridRow"));
    if (m_index == -1)
        throw DataGridError::InvalidRowIndexCannotCompleteOperation();
    return grid->GetRowDetailsVisibility(m_index);
}

const DataGridRow::TemplatePtr& DataGridRow::ActualDetailsTemplate() const
{
    static const TemplatePtr none;
    if (m_detailsTemplate)
        return m_detailsTemplate;
    const DataGrid* grid = OwningGrid();
    return grid ? grid->RowDetailsTemplate() : none;
}

void DataGridRow::SetDetailsTemplate(TemplatePtr detailsTemplate)
{
    if (m_detailsTemplate == detailsTemplate)
        return;
    const TemplatePtr before = ActualDetailsTemplate();
    m_detailsTemplate = std::move(detailsTemplate);
    if (!OwningGrid() || ActualDetailsTemplate() == before)
        return;
    // The details are made again from the template that now applies.
    DropStaleDetails();
    Refresh(int(IDataGridHost::ElementAspect::Details));
}

void DataGridRow::SetDetailsVisibilityInternal(Visibility visibility, bool raiseNotification)
{
    if (m_appliedDetailsVisibility == visibility)
        return;
    m_appliedDetailsVisibility = visibility;
    Refresh(int(IDataGridHost::ElementAspect::Details));
    // Only details that exist are announced: without a template nothing appeared or went.
    DataGrid* grid = OwningGrid();
    if (raiseNotification && grid && ActualDetailsTemplate())
        grid->DetailsVisibilityChangedForRow.emit(*this);
}

void DataGridRow::SetIsValid(bool)
{
    throw DataGridError::UnderlyingPropertyIsReadOnly(QStringLiteral("IsValid"));
}

void DataGridRow::SetHeader(const QString& header)
{
    if (header == m_headerCell.Content())
        return;
    m_headerCell.SetContent(header);
    // The header may want another width.
    Refresh(int(IDataGridHost::ElementAspect::HeaderStyle));
    if (DataGrid* grid = OwningGrid())
        grid->InvalidateRowsMeasure();
}

void DataGridRow::SetHeaderStyle(std::shared_ptr<const DataGridStyle> style)
{
    if (style == m_headerStyle)
        return;
    const auto previous = std::exchange(m_headerStyle, std::move(style));
    m_headerCell.EnsureStyle(previous);
    Refresh(int(IDataGridHost::ElementAspect::HeaderStyle));
}

void DataGridRow::SetBackground(const Brush& brush)
{
    if (brush == m_background)
        return;
    m_background = brush;
    EnsureBackground();
}

void DataGridRow::SetForeground(const Brush& brush)
{
    if (brush == m_foreground)
        return;
    m_foreground = brush;
    EnsureForeground();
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
    const DataGrid* grid = OwningGrid();
    if (!grid)
        return;
    // An index of -1 counts as odd, as its lowest bit is set.
    const bool odd = (m_index & 1) != 0;
    Brush brush = m_background ? m_background : DataGridStyle::Brush(Style().get(), QStringLiteral("Background"));
    if (!brush)
        brush = odd && grid->AlternatingRowBackground() ? grid->AlternatingRowBackground() : grid->RowBackground();
    if (brush == m_computedBackground)
        return;
    m_computedBackground = brush;
    Refresh(int(IDataGridHost::ElementAspect::Background));
}

void DataGridRow::EnsureForeground()
{
    const Brush own = m_foreground ? m_foreground : DataGridStyle::Brush(Style().get(), QStringLiteral("Foreground"));
    Brush brush = own;
    if (const DataGrid* grid = OwningGrid()) {
        const bool odd = (m_index & 1) != 0;
        brush = odd && grid->AlternatingRowForeground() ? grid->AlternatingRowForeground() : grid->RowForeground();
        if (!brush)
            brush = own;
    }
    if (brush == m_computedForeground)
        return;
    m_computedForeground = brush;
    // The text cells take the new brush.
    Refresh(int(IDataGridHost::ElementAspect::Foreground));
}

void DataGridRow::EnsureGridLines()
{
    const DataGrid* grid = OwningGrid();
    if (!grid)
        return;
    const DataGridGridLinesVisibility lines = grid->GridLinesVisibility();
    m_bottomGridLineVisibility = lines == DataGridGridLinesVisibility::Horizontal
            || lines == DataGridGridLinesVisibility::All
        ? Visibility::Visible
        : Visibility::Collapsed;
    m_headerCell.SetSeparatorVisibility(m_bottomGridLineVisibility);
    Refresh(int(IDataGridHost::ElementAspect::GridLines));
}

void DataGridRow::EnsureHeaderStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    m_headerCell.EnsureStyleAndVisibility(previousStyle);
    Refresh(int(IDataGridHost::ElementAspect::HeaderStyle));
}

void DataGridRow::EnsureHeaderVisibility()
{
    m_headerCell.EnsureVisibility();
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
