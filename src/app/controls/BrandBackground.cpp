#include "app/controls/BrandBackground.h"

#include "app/controls/Logo.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace vanrik {

BrandBackground::BrandBackground(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BrandBackground::SetVMax(double value)
{
    const bool same = value == m_vMax || (std::isnan(value) && std::isnan(m_vMax));
    if (same)
        return;
    m_vMax = value;
    OnPropertyChanged(VMaxProperty);
    update();
}

QRectF BrandBackground::GraphicRect() const
{
    return QRectF((width() - m_vMax) / 2, (height() - m_vMax) / 2, m_vMax, m_vMax);
}

void BrandBackground::resizeEvent(QResizeEvent*)
{
    fit();
}

void BrandBackground::showEvent(QShowEvent*)
{
    fit();
}

void BrandBackground::fit()
{
    SetVMax(height() > width() ? height() : width());
}

void BrandBackground::paintEvent(QPaintEvent*)
{
    if (m_vMax <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square = GraphicRect();
    // A soft glow of the mark's warm colours, faded out towards the edges.
    const auto& cells = Logo::Cells();
    QRadialGradient glow(square.topLeft() + QPointF(square.width() * 0.2, square.height() * 0.2), square.width() * 0.9);
    QColor a = QColor::fromRgba(cells.front().color.ToQRgb());
    QColor b = QColor::fromRgba(cells[cells.size() / 2].color.ToQRgb());
    QColor e = QColor::fromRgba(cells.back().color.ToQRgb());
    a.setAlpha(70);
    b.setAlpha(40);
    e.setAlpha(0);
    glow.setColorAt(0, a);
    glow.setColorAt(0.5, b);
    glow.setColorAt(1, e);
    p.fillRect(square, glow);
}

} // namespace vanrik
