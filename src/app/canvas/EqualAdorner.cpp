#include "app/canvas/EqualAdorner.h"

#include <QPainter>

namespace vanrik {

EqualAdorner::EqualAdorner(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

QRectF EqualAdorner::boundingRect() const
{
    return QRectF(0, 0, kSize, kSize);
}

void EqualAdorner::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::white, 1));
    painter->setBrush(QColor(0, 120, 215));
    painter->drawEllipse(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setPen(QPen(Qt::white, 1.4));
    painter->drawLine(QPointF(3.5, 4.8), QPointF(8.5, 4.8));
    painter->drawLine(QPointF(3.5, 7.4), QPointF(8.5, 7.4));
}

} // namespace vanrik
