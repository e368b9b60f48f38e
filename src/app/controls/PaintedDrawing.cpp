#include "app/controls/PaintedDrawing.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace vanrik {

PaintedDrawing::PaintedDrawing(QSizeF designSize, Painter painter, QWidget* parent)
    : QWidget(parent), m_designSize(designSize), m_painter(std::move(painter))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintedDrawing::SetPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

QSize PaintedDrawing::sizeHint() const
{
    return m_designSize.toSize();
}

QTransform PaintedDrawing::ViewboxTransform(QSizeF designSize, const QRectF& target)
{
    if (designSize.isEmpty() || target.isEmpty())
        return QTransform::fromScale(0, 0);
    const qreal scale = std::min(target.width() / designSize.width(), target.height() / designSize.height());
    const qreal dx = target.x() + (target.width() - designSize.width() * scale) / 2;
    const qreal dy = target.y() + (target.height() - designSize.height() * scale) / 2;
    return QTransform(scale, 0, 0, scale, dx, dy);
}

void PaintedDrawing::paintEvent(QPaintEvent*)
{
    if (!m_painter)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(ViewboxTransform(m_designSize, rect()));
    m_painter(p);
}

} // namespace vanrik
