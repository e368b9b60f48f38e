#include "app/canvas/ZonePolygonItem.h"

#include "app/canvas/DeviceRowBands.h"
#include "app/canvas/DrawingCanvasView.h"

#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace vanrik {

ZonePolygonItem::ZonePolygonItem(DrawingCanvasZoneVM vm)
    : m_vm(std::move(vm))
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton);
    // No per-item cache: every zoom step would render all zones into new copies first. Painted in row bands,
    // the polygons cost less than those copies did.
    setPos(m_vm.ZoneArea->OriginX(), m_vm.ZoneArea->OriginY());
    // The polygon follows its area's origin (an area drag moves it live).
    m_connections.emplace_back(m_vm.ZoneArea->PropertyChanged.connect([this](const QString& name) {
        if (name == ZoneArea::OriginProperty || name == ZoneArea::OriginXProperty || name == ZoneArea::OriginYProperty)
            setPos(m_vm.ZoneArea->OriginX(), m_vm.ZoneArea->OriginY());
    }));
}

void ZonePolygonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    painter->setBrush(brush());
    const QPolygonF& points = polygon();
    const Qt::FillRule rule = fillRule();
    DeviceRowBands::Paint(painter, boundingRect(), [painter, &points, rule] { painter->drawPolygon(points, rule); });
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

void ZonePolygonItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Elements and flags above the zone take their own double clicks first.
    event->ignore();
    DoubleClicked.emit(this, event);
}

void ZonePolygonItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->ignore();
    ContextRequested.emit(this, event);
}

} // namespace vanrik
