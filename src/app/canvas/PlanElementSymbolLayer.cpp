#include "app/canvas/PlanElementSymbolLayer.h"

#include "app/canvas/CanvasLayers.h"
#include "app/canvas/PlanElementControl.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace vanrik {

PlanElementSymbolLayer::PlanElementSymbolLayer()
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // Below the controls, so that their marks lie above every symbol.
    setZValue(CanvasLayers::kElementSymbols);
}

PlanElementSymbolLayer::~PlanElementSymbolLayer()
{
    // The scene deletes its items in any order: the controls left paint themselves again.
    const auto controls = std::move(m_controls);
    for (PlanElementControl* control : controls)
        control->SetSymbolLayer(nullptr);
}

void PlanElementSymbolLayer::Add(PlanElementControl* control)
{
    m_controls.push_back(control);
    Invalidate(control->sceneBoundingRect());
}

void PlanElementSymbolLayer::Remove(PlanElementControl* control)
{
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    Invalidate(control->sceneBoundingRect());
}

void PlanElementSymbolLayer::Invalidate(const QRectF& sceneRect)
{
    if (sceneRect.isEmpty())
        return;
    if (!m_bounds.contains(sceneRect)) {
        prepareGeometryChange();
        m_bounds |= sceneRect;
    }
    update(sceneRect);
}

QRectF PlanElementSymbolLayer::boundingRect() const
{
    return m_bounds;
}

QPainterPath PlanElementSymbolLayer::shape() const
{
    return {};
}

void PlanElementSymbolLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QTransform base = painter->worldTransform();
    const qreal opacity = painter->opacity();
    // The scene leaves the painter as the item before left it; symbols are drawn as on a fresh painter.
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (PlanElementControl* control : m_controls) {
        if (!control->isVisible() || !control->sceneBoundingRect().intersects(option->exposedRect))
            continue;
        painter->setWorldTransform(control->sceneTransform() * base);
        painter->setOpacity(opacity * control->effectiveOpacity());
        control->PaintSymbol(painter);
    }
    painter->setWorldTransform(base);
    painter->setOpacity(opacity);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace vanrik
