#include "app/controls/ZoneColorPaletteGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace vanrik {

namespace {
constexpr int kCell = 24;
constexpr int kCellGap = 4;
} // namespace

ZoneColorPaletteGrid::ZoneColorPaletteGrid(ZoneColorPalette palette, QWidget* parent)
    : QWidget(parent), m_palette(std::move(palette))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZoneColorPaletteGrid::SetSelectedColor(std::optional<VanrikColor> color)
{
    m_selected = color;
    update();
}

QSize ZoneColorPaletteGrid::sizeHint() const
{
    return QSize(m_palette.ColorCount() * (kCell + kCellGap) - kCellGap + 2,
                 m_palette.ShadeCount() * (kCell + kCellGap) - kCellGap + 2);
}

QRect ZoneColorPaletteGrid::CellRect(int colorIndex, int shadeIndex) const
{
    return QRect(1 + colorIndex * (kCell + kCellGap), 1 + shadeIndex * (kCell + kCellGap), kCell, kCell);
}

std::optional<QPoint> ZoneColorPaletteGrid::CellAt(const QPoint& pos) const
{
    for (int c = 0; c < m_palette.ColorCount(); ++c) {
        for (int s = 0; s < m_palette.ShadeCount(); ++s) {
            if (CellRect(c, s).contains(pos))
                return QPoint(c, s);
        }
    }
    return std::nullopt;
}

void ZoneColorPaletteGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Rows by shade, and within a row by colour, as a palette is read.
    for (int s = 0; s < m_palette.ShadeCount(); ++s) {
        for (int c = 0; c < m_palette.ColorCount(); ++c) {
            const VanrikColor color = m_palette.GetColor(c, s);
            const QRectF r = CellRect(c, s);
            p.setPen(QPen(palette().color(QPalette::Mid), 1));
            p.setBrush(QColor::fromRgba(color.ToQRgb()));
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            if (m_selected && *m_selected == color) {
                p.setPen(QPen(palette().color(QPalette::Text), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 4, 4);
            }
        }
    }
}

void ZoneColorPaletteGrid::mousePressEvent(QMouseEvent* event)
{
    const auto cell = CellAt(event->position().toPoint());
    if (!cell || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const VanrikColor color = m_palette.GetColor(cell->x(), cell->y());
    SetSelectedColor(color);
    Q_EMIT ColorPicked(color);
}

} // namespace vanrik
