#include "app/canvas/PlanTileItem.h"

#include "app/canvas/CanvasLayers.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace vanrik {

PlanTileItem::PlanTileItem(PlanTileBitmap bitmap, const QRectF& rect)
    : m_bitmap(std::move(bitmap))
    , m_rect(rect)
{
    setZValue(CanvasLayers::kPlanTiles);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void PlanTileItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_bitmap.IsNull() || m_rect.isEmpty())
        return;
    const double devicePerCanvas = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    const double devicePerTilePixel = devicePerCanvas * m_rect.width() / m_bitmap.Width();
    m_lastLevel = PlanTiles::LevelFor(m_bitmap, devicePerTilePixel);
    painter->drawImage(m_rect, m_bitmap.Levels[m_lastLevel]);
}

} // namespace vanrik
