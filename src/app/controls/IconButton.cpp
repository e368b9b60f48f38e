#include "app/controls/IconButton.h"

#include "app/controls/GlyphIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace vanrik {

IconButton::IconButton(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("Button"));
    auto* inner = new QHBoxLayout(m_button);
    inner->setContentsMargins(10, 4, 10, 4);
    m_icon = new GlyphIcon(QString(), m_button);
    m_icon->setObjectName(QStringLiteral("Icon"));
    m_icon->setFixedSize(16, 16);
    m_label = new QLabel(m_button);
    m_label->setObjectName(QStringLiteral("Text"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(m_icon);
    inner->addWidget(m_label, 1);
    m_button->setMinimumHeight(32);
    outer->addWidget(m_button);
    SetMinWidth(200);
    connect(m_button, &QPushButton::clicked, this, [this] { OnClick(); });
}

void IconButton::SetButtonIsEnabled(bool value)
{
    m_enabled = value;
    m_button->setEnabled(value);
}

void IconButton::SetButtonGlyph(const QString& value)
{
    m_glyph = value;
    m_icon->SetGlyph(value);
}

void IconButton::SetButtonText(const QString& value)
{
    m_text = value;
    m_label->setText(value);
    m_button->setMinimumHeight(std::max(32, m_button->layout()->sizeHint().height()));
}

void IconButton::SetMinWidth(int value)
{
    setMinimumWidth(value);
    m_button->setMinimumWidth(value);
}

void IconButton::OnClick()
{
    Q_EMIT Click(this);
}

} // namespace vanrik
