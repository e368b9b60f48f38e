#include "app/controls/LogoCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace vanrik {

LogoCell::LogoCell(const VanrikColor& fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void LogoCell::SetFill(const VanrikColor& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void LogoCell::FadeTo(const VanrikColor& target, int durationMs)
{
    if (m_fade)
        m_fade->stop();
    auto* fade = new QVariantAnimation(this);
    fade->setStartValue(QColor::fromRgba(m_fill.ToQRgb()));
    fade->setEndValue(QColor::fromRgba(target.ToQRgb()));
    fade->setDuration(durationMs);
    fade->setEasingCurve(QEasingCurve::InOutCubic);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const QColor c = value.value<QColor>();
        SetFill(VanrikColor(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()),
                            std::uint8_t(c.alpha())));
    });
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void LogoCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(m_fill.ToQRgb()));
    const qreal radius = std::min(width(), height()) * 0.18;
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}

void LogoCell::mousePressEvent(QMouseEvent* event)
{
    if (!m_reacts) {
        QWidget::mousePressEvent(event);
        return;
    }
    Q_EMIT Pressed();
}

} // namespace vanrik
