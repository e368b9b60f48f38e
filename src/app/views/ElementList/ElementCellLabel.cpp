#include "app/views/ElementList/ElementCellLabel.h"

#include "data/model/PlanElement.h"

namespace vanrik {

ElementCellLabel::ElementCellLabel(TextOf textOf, QWidget* parent) : QLabel(parent), m_textOf(std::move(textOf))
{
    setContentsMargins(12, 0, 6, 0);
    setTextFormat(Qt::PlainText);
}

void ElementCellLabel::SetElement(std::shared_ptr<PlanElement> element)
{
    if (element == m_element)
        return;
    m_changed.disconnect();
    m_element = std::move(element);
    if (m_element)
        m_changed = m_element->PropertyChanged.connect([this](const QString&) { refresh(); });
    refresh();
}

void ElementCellLabel::refresh()
{
    setText(m_element && m_textOf ? m_textOf(*m_element) : QString());
}

} // namespace vanrik
