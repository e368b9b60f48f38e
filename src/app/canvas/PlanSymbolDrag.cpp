#include "app/canvas/PlanSymbolDrag.h"

#include "app/canvas/PlanSymbol.h"

#include <QGraphicsSceneMouseEvent>

namespace vanrik {

void PlanSymbolDrag::Grab(QVector2D grabOffset)
{
    m_grabOffset = grabOffset;
    m_last.reset();
}

void PlanSymbolDrag::Drop()
{
    m_grabOffset.reset();
    m_last.reset();
}

std::optional<QVector2D> PlanSymbolDrag::Follow(const QGraphicsSceneMouseEvent& event, const QVector2D& paper)
{
    if (!m_grabOffset)
        return std::nullopt;
    if (!m_last && event.screenPos() == event.buttonDownScreenPos(Qt::LeftButton))
        return std::nullopt;
    m_last = PlanSymbol::ClampToPaper(event.scenePos(), paper) - *m_grabOffset;
    return m_last;
}

std::optional<QVector2D> PlanSymbolDrag::Release()
{
    const auto end = m_grabOffset ? m_last : std::nullopt;
    Drop();
    return end;
}

} // namespace vanrik
