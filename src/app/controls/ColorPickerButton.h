#pragma once

#include "data/model/VanrikColor.h"

#include <QPointer>
#include <QPushButton>

#include <QColorDialog>

namespace vanrik {

// A button that shows a swatch of its colour beside its content and lets the user pick any colour (with
// alpha) in a colour dialog opened without a nested event loop.
class ColorPickerButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorPickerButton(QWidget* parent = nullptr);

    VanrikColor SelectedColor() const { return m_color; }
    void SetSelectedColor(const VanrikColor& color);
    // The open dialog, if any (tests pick through it).
    QColorDialog* Dialog() const { return m_dialog; }

Q_SIGNALS:
    void SelectedColorChanged(const vanrik::VanrikColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    void openDialog();

    VanrikColor m_color{0, 0, 0, 255};
    QPointer<QColorDialog> m_dialog;
};

} // namespace vanrik
