#pragma once

#include <QGraphicsScene>

namespace vanrik {

// The plan's drawing layer: a scene in canvas units holding zones, elements, flags and their adorners.
// Its BSP index answers hit tests; the view's transform does pan and zoom, so no item moves for them.
//
// Its rectangle is fixed to the plan's (paper and plan image) with a margin: a scene without one grows its rectangle
// after every change that adds an item, by a walk over all items, and rebuilds its index whenever it grew, which
// made every batch of new elements cost as much as the plan already held.
class NoBindingCanvas : public QGraphicsScene
{
    Q_OBJECT

public:
    // Room around the plan, canvas units: symbols and labels at the paper's edge still lie inside.
    static constexpr qreal kPlanMargin = 200;

    explicit NoBindingCanvas(QObject* parent = nullptr);

    // The rectangle of the shown plan; an empty one keeps a small fixed rectangle at the origin.
    void SetPlanBounds(const QRectF& plan);
};

} // namespace vanrik
