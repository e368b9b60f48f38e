#include "app/controls/NonInteractiveCheckbox.h"

#include "app/controls/GlyphIcon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vanrik {

NonInteractiveCheckbox::NonInteractiveCheckbox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_checkedMark = new GlyphIcon(QString(QChar(GlyphIcon::CheckboxChecked)), this);
    m_checkedMark->setObjectName(QStringLiteral("CheckedMark"));
    m_emptyBox = new GlyphIcon(QString(QChar(GlyphIcon::CheckboxOpen)), this);
    m_emptyBox->setObjectName(QStringLiteral("EmptyBox"));
    for (GlyphIcon* icon : {m_checkedMark, m_emptyBox}) {
        icon->setFixedSize(18, 18);
        layout->addWidget(icon);
    }
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label"));
    layout->addWidget(m_label, 1);
    SetIsChecked(false);
}

void NonInteractiveCheckbox::SetText(const NText& value)
{
    m_text = value;
    m_label->setText(value.value_or(QString()));
}

void NonInteractiveCheckbox::SetIsChecked(bool value)
{
    m_checked = value;
    m_checkedMark->setVisible(value);
    m_emptyBox->setVisible(!value);
}

} // namespace vanrik
