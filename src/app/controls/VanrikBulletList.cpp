#include "app/controls/VanrikBulletList.h"

#include "app/controls/GlyphIcon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vanrik {

VanrikBulletList::VanrikBulletList(QWidget* parent)
    : QWidget(parent), m_glyph(QString(QChar(GlyphIcon::Bullet)))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bullet = new GlyphIcon(QString(), this);
    m_bullet->setObjectName(QStringLiteral("Bullet"));
    m_bullet->setFixedSize(16, 16);
    layout->addWidget(m_bullet, 0, Qt::AlignTop);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Text"));
    m_label->setWordWrap(true);
    layout->addWidget(m_label, 1);
}

void VanrikBulletList::SetText(const NText& value)
{
    m_text = value;
    if (m_updated)
        m_label->setText(m_text.value_or(QString()));
}

void VanrikBulletList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_updated)
        return;
    m_updated = true;
    m_bullet->SetGlyph(m_glyph.value_or(QString()));
    m_label->setText(m_text.value_or(QString()));
}

} // namespace vanrik
