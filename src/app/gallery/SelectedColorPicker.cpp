#include "app/gallery/SelectedColorPicker.h"

#include "app/controls/ColorPickerButton.h"
#include "app/controls/FlowLayout.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vanrik {

namespace {

struct NamedColor
{
    const char16_t* tag;
    VanrikColor color;
};

// The order of comparison when a colour is matched to its tag.
constexpr NamedColor kNamed[] = {
    {u"Red", SelectedColorPicker::Red},       {u"DarkRed", SelectedColorPicker::DarkRed},
    {u"Black", SelectedColorPicker::Black},   {u"Green", SelectedColorPicker::Green},
    {u"Yellow", SelectedColorPicker::Yellow}, {u"Blue", SelectedColorPicker::Blue},
    {u"Orange", SelectedColorPicker::Orange}, {u"White", SelectedColorPicker::White},
};

constexpr char kTagProperty[] = "vanrikTag";

QString tagOf(const QRadioButton* button)
{
    return button ? button->property(kTagProperty).toString() : QString();
}

QIcon swatchIcon(const VanrikColor& color, const QColor& border)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border);
    p.setBrush(QColor::fromRgba(color.ToQRgb()));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    return QIcon(pixmap);
}

} // namespace

SelectedColorPicker::SelectedColorPicker(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    layout->addWidget(m_caption);
    m_grid = new QWidget(this);
    m_grid->setObjectName(QStringLiteral("ColorGrid"));
    m_gridLayout = new FlowLayout(m_grid);
    QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    m_grid->setSizePolicy(wrapping);
    layout->addWidget(m_grid);

    const QColor border = palette().color(QPalette::Mid);
    auto addButton = [&](const QString& tag, const std::optional<VanrikColor>& swatch) {
        auto* button = new QRadioButton(qtTrId(QByteArray("SelectedColorPicker_" + tag.toLatin1()).constData()), m_grid);
        button->setProperty(kTagProperty, tag);
        button->setObjectName(tag);
        if (swatch)
            button->setIcon(swatchIcon(*swatch, border));
        m_gridLayout->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            if (checked)
                radioButtonChecked(button);
        });
        return button;
    };
    m_red = addButton(QStringLiteral("Red"), Red);
    m_darkRed = addButton(QStringLiteral("DarkRed"), DarkRed);
    for (const auto& named : kNamed) {
        const QString tag = QString::fromUtf16(named.tag);
        if (tag != u"Red" && tag != u"DarkRed")
            addButton(tag, named.color);
    }
    addButton(QStringLiteral("Other"), std::nullopt);

    m_colorButton = new ColorPickerButton(this);
    m_colorButton->setObjectName(QStringLiteral("CustomColorButton"));
    m_colorButton->setText(qtTrId("ColorPickerButton_DialogTitle"));
    layout->addWidget(m_colorButton, 0, Qt::AlignLeft);
    m_colorButton->hide();
    connect(m_colorButton, &ColorPickerButton::SelectedColorChanged, this,
            [this](const VanrikColor& c) { SetCustomSelectedColor(c); });

    m_selfConnection = PropertyChanged.connect([this](const QString& name) { onOwnPropertyChanged(name); });
}

SelectedColorPicker::~SelectedColorPicker()
{
    m_selfConnection.disconnect();
}

void SelectedColorPicker::SetSelectedColor(const VanrikColor& colour)
{
    SetCustomSelectedColor(colour);
    SetSelectedColorValue(colour);
    m_rememberedTag = ColorToTag(colour);
}

void SelectedColorPicker::SetSelectedColorValue(const VanrikColor& value)
{
    if (value == m_selectedColor)
        return;
    m_selectedColor = value;
    OnPropertyChanged(SelectedColorProperty);
}

void SelectedColorPicker::SetShowColorSelection(bool value)
{
    if (value == m_showColorSelection)
        return;
    m_showColorSelection = value;
    OnPropertyChanged(ShowColorSelectionProperty);
}

void SelectedColorPicker::SetCustomSelectedColor(const VanrikColor& value)
{
    if (value == m_customSelectedColor)
        return;
    m_customSelectedColor = value;
    OnPropertyChanged(CustomSelectedColorProperty);
}

VanrikColor SelectedColorPicker::TagToColor(const QRadioButton* button) const
{
    const QString tag = tagOf(button);
    for (const auto& named : kNamed) {
        if (tag == QStringView(named.tag) && tag != u"White")
            return named.color;
    }
    if (tag == u"Other")
        return m_customSelectedColor;
    return White;
}

QString SelectedColorPicker::ColorToTag(const VanrikColor& colour)
{
    for (const auto& named : kNamed) {
        if (named.color == colour)
            return QString::fromUtf16(named.tag);
    }
    return QStringLiteral("Other");
}

QList<QRadioButton*> SelectedColorPicker::ColorButtons() const
{
    QList<QRadioButton*> result;
    for (int i = 0; i < m_gridLayout->count(); ++i) {
        if (auto* button = qobject_cast<QRadioButton*>(m_gridLayout->itemAt(i)->widget()))
            result.append(button);
    }
    return result;
}

QRadioButton* SelectedColorPicker::ButtonByTag(QStringView tag) const
{
    for (QRadioButton* button : ColorButtons()) {
        if (tagOf(button) == tag)
            return button;
    }
    return nullptr;
}

void SelectedColorPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        onLoaded();
}

void SelectedColorPicker::onLoaded()
{
    if (!m_bindingsStarted) {
        m_bindingsStarted = true;
        const QString group = m_groupName.value_or(QString());
        for (QRadioButton* button : ColorButtons())
            button->setProperty("groupName", group);
        refreshBindings(QString());
    }

    // One red leaves the grid at every load; a button already taken out stays out.
    QRadioButton* leaving = m_showDarkRed ? m_red : m_darkRed;
    auto& holder = m_showDarkRed ? m_redHolder : m_darkRedHolder;
    if (!holder && leaving->parentWidget() == m_grid) {
        m_gridLayout->removeWidget(leaving);
        leaving->hide();
        leaving->setParent(nullptr);
        holder.reset(leaving);
    }

    QString tag;
    if (m_rememberedTag && !m_rememberedTag->isEmpty())
        tag = *m_rememberedTag;
    else
        tag = m_whiteDefaultColor ? QStringLiteral("White") : QStringLiteral("Black");
    checkCorrectBox(tag);
}

void SelectedColorPicker::checkCorrectBox(const QString& tag)
{
    try {
        if (QRadioButton* button = ButtonByTag(tag))
            button->setChecked(true);
    } catch (...) {
        // The picker then shows no checked button and keeps its colour.
    }
}

void SelectedColorPicker::radioButtonChecked(QRadioButton* sender)
{
    if (!sender || !sender->isChecked())
        return;
    const VanrikColor colour = TagToColor(sender);
    SetShowColorSelection(tagOf(sender) == u"Other");
    SetSelectedColorValue(colour);
}

void SelectedColorPicker::onOwnPropertyChanged(const QString& name)
{
    if (name == CustomSelectedColorProperty)
        SetSelectedColorValue(m_customSelectedColor);
    if (m_bindingsStarted)
        refreshBindings(name);
}

void SelectedColorPicker::refreshBindings(const QString& name)
{
    const bool all = name.isEmpty();
    if (all || name == HeaderProperty)
        m_caption->setText(m_header.value_or(QString()));
    if (all || name == CustomSelectedColorProperty)
        m_colorButton->SetSelectedColor(m_customSelectedColor);
    if (all || name == ShowColorSelectionProperty)
        m_colorButton->setVisible(m_showColorSelection);
}

} // namespace vanrik
