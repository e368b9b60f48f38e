#include "app/controls/ZoneColorPaletteGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vanrik {

namespace {
constexpr int kCell = 24;
constexpr int kCellGap = 4;
} // namespace

ZoneColorPaletteGrid::ZoneColorPaletteGrid(ZoneColorPalette palette, QWidget* parent)
    : QWidget(parent), m_palette(std::move(palette))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void ZoneColorPaletteGrid::SetSelectedColor(std::optional<VanrikColor> color)
{
    m_selected = color;
    // The keyboard starts on the swatch of the colour, the first one when the palette holds it twice.
    const auto cell = color ? CellOf(*color) : std::nullopt;
    if (cell && m_palette.GetColor(m_current.x(), m_current.y()) != *color)
        m_current = *cell;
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

std::optional<QPoint> ZoneColorPaletteGrid::CellOf(const VanrikColor& color) const
{
    for (int c = 0; c < m_palette.ColorCount(); ++c) {
        for (int s = 0; s < m_palette.ShadeCount(); ++s) {
            if (m_palette.GetColor(c, s) == color)
                return QPoint(c, s);
        }
    }
    return std::nullopt;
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
            if (hasFocus() && m_current == QPoint(c, s)) {
                p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), 5, 5);
            }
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
    pickCell(*cell);
}

void ZoneColorPaletteGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_palette.ColorCount() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPoint next = m_current;
    switch (event->key()) {
    case Qt::Key_Left: next.rx() -= 1; break;
    case Qt::Key_Right: next.rx() += 1; break;
    case Qt::Key_Up: next.ry() -= 1; break;
    case Qt::Key_Down: next.ry() += 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pickCell(m_current);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_current = QPoint(std::clamp(next.x(), 0, m_palette.ColorCount() - 1), std::clamp(next.y(), 0, m_palette.ShadeCount() - 1));
    update();
}

void ZoneColorPaletteGrid::pickCell(const QPoint& cell)
{
    const VanrikColor color = m_palette.GetColor(cell.x(), cell.y());
    m_current = cell;
    SetSelectedColor(color);
    Q_EMIT ColorPicked(color);
}

} // namespace vanrik
