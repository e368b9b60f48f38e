#pragma once

#include <QMetaType>
#include <QVector2D>

#include <memory>
#include <optional>

namespace vanrik {

class PlanElement;

// What the drawer hands a drop target when one of its parked elements is dragged out.
struct DragFromDrawerArgs
{
    std::shared_ptr<PlanElement> Element;
    std::optional<QVector2D> Position;       // relative to the drop target
};

} // namespace vanrik

// Travels in QVariant through the drop commands of drop targets.
Q_DECLARE_METATYPE(vanrik::DragFromDrawerArgs)
