#include "app/controls/CloseButton.h"

#include <QEvent>
#include <QPainter>

namespace vanrik {

CloseButton::CloseButton(QWidget* parent) : QWidget(parent)
{
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("Area"));
    m_area->setAttribute(Qt::WA_Hover);
    m_area->installEventFilter(this);
    m_foreground = palette().color(QPalette::WindowText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSizeF CloseButton::ContainingSquare(QSizeF size)
{
    const qreal side = size.height() > size.width() ? size.width() : size.height();
    return QSizeF(side, side);
}

QSizeF CloseButton::MeasureOverride(QSizeF available) const
{
    return ContainingSquare(available);
}

QSizeF CloseButton::ArrangeOverride(QSizeF finalSize)
{
    const QSizeF square = ContainingSquare(finalSize);
    m_area->setGeometry(QRectF(QPointF(0, 0), square).toRect());
    return square;
}

void CloseButton::SetForeground(const QColor& color)
{
    m_foreground = color;
    m_area->update();
}

void CloseButton::SetPadding(const QMargins& padding)
{
    m_padding = padding;
    CalculateScaling();
}

void CloseButton::CalculateScaling()
{
    const qreal w = m_area->width() - m_padding.left() - m_padding.right();
    const qreal h = m_area->height() - m_padding.top() - m_padding.bottom();
    const float s = float((w < h ? w : h) - 1);
    m_cross = {QLineF(QPointF(1.0f, 1.0f), QPointF(s, s)), QLineF(QPointF(1.0f, s), QPointF(s, 1.0f))};
    m_area->update();
}

void CloseButton::resizeEvent(QResizeEvent*)
{
    ArrangeOverride(QSizeF(size()));
}

bool CloseButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area) {
        switch (event->type()) {
        case QEvent::Resize:
            CalculateScaling();
            break;
        case QEvent::Enter:
            goToState(QStringLiteral("PointerOver"));
            break;
        case QEvent::Leave:
            goToState(QStringLiteral("Normal"));
            break;
        case QEvent::Paint:
            paintArea();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CloseButton::goToState(const QString& state)
{
    m_state = state;
    m_area->update();
}

void CloseButton::paintArea()
{
    QPainter p(m_area);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_state == u"PointerOver") {
        QColor hover = m_foreground;
        hover.setAlpha(30);
        p.setPen(Qt::NoPen);
        p.setBrush(hover);
        p.drawRoundedRect(QRectF(m_area->rect()), 4, 4);
    }
    p.translate(m_padding.left(), m_padding.top());
    p.setPen(QPen(m_foreground, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLines(m_cross);
}

} // namespace vanrik
