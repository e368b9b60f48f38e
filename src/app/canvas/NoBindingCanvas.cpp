#include "app/canvas/NoBindingCanvas.h"

namespace vanrik {

NoBindingCanvas::NoBindingCanvas(QObject* parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    SetPlanBounds(QRectF());
}

void NoBindingCanvas::SetPlanBounds(const QRectF& plan)
{
    // A null rectangle would hand the scene back to growing its own.
    const QRectF base = plan.isValid() && !plan.isEmpty() ? plan : QRectF(0, 0, 1, 1);
    const QRectF wanted = base.adjusted(-kPlanMargin, -kPlanMargin, kPlanMargin, kPlanMargin);
    if (sceneRect() != wanted)
        setSceneRect(wanted);
}

} // namespace vanrik
