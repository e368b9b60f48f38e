#include "app/views/ZonePolygonItem.h"

#include "app/views/DrawingCanvasView.h"

#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

namespace vanrik {

ZonePolygonItem::ZonePolygonItem(DrawingCanvasZoneVM vm)
    : m_vm(std::move(vm))
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton);
    // Each frame blits the zone from a copy at the screen's resolution: filling many translucent polygons
    // afresh made up most of a frame of a large floor. A change of the zone (update()) or of the zoom renews it.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setPos(m_vm.ZoneArea->OriginX(), m_vm.ZoneArea->OriginY());
    // The polygon follows its area's origin (an area drag moves it live).
    m_connections.emplace_back(m_vm.ZoneArea->PropertyChanged.connect([this](const QString& name) {
        if (name == ZoneArea::OriginProperty || name == ZoneArea::OriginXProperty || name == ZoneArea::OriginYProperty)
            setPos(m_vm.ZoneArea->OriginX(), m_vm.ZoneArea->OriginY());
    }));
}

void ZonePolygonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Not consumed unless a handler says so: the press then reaches what lies below, and finally the canvas.
    event->ignore();
    Pressed.emit(this, event);
}

void ZonePolygonItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Moves of a press held here belong to the canvas (panning).
    event->ignore();
}

void ZonePolygonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    Released.emit(this, event);
    if (!event->isAccepted())
        DrawingCanvasView::PassReleaseOn(event);
}

void ZonePolygonItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->ignore();
    ContextRequested.emit(this, event);
}

} // namespace vanrik
