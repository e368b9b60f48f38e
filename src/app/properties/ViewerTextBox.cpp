#include "app/properties/ViewerTextBox.h"

#include <QKeyEvent>

#include <algorithm>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextBlock>
#include <QVBoxLayout>

namespace vanrik {

namespace {

// An edit box that, while it takes no line breaks, lets Enter travel on to the enclosing view.
class ViewerEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool acceptsReturn = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!acceptsReturn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace

ViewerTextBox::ViewerTextBox(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_editBox = new QWidget(this);
    m_editBox->setObjectName(QStringLiteral("EditBox"));
    auto* editLayout = new QVBoxLayout(m_editBox);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->setSpacing(2);
    m_editHeader = new QLabel(m_editBox);
    m_editHeader->setObjectName(QStringLiteral("EditHeader"));
    m_edit = new ViewerEdit(m_editBox);
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setTabChangesFocus(true);
    // The header names the field for a reader.
    m_editHeader->setBuddy(m_edit);
    editLayout->addWidget(m_editHeader);
    editLayout->addWidget(m_edit);
    layout->addWidget(m_editBox);

    m_readOnlyPanel = new QWidget(this);
    m_readOnlyPanel->setObjectName(QStringLiteral("ReadOnlyPanel"));
    auto* panelLayout = new QVBoxLayout(m_readOnlyPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(2);
    m_headerLabel = new QLabel(m_readOnlyPanel);
    m_headerLabel->setObjectName(QStringLiteral("HeaderLabel"));
    QPalette quiet = m_headerLabel->palette();
    quiet.setColor(QPalette::WindowText, quiet.color(QPalette::PlaceholderText));
    m_headerLabel->setPalette(quiet);
    m_valueLabel = new QLabel(m_readOnlyPanel);
    m_valueLabel->setObjectName(QStringLiteral("ValueLabel"));
    m_valueLabel->setWordWrap(true);
    m_valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panelLayout->addWidget(m_headerLabel);
    panelLayout->addWidget(m_valueLabel);
    layout->addWidget(m_readOnlyPanel);

    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { editChanged(); });
    applyReadOnly();
}

void ViewerTextBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_updated)
        firstUpdate();
}

void ViewerTextBox::firstUpdate()
{
    m_updated = true;
    m_editHeader->setText(m_header.value_or(QString()));
    m_editHeader->setVisible(!isNullOrEmpty(m_header));
    m_headerLabel->setText(m_header.value_or(QString()));
    m_headerLabel->setVisible(!isNullOrWhiteSpace(m_header));
    m_appliedMaxLength = m_maxLength;
    applyText();
    applyReadOnly();
    applyWrapping();
    applyMinHeight();
    applyForeground();
    // The sizes changed after the layouts around asked for them; without a word they keep the old heights, and a
    // row that holds the box stays as tall as an unlimited text edit.
    m_editBox->updateGeometry();
    m_readOnlyPanel->updateGeometry();
    updateGeometry();
}

void ViewerTextBox::SetText(const NText& value)
{
    if (ordinalEquals(value, m_text))
        return;
    m_text = value;
    if (m_updated)
        applyText();
    Q_EMIT TextChanged(m_text);
}

void ViewerTextBox::SetReadOnly(bool value)
{
    m_readOnly = value;
    if (m_updated)
        applyReadOnly();
}

void ViewerTextBox::SetAcceptsReturn(bool value)
{
    m_acceptsReturn = value;
    if (m_updated)
        applyWrapping();
}

void ViewerTextBox::SetTextMinHeight(double value)
{
    m_textMinHeight = value;
    if (m_updated)
        applyMinHeight();
}

void ViewerTextBox::SetTextWrapping(vanrik::TextWrapping value)
{
    m_wrapping = value;
    if (m_updated)
        applyWrapping();
}

void ViewerTextBox::SetVanrikForeground(std::optional<QColor> value)
{
    m_foreground = value;
    if (m_updated)
        applyForeground();
}

void ViewerTextBox::applyText()
{
    const QString text = m_text.value_or(QString());
    if (m_edit->toPlainText() != text) {
        m_writingEdit = true;
        m_edit->setPlainText(text);
        m_writingEdit = false;
    }
    m_valueLabel->setText(text);
}

void ViewerTextBox::applyReadOnly()
{
    m_editBox->setVisible(!m_readOnly);
    m_readOnlyPanel->setVisible(m_readOnly);
}

void ViewerTextBox::applyWrapping()
{
    static_cast<ViewerEdit*>(m_edit)->acceptsReturn = m_acceptsReturn;
    const bool wrap = m_wrapping != vanrik::TextWrapping::NoWrap;
    m_edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_edit->setWordWrapMode(m_wrapping == vanrik::TextWrapping::WrapWholeWords ? QTextOption::WordWrap
                                                                                  : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_headerLabel->setWordWrap(wrap);
    // A one-line box stays one line high; a multi-line one grows from its minimum.
    const bool oneLine = !m_acceptsReturn && !wrap;
    m_edit->setVerticalScrollBarPolicy(oneLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_edit->setHorizontalScrollBarPolicy(oneLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_edit->setMaximumHeight(oneLine ? std::max(oneLineHeight(), int(m_textMinHeight)) : QWIDGETSIZE_MAX);
    applyMinHeight();
}

int ViewerTextBox::oneLineHeight() const
{
    return m_edit->fontMetrics().lineSpacing() + 2 * int(m_edit->document()->documentMargin()) +
           2 * m_edit->frameWidth();
}

void ViewerTextBox::applyMinHeight()
{
    m_edit->setMinimumHeight(std::max(oneLineHeight(), int(m_textMinHeight)));
    m_valueLabel->setMinimumHeight(int(m_textMinHeight));
}

void ViewerTextBox::applyForeground()
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, m_foreground.value_or(this->palette().color(QPalette::Text)));
    m_edit->setPalette(palette);
}

void ViewerTextBox::editChanged()
{
    if (m_writingEdit)
        return;
    QString text = m_edit->toPlainText();
    bool clipped = false;
    if (!m_acceptsReturn && text.contains(u'\n')) {
        // A one-line box keeps the first line of a pasted text.
        text = text.left(text.indexOf(u'\n'));
        clipped = true;
    }
    if (m_appliedMaxLength > 0 && text.size() > m_appliedMaxLength) {
        text.truncate(m_appliedMaxLength);
        clipped = true;
    }
    if (clipped) {
        const int cursor = std::min(m_edit->textCursor().position(), int(text.size()));
        m_writingEdit = true;
        m_edit->setPlainText(text);
        QTextCursor c = m_edit->textCursor();
        c.setPosition(cursor);
        m_edit->setTextCursor(c);
        m_writingEdit = false;
    }
    if (!ordinalEquals(NText(text), m_text)) {
        m_text = text;
        m_valueLabel->setText(text);
        Q_EMIT TextChanged(m_text);
    }
}

} // namespace vanrik
