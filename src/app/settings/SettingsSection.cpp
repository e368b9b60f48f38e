#include "app/settings/SettingsSection.h"

#include "app/controls/PageLayout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vanrik {

SettingsSection::SettingsSection(QWidget* parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 8, 0, 8);
    m_title = PageLayout::Heading(QString(), this);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_description->setHidden(true);
    m_layout->addWidget(m_title);
    m_layout->addWidget(m_description);
}

QString SettingsSection::Title() const
{
    return m_title->text();
}

void SettingsSection::SetTitle(const QString& title)
{
    m_title->setText(title);
}

QString SettingsSection::Description() const
{
    return m_description->text();
}

void SettingsSection::SetDescription(const QString& description)
{
    m_description->setText(description);
    m_description->setHidden(description.isEmpty());
}

void SettingsSection::SetChild(QWidget* child)
{
    if (m_child == child)
        return;
    delete m_child;
    m_child = child;
    if (child) {
        child->setParent(this);
        m_layout->addWidget(child);
    }
}

} // namespace vanrik
