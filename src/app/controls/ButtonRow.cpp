#include "app/controls/ButtonRow.h"

#include <QHBoxLayout>

namespace vanrik {

ButtonRow::ButtonRow(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch(1);
}

void ButtonRow::SetButtons(const QList<QAbstractButton*>& buttons)
{
    for (const auto& old : m_shown) {
        if (old && !buttons.contains(old.data())) {
            m_layout->removeWidget(old);
            old->hide();
        }
    }
    m_shown.clear();
    for (QAbstractButton* button : buttons) {
        if (!button)
            continue;
        m_layout->removeWidget(button);
        m_layout->addWidget(button);
        button->show();
        m_shown.append(button);
    }
}

QList<QAbstractButton*> ButtonRow::Shown() const
{
    QList<QAbstractButton*> result;
    for (const auto& b : m_shown) {
        if (b)
            result.append(b);
    }
    return result;
}

} // namespace vanrik
