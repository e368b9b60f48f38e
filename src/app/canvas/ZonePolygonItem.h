#pragma once

#include "data/viewmodel/canvas/DrawingCanvasZoneVM.h"
#include "utility/Signal.h"

#include <QGraphicsPolygonItem>
#include <vector>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;

namespace vanrik {

// The filled polygon of one zone area on the plan, placed at the area's origin. Presses, releases and context
// requests go to whoever painted it; the event's accepted state tells whether it was consumed.
class ZonePolygonItem : public QGraphicsPolygonItem
{
public:
    enum { Type = UserType + 101 };

    explicit ZonePolygonItem(DrawingCanvasZoneVM vm);

    int type() const override { return Type; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    const DrawingCanvasZoneVM& ViewModel() const noexcept { return m_vm; }

    Signal<ZonePolygonItem*, QGraphicsSceneMouseEvent*> Pressed;
    Signal<ZonePolygonItem*, QGraphicsSceneMouseEvent*> Released;
    Signal<ZonePolygonItem*, QGraphicsSceneMouseEvent*> DoubleClicked;
    Signal<QGraphicsItem*, QGraphicsSceneContextMenuEvent*> ContextRequested;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    DrawingCanvasZoneVM m_vm;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
