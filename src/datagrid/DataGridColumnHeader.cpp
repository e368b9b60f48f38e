#include "datagrid/DataGridColumnHeader.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridColumnHeadersPresenter.h"
#include "datagrid/DoubleUtil.h"

#include <cmath>

namespace vanrik {

void DataGridColumnHeader::SetIsEnabled(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    if (!enabled) {
        m_isPressed = false;
        m_isPointerOver = false;
        if (DataGrid* grid = OwningGrid())
            grid->ColumnHeaderInteractionInfo().CapturedPointer = false;
        ApplyState(false);
    }
}

void DataGridColumnHeader::EnsureStyle(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    DataGrid* grid = OwningGrid();
    if (m_style && m_style != previousStyle && (!m_owningColumn || m_style != m_owningColumn->HeaderStyle())
        && (!grid || m_style != grid->ColumnHeaderStyle()))
        return;
    std::shared_ptr<const DataGridStyle> style = m_owningColumn ? m_owningColumn->HeaderStyle() : nullptr;
    if (!style && grid)
        style = grid->ColumnHeaderStyle();
    m_style = style;
}

void DataGridColumnHeader::SetSeparatorVisibility(Visibility visibility)
{
    m_desiredSeparatorVisibility = visibility;
    m_separatorVisibility = visibility;
}

void DataGridColumnHeader::UpdateSeparatorVisibility(const DataGridColumn* lastVisibleColumn)
{
    Visibility shown = m_desiredSeparatorVisibility;
    DataGrid* grid = OwningGrid();
    if (grid && shown == Visibility::Visible && m_owningColumn == lastVisibleColumn
        && !(grid->Columns().FillerColumn().FillerWidth() > 0))
        shown = Visibility::Collapsed;
    m_separatorVisibility = shown;
}

bool DataGridColumnHeader::HasFocus() const
{
    const DataGrid* grid = OwningGrid();
    return grid && grid->ColumnHeaderHasFocus() && grid->FocusedColumn() == m_owningColumn;
}

QStringList DataGridColumnHeader::CommonStateNames(bool pressed, bool pointerOver, bool resizing)
{
    if (pressed && !resizing)
        return {QStringLiteral("Pressed"), QStringLiteral("PointerOver"), QStringLiteral("Normal")};
    if (pointerOver && !resizing)
        return {QStringLiteral("PointerOver"), QStringLiteral("Normal")};
    return {QStringLiteral("Normal")};
}

QStringList DataGridColumnHeader::FocusStateNames(bool hasFocus)
{
    if (hasFocus)
        return {QStringLiteral("Focused"), QStringLiteral("Regular")};
    return {QStringLiteral("Unfocused")};
}

QStringList DataGridColumnHeader::SortStateNames(const std::optional<DataGridSortDirection>& direction)
{
    if (!direction)
        return {QStringLiteral("Unsorted")};
    if (*direction == DataGridSortDirection::Ascending)
        return {QStringLiteral("SortAscending"), QStringLiteral("Unsorted")};
    return {QStringLiteral("SortDescending"), QStringLiteral("Unsorted")};
}

void DataGridColumnHeader::ApplyState(bool useTransitions)
{
    DataGrid* grid = OwningGrid();
    const bool resizing = grid
        && grid->ColumnHeaderInteractionInfo().DragMode == DataGridColumnHeaderDragMode::Resize;
    // A header whose column is in no grid (removed, or not added yet) keeps its states all the same.
    QStringList states;
    states << DataGrid::GoToVisualState(CommonStateNames(m_isPressed, m_isPointerOver, resizing), useTransitions);
    states << DataGrid::GoToVisualState(FocusStateNames(HasFocus()), useTransitions);
    if (m_owningColumn)
        states << DataGrid::GoToVisualState(SortStateNames(m_owningColumn->SortDirection()), useTransitions);
    m_currentStates = states;
    if (grid && grid->Host())
        grid->Host()->OnLayoutChanged();
}

// ---- Sorting ----

void DataGridColumnHeader::InvokeProcessSort()
{
    DataGrid* grid = OwningGrid();
    if (!grid)
        return;
    if (grid->WaitForLostFocus(DataGridDeferredOperation(DataGridDeferredOperation::Kind::Sort,
                                                         [this] { InvokeProcessSort(); })))
        return;
    const bool keepFocus = grid->Host() && grid->Host()->HasFocusWithin();
    if (!grid->EndCellEdit(DataGridEditAction::Commit, true, keepFocus, true)
        || !grid->EndRowEdit(DataGridEditAction::Commit, true, true))
        return;
    grid->PostToDispatcher([this] { ProcessSort(); });
}

void DataGridColumnHeader::ProcessSort()
{
    DataGrid* grid = OwningGrid();
    if (!m_owningColumn || !grid || grid->EditingRow() || m_owningColumn->IsFillerColumn()
        || !grid->CanUserSortColumns() || !m_owningColumn->CanUserSort())
        return;
    DataGridColumnEventArgs args{m_owningColumn};
    grid->Sorting.emit(args);
}

// ---- Permissions ----

bool DataGridColumnHeader::CanResizeColumn(const DataGridColumn* column) const
{
    const DataGrid* grid = column ? column->OwningGrid() : nullptr;
    if (!grid)
        return false;
    if (grid->UsesStarSizing()
        && (grid->Columns().LastVisibleColumn() == column
            || !DoubleUtil::AreClose(grid->Columns().VisibleEdgedColumnsWidth(), grid->CellsWidth())))
        return false;
    return column->ActualCanUserResize();
}

bool DataGridColumnHeader::CanReorderColumn(const DataGridColumn* column) const
{
    const DataGrid* grid = OwningGrid();
    return grid && grid->CanUserReorderColumns() && column && !column->IsFillerColumn() && column->CanUserReorder();
}

bool DataGridColumnHeader::TrySetResizeColumn(std::uint32_t pointerId, DataGridColumn* column)
{
    DataGrid* grid = OwningGrid();
    if (!grid || !CanResizeColumn(column))
        return false;
    auto& info = grid->ColumnHeaderInteractionInfo();
    info.DragColumn = column;
    info.DragMode = DataGridColumnHeaderDragMode::Resize;
    info.DragPointerId = pointerId;
    return true;
}

int DataGridColumnHeader::GetReorderingTargetDisplayIndex(const QPointF& pointerInPresenter) const
{
    double scrollAmount = 0;
    const DataGridColumn* target = GetReorderingTargetColumn(pointerInPresenter, false, scrollAmount);
    const DataGrid* grid = OwningGrid();
    if (!target)
        return grid->Columns().Count() - 1;
    return target->DisplayIndex() > m_owningColumn->DisplayIndex() ? target->DisplayIndex() - 1
                                                                   : target->DisplayIndex();
}

DataGridColumn* DataGridColumnHeader::GetReorderingTargetColumn(QPointF point, bool scroll,
                                                                double& scrollAmount) const
{
    DataGrid* grid = OwningGrid();
    scrollAmount = 0;
    const auto& columns = grid->Columns();
    double leftEdge = columns.RowGroupSpacerColumn().IsRepresented() ? columns.RowGroupSpacerColumn().ActualWidth()
                                                                      : 0;
    double rightEdge = grid->CellsWidth();
    const double frozenWidth = grid->ColumnHeaderInteractionInfo().FrozenColumnsWidth;
    if (m_owningColumn->IsFrozen())
        rightEdge = std::min(rightEdge, frozenWidth);
    else if (grid->FrozenColumnCount() > 0)
        leftEdge = frozenWidth;
    if (point.x() < leftEdge) {
        if (scroll && grid->HorizontalScrollBarShown() && grid->HorizontalScrollBarValue() > 0) {
            scrollAmount = std::min(point.x() - leftEdge, grid->HorizontalScrollBarValue());
            grid->UpdateHorizontalOffset(grid->HorizontalScrollBarValue() + scrollAmount);
        }
        point.setX(leftEdge);
    } else if (point.x() >= rightEdge) {
        if (scroll && grid->HorizontalScrollBarShown()
            && grid->HorizontalScrollBarValue() < grid->HorizontalScrollBarMaximum()) {
            scrollAmount = std::min(point.x() - rightEdge,
                                    grid->HorizontalScrollBarMaximum() - grid->HorizontalScrollBarValue());
            grid->UpdateHorizontalOffset(grid->HorizontalScrollBarValue() + scrollAmount);
        }
        point.setX(rightEdge - 1);
    }
    for (DataGridColumn* column : columns.GetDisplayedColumns()) {
        if (!column->IsVisible() || !column->HasHeaderCell())
            continue;
        const QRectF rect = column->HeaderCell()->ArrangeRect();
        if (point.x() >= rect.left() && point.x() < rect.right()) {
            if (point.x() - rect.left() < rect.width() / 2)
                return column;
            return columns.GetNextVisibleColumn(column);
        }
    }
    return nullptr;
}

// ---- Pointer ----

bool DataGridColumnHeader::OnPointerPressed(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    if (!grid || !m_owningColumn || !m_isEnabled || grid->ColumnHeaderInteractionInfo().HasUserInteraction()
        || (!pointer.IsTouch && !pointer.LeftButton))
        return false;
    auto& info = grid->ColumnHeaderInteractionInfo();
    m_isPressed = true;
    bool handled = false;
    info.CapturedPointer = true;
    info.DragMode = DataGridColumnHeaderDragMode::MouseDown;
    info.DragPointerId = pointer.Id;
    info.FrozenColumnsWidth = grid->Columns().GetVisibleFrozenEdgedColumnsWidth();
    info.LastPointerPositionHeaders = pointer.InPresenter;
    info.PressedPointerPositionHeaders = pointer.InPresenter;

    const double distanceFromLeft = pointer.InHeader.x();
    const double distanceFromRight = m_arrangeRect.width() - distanceFromLeft;
    const double zone = ResizeZone(pointer);
    bool resizing = false;
    if (distanceFromRight <= zone)
        resizing = TrySetResizeColumn(pointer.Id, m_owningColumn);
    else if (distanceFromLeft <= zone && !m_owningColumn->IsFillerColumn())
        resizing = TrySetResizeColumn(pointer.Id, grid->Columns().GetPreviousVisibleNonFillerColumn(m_owningColumn));
    if (resizing) {
        info.DragStart = info.LastPointerPositionHeaders;
        info.StartingWidth = info.DragColumn->ActualWidth();
        info.StartingHorizontalOffset = grid->HorizontalOffset();
        handled = true;
    }
    ApplyState(true);
    return handled;
}

bool DataGridColumnHeader::HandleResize(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    auto& info = grid->ColumnHeaderInteractionInfo();
    if (info.DragMode != DataGridColumnHeaderDragMode::Resize || !info.DragColumn || !info.DragStart)
        return false;
    DataGridColumn* column = info.DragColumn;
    const double desired = info.StartingWidth + (pointer.InPresenter.x() - info.DragStart->x());
    const double width = std::max(column->ActualMinWidth(), std::min(desired, column->ActualMaxWidth()));
    const DataGridLength current = column->Width();
    column->Resize(current.Value(), current.UnitType(), current.DesiredValue(), width, true);
    // The grid does not scroll while a column is resized.
    grid->UpdateHorizontalOffset(info.StartingHorizontalOffset);
    return true;
}

bool DataGridColumnHeader::HandleColumnDragging(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    auto& info = grid->ColumnHeaderInteractionInfo();
    const double zone = ResizeZone(pointer);
    const double x = pointer.InHeader.x();
    if (info.DragMode == DataGridColumnHeaderDragMode::MouseDown && !info.DragColumn && x > zone
        && m_arrangeRect.width() - x > zone && info.PressedPointerPositionHeaders) {
        const QPointF moved = pointer.InPresenter - *info.PressedPointerPositionHeaders;
        if (std::abs(moved.x()) + std::abs(moved.y()) > kDragThreshold) {
            const QPointF delta = pointer.InPresenter - info.LastPointerPositionHeaders.value_or(pointer.InPresenter);
            grid->ColumnHeaderDragStarted.emit(DataGridDragEventArgs{delta.x(), delta.y(), false});
            if (!CanReorderColumn(m_owningColumn))
                return false;
            DataGridColumnReorderingEventArgs args{m_owningColumn, false};
            grid->ColumnReordering.emit(args);
            if (args.Cancel)
                return false;
            info.DragColumn = m_owningColumn;
            info.DragMode = DataGridColumnHeaderDragMode::Reorder;
            info.DragPointerId = pointer.Id;
            info.DragStart = pointer.InHeader;
            DataGridColumnHeadersPresenter& presenter = grid->ColumnHeadersPresenter();
            presenter.SetDragColumn(m_owningColumn);
            presenter.SetShowsIndicators(true);
            presenter.SetDragIndicatorOffset(0);
            presenter.SetDropLocationIndicatorOffset(m_arrangeRect.left());
            return true;
        }
        return false;
    }
    if (info.DragMode == DataGridColumnHeaderDragMode::Reorder && grid->ColumnHeadersPresenter().ShowsIndicators()) {
        const QPointF delta = pointer.InPresenter - info.LastPointerPositionHeaders.value_or(pointer.InPresenter);
        grid->ColumnHeaderDragDelta.emit(DataGridDragEventArgs{delta.x(), delta.y(), false});
        double scrollAmount = 0;
        DataGridColumn* target = GetReorderingTargetColumn(pointer.InPresenter, !m_owningColumn->IsFrozen(),
                                                           scrollAmount);
        DataGridColumnHeadersPresenter& presenter = grid->ColumnHeadersPresenter();
        presenter.SetDragIndicatorOffset(pointer.InHeader.x() - info.DragStart->x() + scrollAmount);
        double dropX = 0;
        if (target && !target->IsFillerColumn() && target->IsFrozen() == m_owningColumn->IsFrozen()) {
            dropX = target->HeaderCell()->ArrangeRect().left();
        } else {
            DataGridColumn* last = grid->Columns().GetLastColumn({true, m_owningColumn->IsFrozen(), {}});
            if (last)
                dropX = last->HeaderCell()->ArrangeRect().right();
        }
        presenter.SetDropLocationIndicatorOffset(dropX - scrollAmount);
        if (grid->Host())
            grid->Host()->OnLayoutChanged();
        return true;
    }
    return false;
}

bool DataGridColumnHeader::OnPointerMoved(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    if (!grid || !m_owningColumn || !m_isEnabled)
        return false;
    auto& info = grid->ColumnHeaderInteractionInfo();
    bool handled = false;
    if (pointer.InContact && (info.DragPointerId == 0 || info.DragPointerId == pointer.Id)) {
        handled = HandleResize(pointer);
        if (!handled)
            handled = HandleColumnDragging(pointer);
        if (info.DragMode == DataGridColumnHeaderDragMode::MouseDown && info.PressedPointerPositionHeaders) {
            const QPointF moved = pointer.InPresenter - *info.PressedPointerPositionHeaders;
            if (std::abs(moved.x()) + std::abs(moved.y()) > kDragThreshold) {
                info.DragMode = DataGridColumnHeaderDragMode::Drag;
                info.DragPointerId = pointer.Id;
            }
        }
        if (info.DragMode == DataGridColumnHeaderDragMode::Drag) {
            const QPointF delta = pointer.InPresenter - info.LastPointerPositionHeaders.value_or(pointer.InPresenter);
            grid->ColumnHeaderDragDelta.emit(DataGridDragEventArgs{delta.x(), delta.y(), false});
        }
        info.LastPointerPositionHeaders = pointer.InPresenter;
    }
    SetResizeCursor(pointer);
    if (!m_isPointerOver) {
        m_isPointerOver = true;
        ApplyState(true);
    }
    return handled;
}

bool DataGridColumnHeader::OnPointerReleased(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    if (!grid || !m_owningColumn || !m_isEnabled || (!pointer.IsTouch && pointer.LeftButton))
        return false;
    auto& info = grid->ColumnHeaderInteractionInfo();
    if (info.DragPointerId != 0 && info.DragPointerId != pointer.Id)
        return false;
    m_isPressed = false;
    switch (info.DragMode) {
    case DataGridColumnHeaderDragMode::MouseDown:
        InvokeProcessSort();
        break;
    case DataGridColumnHeaderDragMode::Drag:
        grid->ColumnHeaderDragCompleted.emit(DataGridDragEventArgs{0, 0, false});
        break;
    case DataGridColumnHeaderDragMode::Reorder: {
        const int target = GetReorderingTargetDisplayIndex(pointer.InPresenter);
        if ((!m_owningColumn->IsFrozen() && target >= grid->FrozenColumnCount())
            || (m_owningColumn->IsFrozen() && target < grid->FrozenColumnCount())) {
            m_owningColumn->SetDisplayIndex(target);
            grid->EnsureVerticalGridLines();
            grid->ColumnReordered.emit(DataGridColumnEventArgs{m_owningColumn});
        }
        const QPointF change = info.DragStart ? pointer.InHeader - *info.DragStart : QPointF();
        grid->ColumnHeaderDragCompleted.emit(DataGridDragEventArgs{change.x(), change.y(), false});
        break;
    }
    default:
        break;
    }
    SetResizeCursor(pointer);
    grid->ResetColumnHeaderInteractionInfo();
    ApplyState(true);
    return true;
}

void DataGridColumnHeader::OnPointerEntered(const Pointer& pointer)
{
    if (!m_isEnabled || !OwningGrid())
        return;
    m_isPointerOver = true;
    SetResizeCursor(pointer);
    ApplyState(true);
}

void DataGridColumnHeader::OnPointerExited(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    if (!m_isEnabled || !grid)
        return;
    m_isPointerOver = false;
    const auto& info = grid->ColumnHeaderInteractionInfo();
    if (!info.HasUserInteraction() && info.ResizePointerId == pointer.Id)
        SetOriginalCursor();
    ApplyState(true);
}

void DataGridColumnHeader::CancelPointer(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    if (!grid)
        return;
    m_isPressed = false;
    m_isPointerOver = false;
    auto& info = grid->ColumnHeaderInteractionInfo();
    bool keepCursor = false;
    if (info.DragMode == DataGridColumnHeaderDragMode::Resize)
        keepCursor = pointer.InPresenter.x() > 0 && pointer.InPresenter.x() < grid->CellsWidth();
    if (!keepCursor)
        SetOriginalCursor();
    if (info.DragPointerId == pointer.Id)
        grid->ResetColumnHeaderInteractionInfo();
    if (keepCursor)
        SetResizeCursor(pointer);
    ApplyState(false);
}

void DataGridColumnHeader::SetResizeCursor(const Pointer& pointer)
{
    DataGrid* grid = OwningGrid();
    if (!grid || !m_owningColumn)
        return;
    auto& info = grid->ColumnHeaderInteractionInfo();
    if (info.HasUserInteraction())
        return;
    const double zone = ResizeZone(pointer);
    const double x = pointer.InHeader.x();
    const bool aboveBottom = pointer.InHeader.y() < m_arrangeRect.height();
    const bool nearRight = m_arrangeRect.width() - x <= zone && CanResizeColumn(m_owningColumn) && aboveBottom;
    const DataGridColumn* previous = m_owningColumn->IsFillerColumn()
        ? nullptr
        : grid->Columns().GetPreviousVisibleNonFillerColumn(m_owningColumn);
    const bool nearLeft = x <= zone && previous && CanResizeColumn(previous) && aboveBottom;
    if (grid->IsEnabled() && (nearRight || nearLeft)) {
        m_showsResizeCursor = true;
        info.ResizePointerId = pointer.Id;
    } else if (info.ResizePointerId == pointer.Id) {
        SetOriginalCursor();
    }
}

void DataGridColumnHeader::SetOriginalCursor()
{
    DataGrid* grid = OwningGrid();
    if (!grid)
        return;
    auto& info = grid->ColumnHeaderInteractionInfo();
    if (info.ResizePointerId != 0) {
        m_showsResizeCursor = false;
        info.ResizePointerId = 0;
    }
}

} // namespace vanrik
