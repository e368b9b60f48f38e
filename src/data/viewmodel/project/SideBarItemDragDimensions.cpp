#include "data/viewmodel/project/SideBarItemDragDimensions.h"

#include "data/viewmodel/project/DragFromSidebarArgs.h"
#include "utility/Errors.h"

namespace vanrik {

QSizeF SideBarItemDragDimensions::GetSize(std::int32_t kind)
{
    if (kind == DragFromSidebarArgs::kElementType)
        return {32, 32};
    if (kind == DragFromSidebarArgs::kPlanFlag)
        return {24, 32};
    throw InvalidOperationError(QStringLiteral("type"));
}

QPointF SideBarItemDragDimensions::GetOffset(std::int32_t kind)
{
    if (kind == DragFromSidebarArgs::kElementType)
        return {16, 12};
    if (kind == DragFromSidebarArgs::kPlanFlag)
        return {12, 16};
    throw InvalidOperationError(QStringLiteral("type"));
}

} // namespace vanrik
