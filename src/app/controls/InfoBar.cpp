#include "app/controls/InfoBar.h"

#include "app/controls/VanrikFontIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vanrik {

InfoBar::InfoBar(QWidget* parent)
    : QFrame(parent), m_title(new QLabel(this)), m_message(new QLabel(this)), m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("InfoBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 6, 6);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setObjectName(QStringLiteral("InfoBarTitle"));
    m_message->setObjectName(QStringLiteral("InfoBarMessage"));
    m_message->setWordWrap(true);
    m_close->setObjectName(QStringLiteral("InfoBarCloseButton"));
    m_close->setIcon(VanrikFontIcon::CreateFontIcon(VanrikFontIcon::Glyph::Cancel));
    m_close->setAutoRaise(true);
    layout->addWidget(m_title);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, [this] { SetIsOpen(false); });
    applySeverity();
    setVisible(false);
}

QString InfoBar::Title() const { return m_title->text(); }

void InfoBar::SetTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

QString InfoBar::Message() const { return m_message->text(); }

void InfoBar::SetMessage(const QString& message) { m_message->setText(message); }

void InfoBar::SetSeverity(Severity severity)
{
    m_severity = severity;
    applySeverity();
}

void InfoBar::SetIsOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    setVisible(open);
    if (!open)
        Q_EMIT Closed();
}

void InfoBar::SetActionButton(QPushButton* button)
{
    if (m_actionButton == button)
        return;
    delete m_actionButton.data();
    m_actionButton = button;
    if (button) {
        button->setParent(this);
        button->setObjectName(QStringLiteral("InfoBarActionButton"));
        // Before the close button.
        static_cast<QHBoxLayout*>(layout())->insertWidget(layout()->count() - 1, button);
    }
}

void InfoBar::applySeverity()
{
    // Tints that read on both palettes; the text keeps the palette's colour.
    QColor tint;
    switch (m_severity) {
    case Severity::Success: tint = QColor(0x6c, 0xcb, 0x5f, 70); break;
    case Severity::Warning: tint = QColor(0xfc, 0xe1, 0x00, 70); break;
    case Severity::Error: tint = QColor(0xff, 0x99, 0xa4, 90); break;
    case Severity::Informational: tint = QColor(0x60, 0xcd, 0xff, 60); break;
    }
    QPalette p = palette();
    const QColor base = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : p.color(QPalette::Window);
    const qreal a = tint.alphaF();
    p.setColor(QPalette::Window, QColor::fromRgbF(base.redF() * (1 - a) + tint.redF() * a,
                                                 base.greenF() * (1 - a) + tint.greenF() * a,
                                                 base.blueF() * (1 - a) + tint.blueF() * a));
    setPalette(p);
}

} // namespace vanrik
