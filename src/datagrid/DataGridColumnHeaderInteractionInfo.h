#pragma once

#include <QPointF>
#include <cstdint>
#include <optional>

namespace vanrik {

class DataGridColumn;

enum class DataGridColumnHeaderDragMode : std::int32_t { None = 0, MouseDown = 1, Drag = 2, Resize = 3, Reorder = 4 };

// The one header gesture of a grid: which pointer owns it, what it does and where it started.
struct DataGridColumnHeaderInteractionInfo
{
    bool CapturedPointer = false;
    DataGridColumn* DragColumn = nullptr;
    double FrozenColumnsWidth = 0;
    double StartingHorizontalOffset = 0;
    double StartingWidth = 0;
    DataGridColumnHeaderDragMode DragMode = DataGridColumnHeaderDragMode::None;
    std::uint32_t DragPointerId = 0;
    std::uint32_t ResizePointerId = 0;
    std::optional<QPointF> DragStart;
    std::optional<QPointF> LastPointerPositionHeaders;
    std::optional<QPointF> PressedPointerPositionHeaders;

    bool HasUserInteraction() const { return DragMode != DataGridColumnHeaderDragMode::None; }
};

} // namespace vanrik
