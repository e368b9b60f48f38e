#pragma once

#include "datagrid/DataGridColumn.h"
#include "datagrid/DataGridEnums.h"
#include "datagrid/DataGridStyle.h"

#include <QBrush>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vanrik {

class DataGrid;

// The header above a column: its content, sort state and separator, and the gestures a pointer makes on it
// (a click sorts, a drag near an edge resizes, a drag elsewhere moves the column). The view paints it from
// these properties and feeds it the pointer in header and presenter coordinates.
class DataGridColumnHeader
{
public:
    static constexpr double kResizeRegionWidth = 5;
    static constexpr double kTouchResizeRegionWidth = 9;
    static constexpr double kDragThreshold = 2;

    explicit DataGridColumnHeader(DataGridColumn* owningColumn) : m_owningColumn(owningColumn) {}

    DataGridColumn* OwningColumn() const { return m_owningColumn; }
    DataGrid* OwningGrid() const { return m_owningColumn ? m_owningColumn->OwningGrid() : nullptr; }
    const QString& Content() const { return m_content; }
    void SetContent(const QString& content) { m_content = content; }
    Visibility HeaderVisibility() const { return m_visibility; }
    void SetVisibility(Visibility visibility) { m_visibility = visibility; }
    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool enabled);
    const std::shared_ptr<const DataGridStyle>& Style() const { return m_style; }
    void EnsureStyle(const std::shared_ptr<const DataGridStyle>& previousStyle);

    const std::optional<QBrush>& SeparatorBrush() const { return m_separatorBrush; }
    void SetSeparatorBrush(const std::optional<QBrush>& brush) { m_separatorBrush = brush; }
    // What is shown; the owner's wish is kept apart, as the last visible column hides it without filler.
    Visibility SeparatorVisibility() const { return m_separatorVisibility; }
    void SetSeparatorVisibility(Visibility visibility);
    void UpdateSeparatorVisibility(const DataGridColumn* lastVisibleColumn);

    bool IsPressed() const { return m_isPressed; }
    bool IsPointerOver() const { return m_isPointerOver; }
    bool HasFocus() const;

    // ---- Visual states: each group's names, tried in order ----
    static QStringList CommonStateNames(bool pressed, bool pointerOver, bool resizing);
    static QStringList FocusStateNames(bool hasFocus);
    static QStringList SortStateNames(const std::optional<DataGridSortDirection>& direction);
    void ApplyState(bool useTransitions);
    // The accepted state of each group after the last ApplyState (common, focus, sort).
    const QStringList& CurrentStates() const { return m_currentStates; }

    // ---- Place, set by the headers presenter's arrange ----
    QRectF ArrangeRect() const { return m_arrangeRect; }
    void SetArrangeRect(const QRectF& rect) { m_arrangeRect = rect; }
    // The visible part in the header's own coordinates; null while nothing is clipped.
    const std::optional<QRectF>& Clip() const { return m_clip; }
    void SetClip(const std::optional<QRectF>& clip) { m_clip = clip; }

    // ---- Pointer ----
    struct Pointer
    {
        std::uint32_t Id = 1;
        QPointF InHeader;
        QPointF InPresenter;
        bool IsTouch = false;
        bool LeftButton = true;
        bool InContact = true;
    };
    // Each returns whether the event was handled.
    bool OnPointerPressed(const Pointer& pointer);
    bool OnPointerMoved(const Pointer& pointer);
    bool OnPointerReleased(const Pointer& pointer);
    void OnPointerEntered(const Pointer& pointer);
    void OnPointerExited(const Pointer& pointer);
    void CancelPointer(const Pointer& pointer);
    // The west-east sizing cursor is shown for the pointer.
    bool ShowsResizeCursor() const { return m_showsResizeCursor; }

    // A click: commits the edit, then queues ProcessSort.
    void InvokeProcessSort();
    void ProcessSort();
    bool CanResizeColumn(const DataGridColumn* column) const;
    bool CanReorderColumn(const DataGridColumn* column) const;
    int GetReorderingTargetDisplayIndex(const QPointF& pointerInPresenter) const;
    // The column a move would drop before; scrolls the grid when allowed and the pointer left the area.
    DataGridColumn* GetReorderingTargetColumn(QPointF pointerInPresenter, bool scroll, double& scrollAmount) const;

private:
    bool TrySetResizeColumn(std::uint32_t pointerId, DataGridColumn* column);
    bool HandleResize(const Pointer& pointer);
    bool HandleColumnDragging(const Pointer& pointer);
    void SetResizeCursor(const Pointer& pointer);
    void SetOriginalCursor();
    double ResizeZone(const Pointer& pointer) const
    {
        return pointer.IsTouch ? kTouchResizeRegionWidth : kResizeRegionWidth;
    }

    DataGridColumn* m_owningColumn;
    QString m_content;
    Visibility m_visibility = Visibility::Visible;
    bool m_isEnabled = true;
    std::shared_ptr<const DataGridStyle> m_style;
    std::optional<QBrush> m_separatorBrush;
    Visibility m_desiredSeparatorVisibility = Visibility::Visible;
    Visibility m_separatorVisibility = Visibility::Visible;
    bool m_isPressed = false;
    bool m_isPointerOver = false;
    bool m_showsResizeCursor = false;
    QStringList m_currentStates;
    QRectF m_arrangeRect;
    std::optional<QRectF> m_clip;
};

} // namespace vanrik
