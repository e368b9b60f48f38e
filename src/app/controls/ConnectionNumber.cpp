#include "app/controls/ConnectionNumber.h"

#include <QPainter>

namespace vanrik {

ConnectionNumber::ConnectionNumber(QWidget* parent) : QWidget(parent)
{
}

void ConnectionNumber::SetNumberOfConnections(int value)
{
    m_number = value;
    update();
}

void ConnectionNumber::SetAllConnected(bool value)
{
    m_allConnected = value;
    UpdateAllConnected();
}

void ConnectionNumber::UpdateAllConnected()
{
    if (!isVisible())
        return;
    m_state = m_allConnected ? QStringLiteral("AllConnected") : QStringLiteral("Normal");
    update();
}

void ConnectionNumber::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UpdateAllConnected();
}

QSize ConnectionNumber::sizeHint() const
{
    return QSize(24, 18);
}

void ConnectionNumber::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool all = m_state == QLatin1String("AllConnected");
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(all ? QColor(16, 124, 16) : palette().color(QPalette::Mid), 1));
    p.setBrush(all ? QColor(16, 124, 16) : palette().color(QPalette::Base));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(all ? QColor(Qt::white) : palette().color(QPalette::Text));
    p.drawText(r, Qt::AlignCenter, QString::number(m_number));
}

} // namespace vanrik
