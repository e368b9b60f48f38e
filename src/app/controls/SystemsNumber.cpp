#include "app/controls/SystemsNumber.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace vanrik {

namespace {

const QBrush& defaultFill()
{
    static const QBrush brush(Qt::black);
    return brush;
}

const QBrush& defaultBorder()
{
    static const QBrush brush(Qt::white);
    return brush;
}

QPainterPath cog(const QPointF& centre, qreal outer, qreal inner, int teeth)
{
    QPainterPath path;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal r = i % 2 == 0 ? outer : inner;
        const qreal a0 = qDegreesToRadians(360.0 * i / (teeth * 2));
        const qreal a1 = qDegreesToRadians(360.0 * (i + 1) / (teeth * 2));
        const QPointF p0 = centre + QPointF(r * qCos(a0), r * qSin(a0));
        const QPointF p1 = centre + QPointF(r * qCos(a1), r * qSin(a1));
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    path.addEllipse(centre, inner * 0.4, inner * 0.4);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

} // namespace

SystemsNumber::SystemsNumber(QWidget* parent)
    : QWidget(parent), m_cogFill(&defaultFill()), m_cogBorder(&defaultBorder())
{
}

void SystemsNumber::SetNumberOfSystems(int value)
{
    m_number = value;
    update();
}

void SystemsNumber::SetShowNumber(bool value)
{
    m_showNumber = value;
    update();
}

void SystemsNumber::SetCogFill(const QBrush& value)
{
    m_ownFill = value;
    m_cogFill = &m_ownFill;
    update();
}

void SystemsNumber::SetCogBorder(const QBrush& value)
{
    m_ownBorder = value;
    m_cogBorder = &m_ownBorder;
    update();
}

QSize SystemsNumber::sizeHint() const
{
    return QSize(28, 20);
}

void SystemsNumber::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal size = std::min<qreal>(height(), 20);
    p.setPen(QPen(*m_cogBorder, 1));
    p.setBrush(*m_cogFill);
    p.drawPath(cog(QPointF(size / 2, size / 2), size / 2 - 1, size / 2 - 3.5, 8));
    if (!m_showNumber)
        return;
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    const QString text = QString::number(m_number);
    const qreal w = std::max<qreal>(12, p.fontMetrics().horizontalAdvance(text) + 6);
    const QRectF badge(size - 4, size - 12, w, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(*m_cogFill);
    p.drawRoundedRect(badge, 6, 6);
    p.setPen(QPen(m_cogBorder->color()));
    p.drawText(badge, Qt::AlignCenter, text);
}

} // namespace vanrik
