#include "app/controls/RoundBackButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace vanrik {

RoundBackButton::RoundBackButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void RoundBackButton::OnClick()
{
    Q_EMIT Click(this);
}

void RoundBackButton::mousePressEvent(QMouseEvent* event)
{
    OnClick();
    QWidget::mousePressEvent(event);
}

void RoundBackButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        OnClick();
    else if (key == Qt::Key_Space && !(event->modifiers() & Qt::AltModifier))
        OnClick();
    // Not handled: the key travels on to the enclosing views.
    QWidget::keyPressEvent(event);
}

void RoundBackButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        m_focusState = QStringLiteral("Focused");
        update();
    }
}

void RoundBackButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_focusState = QStringLiteral("Unfocused");
    update();
}

void RoundBackButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_pointerState = QStringLiteral("MouseEnter");
    update();
}

void RoundBackButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_pointerState = QStringLiteral("MouseLeave");
    update();
}

void RoundBackButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height()) - 4;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    const QColor accent = palette().color(QPalette::Highlight);
    const bool hover = m_pointerState == u"MouseEnter";
    p.setPen(QPen(hover ? accent : palette().color(QPalette::Mid), 1.5));
    p.setBrush(hover ? accent.lighter(185) : palette().color(QPalette::Base));
    p.drawEllipse(circle);
    if (m_focusState == u"Focused") {
        p.setPen(QPen(palette().color(QPalette::Text), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-1, -1, 1, 1));
    }
    // The arrow: a shaft and a head, as two lines each.
    const QPointF c = circle.center();
    const qreal r = side * 0.22;
    p.setPen(QPen(hover ? accent.darker(130) : palette().color(QPalette::WindowText), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() - r * 0.3, c.y() - r * 0.7));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() - r * 0.3, c.y() + r * 0.7));
}

} // namespace vanrik
