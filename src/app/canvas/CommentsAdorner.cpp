#include "app/canvas/CommentsAdorner.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace vanrik {

namespace {

QFont badgeFont()
{
    QFont font;
    font.setPixelSize(9);
    font.setBold(true);
    return font;
}

} // namespace

CommentsAdorner::CommentsAdorner(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    refreshVisibility();
}

void CommentsAdorner::SetWanted(bool value)
{
    m_wanted = value;
    refreshVisibility();
}

void CommentsAdorner::refreshVisibility()
{
    setVisible(m_wanted && HasCount());
}

void CommentsAdorner::SetNumberOfComments(const QString& value)
{
    if (m_number == value)
        return;
    prepareGeometryChange();
    m_number = value;
    refreshVisibility();
    update();
}

bool CommentsAdorner::HasCount() const
{
    bool ok = false;
    const int n = m_number.toInt(&ok);
    return ok && n > 0;
}

QRectF CommentsAdorner::boundingRect() const
{
    if (!HasCount())
        return QRectF();
    const qreal w = std::max(kHeight, QFontMetricsF(badgeFont()).horizontalAdvance(m_number) + 6);
    return QRectF(0, 0, w, kHeight);
}

void CommentsAdorner::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!HasCount())
        return;
    const QRectF r = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::white, 1));
    painter->setBrush(QColor(247, 149, 34));
    painter->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kHeight / 2, kHeight / 2);
    painter->setFont(badgeFont());
    painter->setPen(Qt::white);
    painter->drawText(r, Qt::AlignCenter, m_number);
}

} // namespace vanrik
