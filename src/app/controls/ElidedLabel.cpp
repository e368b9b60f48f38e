#include "app/controls/ElidedLabel.h"
#include "uicomponents/AsTyped.h"

#include <QEvent>
#include <QFontMetrics>

namespace vanrik {

ElidedLabel::ElidedLabel(QWidget* parent) : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetFullText(text);
}

void ElidedLabel::SetFullText(const QString& text)
{
    if (text == m_fullText && !text.isNull())
        return;
    m_fullText = text;
    updateGeometry();
    elide();
}

bool ElidedLabel::IsElided() const
{
    return text() != m_fullText;
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    // A pixel more than the advance: some glyphs reach past it, and the text must not be elided at its own size.
    return QSize(metrics.horizontalAdvance(m_fullText) + 1 + m.left() + m.right() + 2 * margin(),
                 metrics.height() + m.top() + m.bottom() + 2 * margin());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    const int shortest = m_fullText.isEmpty() ? 0 : metrics.horizontalAdvance(m_fullText.left(1) + QChar(0x2026)) + 1;
    return QSize(shortest + m.left() + m.right() + 2 * margin(), metrics.height() + m.top() + m.bottom() + 2 * margin());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedLabel::elide()
{
    // The pixel that sizeHint() adds for glyphs reaching past their advance is needed here too: a text one pixel
    // short of it would show whole with its last glyph cut.
    const int room = contentsRect().width() - 2 * margin() - 1;
    const QFontMetrics metrics = fontMetrics();
    const QString shown = metrics.horizontalAdvance(m_fullText) <= room
                              ? m_fullText
                              : metrics.elidedText(m_fullText, Qt::ElideRight, room);
    if (shown != text())
        QLabel::setText(shown);
    setToolTip(shown == m_fullText ? QString() : AsTyped::ToolTip(m_fullText));
}

} // namespace vanrik
