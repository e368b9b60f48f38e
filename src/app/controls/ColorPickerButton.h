#pragma once

#include "app/controls/ZoneColorPalette.h"
#include "data/model/VanrikColor.h"

#include <QPointer>
#include <QPushButton>

#include <QColorDialog>

#include <optional>

namespace vanrik {

class ZoneColorPaletteGrid;

// A button that shows a swatch of its colour beside its content and lets the user pick any colour (with
// alpha) in a colour dialog opened without a nested event loop. Given a palette, a click first offers the
// palette's swatches; the dialog is then one button further.
class ColorPickerButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorPickerButton(QWidget* parent = nullptr);

    VanrikColor SelectedColor() const { return m_color; }
    void SetSelectedColor(const VanrikColor& color);
    // The open dialog, if any (tests pick through it).
    QColorDialog* Dialog() const { return m_dialog; }
    void SetCustomPalette(ZoneColorPalette palette) { m_palette = std::move(palette); }
    const std::optional<ZoneColorPalette>& CustomPalette() const { return m_palette; }
    // The open palette pop-up and its swatches, if any.
    QWidget* PalettePopup() const { return m_popup; }
    ZoneColorPaletteGrid* PaletteGrid() const;

Q_SIGNALS:
    void SelectedColorChanged(const vanrik::VanrikColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    void pick();
    void openDialog();
    void openPalette();

    VanrikColor m_color{0, 0, 0, 255};
    QPointer<QColorDialog> m_dialog;
    std::optional<ZoneColorPalette> m_palette;
    QPointer<QWidget> m_popup;
};

} // namespace vanrik
