#include "app/controls/FilterSearchbar.h"

#include "app/controls/TextFieldButtons.h"
#include "utility/NText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace vanrik {

FilterSearchbar::FilterSearchbar(QWidget* parent)
    : QWidget(parent), m_placeholder(qtTrId("FilterSearchbar_Box_DefaultPlaceholderText"))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("FilterBox"));
    m_box->setClearButtonEnabled(true);
    TextFieldButtons::NameClearButton(m_box);
    m_box->installEventFilter(this);
    layout->addWidget(m_box);
    // Every change of the box's text, typed, pasted or deleted, is the filter at once.
    connect(m_box, &QLineEdit::textChanged, this, [this](const QString& text) { SetFilterString(text); });
    m_selfConnection = PropertyChanged.connect([this](const QString& name) { refresh(name); });
    refresh(QString());
}

FilterSearchbar::~FilterSearchbar()
{
    m_selfConnection.disconnect();
}

void FilterSearchbar::SetFilterString(const QString& value)
{
    if (value == m_filter)
        return;
    m_filter = value;
    OnPropertyChanged(FilterStringProperty);
}

void FilterSearchbar::SetPlaceholderText(const QString& value)
{
    if (ordinalEquals(value, m_placeholder))
        return;
    m_placeholder = value;
    OnPropertyChanged(PlaceholderTextProperty);
}

void FilterSearchbar::refresh(const QString& name)
{
    const bool all = name.isEmpty();
    if ((all || name == FilterStringProperty) && m_box->text() != m_filter)
        m_box->setText(m_filter);
    if (all || name == PlaceholderTextProperty) {
        m_box->setPlaceholderText(m_placeholder);
        // The placeholder says what the field filters; a reader hears it as the field's name.
        m_box->setAccessibleName(m_placeholder);
    }
}

bool FilterSearchbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Taken here, so no shortcut and no enclosing view acts on this Escape.
            key->accept();
            if (event->type() == QEvent::KeyPress)
                SetFilterString(QString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vanrik
