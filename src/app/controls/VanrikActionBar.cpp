#include "app/controls/VanrikActionBar.h"

#include "app/controls/ButtonRow.h"
#include "app/controls/ProgressRing.h"

#include <QHBoxLayout>
#include <QShowEvent>

namespace vanrik {

VanrikActionBar::VanrikActionBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ring = new vanrik::ProgressRing(this);
    m_ring->setObjectName(QStringLiteral("ProgressRing"));
    m_ring->setFixedSize(24, 24);
    m_ring->SetIsActive(false);
    m_ring->setVisible(false);
    layout->addStretch(1);
    layout->addWidget(m_ring);
    m_row = new ButtonRow(this);
    m_row->setObjectName(QStringLiteral("ButtonRow"));
    layout->addWidget(m_row);
}

void VanrikActionBar::SetButtons(const QList<QPushButton*>& buttons)
{
    m_buttons = buttons;
    if (m_loaded)
        applyButtons();
}

void VanrikActionBar::SetShouldShowSpinner(bool value)
{
    m_showSpinner = value;
    m_ring->setVisible(value);
}

void VanrikActionBar::SetIsActionInProgress(bool value)
{
    m_inProgress = value;
    m_ring->SetIsActive(value);
}

void VanrikActionBar::applyButtons()
{
    m_row->SetButtons(QList<QAbstractButton*>(m_buttons.begin(), m_buttons.end()));
}

void VanrikActionBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_loaded = true;
    applyButtons();
}

} // namespace vanrik
