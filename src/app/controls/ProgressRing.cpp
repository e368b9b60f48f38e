#include "app/controls/ProgressRing.h"

#include <QPainter>

#include <algorithm>

namespace vanrik {

ProgressRing::ProgressRing(QWidget* parent) : QWidget(parent)
{
    m_spin.setInterval(16);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void ProgressRing::SetIsActive(bool value)
{
    if (m_active == value)
        return;
    m_active = value;
    refreshSpin();
    update();
}

void ProgressRing::SetIsIndeterminate(bool value)
{
    if (m_indeterminate == value)
        return;
    m_indeterminate = value;
    refreshSpin();
    update();
}

void ProgressRing::SetValue(double value)
{
    m_value = value;
    update();
}

void ProgressRing::SetMaximum(double value)
{
    m_maximum = value;
    update();
}

void ProgressRing::showEvent(QShowEvent*)
{
    refreshSpin();
}

void ProgressRing::hideEvent(QHideEvent*)
{
    refreshSpin();
}

void ProgressRing::refreshSpin()
{
    const bool spin = m_active && m_indeterminate && isVisible();
    if (spin && !m_spin.isActive())
        m_spin.start();
    else if (!spin)
        m_spin.stop();
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    if (!m_active)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal thickness = std::max<qreal>(2, side / 10);
    const QRectF ring((width() - side) / 2 + thickness / 2, (height() - side) / 2 + thickness / 2,
                      side - thickness, side - thickness);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor track = palette().color(QPalette::Mid);
    track.setAlpha(90);
    p.setPen(QPen(track, thickness));
    p.drawEllipse(ring);
    p.setPen(QPen(accent, thickness, Qt::SolidLine, Qt::RoundCap));
    if (m_indeterminate) {
        p.drawArc(ring, -m_angle * 16, 100 * 16);
    } else {
        const double fraction = m_maximum > 0 ? std::clamp(m_value / m_maximum, 0.0, 1.0) : 0.0;
        p.drawArc(ring, 90 * 16, -int(fraction * 360 * 16));
    }
}

} // namespace vanrik
