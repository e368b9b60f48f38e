#include "datagrid/DataGridTextBox.h"

#include <algorithm>

namespace vanrik {

void DataGridTextBox::SetText(const QString& text)
{
    m_text = text;
    m_selectionStart = std::min(m_selectionStart, int(m_text.size()));
    m_selectionLength = std::min(m_selectionLength, int(m_text.size()) - m_selectionStart);
    Changed.emit();
}

void DataGridTextBox::Select(int start, int length)
{
    m_selectionStart = std::clamp(start, 0, int(m_text.size()));
    m_selectionLength = std::clamp(length, 0, int(m_text.size()) - m_selectionStart);
    Changed.emit();
}

void DataGridTextBox::SetTextFromEditor(const QString& text, int selectionStart, int selectionLength)
{
    m_text = text;
    m_selectionStart = selectionStart;
    m_selectionLength = selectionLength;
}

} // namespace vanrik
