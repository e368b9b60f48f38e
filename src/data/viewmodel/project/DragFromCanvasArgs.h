#pragma once

#include <QMetaType>
#include <QVector2D>

#include <memory>

namespace vanrik {

class PlanElement;

// An element released from the plan over another drop target. The receiver sets Handled when it took the
// element, so the plan leaves the element where it was.
struct DragFromCanvasArgs
{
    std::shared_ptr<PlanElement> Element;
    QVector2D Position;                      // canvas units
    bool Handled = false;
};

} // namespace vanrik

// Travels in QVariant through the drop commands of drop targets.
Q_DECLARE_METATYPE(vanrik::DragFromCanvasArgs*)
