#pragma once

#include "utility/Guid.h"

#include <QMetaType>
#include <QVector2D>

#include <cstdint>
#include <optional>

namespace vanrik {

// What the sidebar hands a drop target when an in-app drag ends over it.
struct DragFromSidebarArgs
{
    static constexpr std::int32_t kElementType = 0;
    static constexpr std::int32_t kPlanFlag = 1;

    std::int32_t Kind = kElementType;        // 1 = the plan-flag tool (carries no type)
    std::optional<Guid> ElementTypeId;
    std::optional<QVector2D> Position;       // relative to the drop target
};

} // namespace vanrik

// Travels in QVariant through the drop commands of drop targets.
Q_DECLARE_METATYPE(vanrik::DragFromSidebarArgs)
