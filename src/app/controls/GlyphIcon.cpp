#include "app/controls/GlyphIcon.h"

#include "app/controls/PaintedDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vanrik {

GlyphIcon::GlyphIcon(QString glyph, QWidget* parent) : QWidget(parent), m_glyph(std::move(glyph))
{
    setMinimumSize(12, 12);
}

void GlyphIcon::SetGlyph(const QString& glyph)
{
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    update();
}

void GlyphIcon::PaintGlyph(QPainter& p, const QString& glyph, const QRectF& target, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const char16_t code = glyph.size() == 1 ? char16_t(glyph.at(0).unicode()) : 0;
    if (code == CheckboxChecked || code == CheckboxOpen || code == Bullet || code == Scanner) {
        // Drawn in a 16 x 16 design box.
        p.setTransform(PaintedDrawing::ViewboxTransform(QSizeF(16, 16), target), true);
        QPen pen(color, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (code) {
        case CheckboxChecked:
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
            p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4.5, 8.3), QPointF(7, 10.8), QPointF(11.8, 5.5)}));
            break;
        case CheckboxOpen:
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
            break;
        case Bullet:
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
            break;
        case Scanner:
            // Corner brackets around a scan line.
            p.drawPolyline(QPolygonF({QPointF(1.5, 5), QPointF(1.5, 1.5), QPointF(5, 1.5)}));
            p.drawPolyline(QPolygonF({QPointF(11, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 5)}));
            p.drawPolyline(QPolygonF({QPointF(14.5, 11), QPointF(14.5, 14.5), QPointF(11, 14.5)}));
            p.drawPolyline(QPolygonF({QPointF(5, 14.5), QPointF(1.5, 14.5), QPointF(1.5, 11)}));
            for (qreal x : {4.5, 6.5, 9.0, 11.5})
                p.drawLine(QPointF(x, 4.5), QPointF(x, 11.5));
            break;
        default:
            break;
        }
    } else if (!glyph.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(std::max(1, int(target.height() * 0.8)));
        p.setFont(font);
        p.setPen(color);
        p.drawText(target, Qt::AlignCenter, glyph);
    }
    p.restore();
}

void GlyphIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int side = std::min(width(), height());
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    PaintGlyph(p, m_glyph, square, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                    QPalette::WindowText));
}

} // namespace vanrik
