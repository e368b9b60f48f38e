#pragma once

#include <QPointF>
#include <QSizeF>

#include <cstdint>

namespace vanrik {

// Size of the picture that follows a drag out of the sidebar, and where the pointer lies in it.
class SideBarItemDragDimensions
{
public:
    // Kind as in DragFromSidebarArgs; any other kind fails with InvalidOperationError "type".
    static QSizeF GetSize(std::int32_t kind);
    static QPointF GetOffset(std::int32_t kind);
};

} // namespace vanrik
