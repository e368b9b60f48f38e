#include "app/controls/ColorPickerButton.h"

#include "app/controls/ZoneColorPaletteGrid.h"

#include <QColorDialog>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace vanrik {

namespace {
constexpr int kSwatch = 18;
}

ColorPickerButton::ColorPickerButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ColorPickerButton::pick);
}

ZoneColorPaletteGrid* ColorPickerButton::PaletteGrid() const
{
    return m_popup ? m_popup->findChild<ZoneColorPaletteGrid*>() : nullptr;
}

void ColorPickerButton::pick()
{
    if (m_palette && !m_dialog)
        openPalette();
    else
        openDialog();
}

void ColorPickerButton::openPalette()
{
    if (m_popup) {
        m_popup->raise();
        return;
    }
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    popup->setAccessibleName(qtTrId("ColorPickerButton_DialogTitle"));
    auto* layout = new QVBoxLayout(popup);
    auto* grid = new ZoneColorPaletteGrid(*m_palette, popup);
    grid->setAccessibleName(qtTrId("ColorPickerButton_DialogTitle"));
    grid->SetSelectedColor(VanrikColor(m_color.R, m_color.G, m_color.B, 255));
    layout->addWidget(grid);
    auto* more = new QPushButton(qtTrId("ColorPickerButton_MoreColors"), popup);
    more->setObjectName(QStringLiteral("MoreColorsButton"));
    layout->addWidget(more);
    // A swatch gives its hue; the opacity stays, so that a see-through zone does not turn opaque over the plan.
    connect(grid, &ZoneColorPaletteGrid::ColorPicked, this, [this, popup](const VanrikColor& color) {
        SetSelectedColor(VanrikColor(color.R, color.G, color.B, m_color.A));
        popup->close();
    });
    connect(more, &QPushButton::clicked, this, [this, popup] {
        popup->close();
        openDialog();
    });
    m_popup = popup;
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    grid->setFocus(Qt::PopupFocusReason);
}

void ColorPickerButton::SetSelectedColor(const VanrikColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT SelectedColorChanged(m_color);
}

void ColorPickerButton::openDialog()
{
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    auto* dialog = new QColorDialog(QColor::fromRgba(m_color.ToQRgb()), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    dialog->setWindowTitle(qtTrId("ColorPickerButton_DialogTitle"));
    // Every colour the user moves to is taken at once, as the inline picker did.
    connect(dialog, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
        if (c.isValid())
            SetSelectedColor(VanrikColor(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()),
                                         std::uint8_t(c.alpha())));
    });
    m_dialog = dialog;
    dialog->open();
}

QSize ColorPickerButton::sizeHint() const
{
    const QSize base = QPushButton::sizeHint();
    return QSize(base.width() + kSwatch + 8, std::max(base.height(), kSwatch + 8));
}

void ColorPickerButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect inner = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QRect swatch(inner.left() + 2, inner.center().y() - kSwatch / 2, kSwatch, kSwatch);
    // A checkerboard behind the swatch makes a transparent colour visible as such.
    p.fillRect(swatch, QBrush(Qt::lightGray, Qt::Dense4Pattern));
    p.fillRect(swatch, QColor::fromRgba(m_color.ToQRgb()));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (!text().isEmpty()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(inner.adjusted(kSwatch + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

} // namespace vanrik
