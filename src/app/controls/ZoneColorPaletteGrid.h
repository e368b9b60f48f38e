#pragma once

#include "app/controls/ZoneColorPalette.h"

#include <QWidget>

#include <optional>

namespace vanrik {

// The swatch grid of a palette: one column per palette colour, one row per shade; a click picks a swatch, as do
// the arrow keys followed by Enter or Space.
class ZoneColorPaletteGrid : public QWidget
{
    Q_OBJECT

public:
    explicit ZoneColorPaletteGrid(ZoneColorPalette palette = ZoneColorPalette(), QWidget* parent = nullptr);

    const ZoneColorPalette& Palette() const { return m_palette; }
    std::optional<VanrikColor> SelectedColor() const { return m_selected; }
    void SetSelectedColor(std::optional<VanrikColor> color);
    // The swatch under a point, as (colour index, shade index).
    std::optional<QPoint> CellAt(const QPoint& pos) const;
    // The first swatch of a colour, as (colour index, shade index).
    std::optional<QPoint> CellOf(const VanrikColor& color) const;
    QRect CellRect(int colorIndex, int shadeIndex) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void ColorPicked(const vanrik::VanrikColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pickCell(const QPoint& cell);

    ZoneColorPalette m_palette;
    std::optional<VanrikColor> m_selected;
    // The swatch the keyboard is on, as (colour index, shade index).
    QPoint m_current;
};

} // namespace vanrik
