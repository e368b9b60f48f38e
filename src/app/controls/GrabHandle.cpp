#include "app/controls/GrabHandle.h"

#include <QPainter>

namespace vanrik {

GrabHandle::GrabHandle(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SizeAllCursor);
}

void GrabHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Mid));
    const QRectF bar(width() / 2.0 - 16, height() / 2.0 - 2, 32, 4);
    p.drawRoundedRect(bar, 2, 2);
}

} // namespace vanrik
