#include "app/canvas/FavoritesAdorner.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace vanrik {

FavoritesAdorner::FavoritesAdorner(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void FavoritesAdorner::SetOutlineBrush(const QBrush& value)
{
    m_outlineBrush = value;
    update();
}

void FavoritesAdorner::SetShowOutline(bool value)
{
    m_showOutline = value;
    update();
}

QRectF FavoritesAdorner::boundingRect() const
{
    return QRectF(-1, -1, kSize + 2, kSize + 2);
}

void FavoritesAdorner::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QPolygonF star;
    const QPointF c(kSize / 2, kSize / 2);
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? kSize / 2 : kSize / 4.6;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        star << c + QPointF(r * qCos(a), r * qSin(a));
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_showOutline ? QPen(m_outlineBrush, 1.2) : QPen(QColor(140, 100, 0), 0.6));
    painter->setBrush(QColor(255, 196, 0));
    painter->drawPolygon(star);
}

} // namespace vanrik
