#include "datagrid/DataGridTextColumn.h"

namespace vanrik {

DataGridTextColumn::DataGridTextColumn()
{
    SetBindingTarget(QStringLiteral("Text"));
}

void DataGridTextColumn::SetForeground(const std::optional<QBrush>& brush)
{
    if (m_foreground == brush)
        return;
    m_foreground = brush;
    NotifyPropertyChanged(QStringLiteral("Foreground"));
}

void DataGridTextColumn::SetFontSize(double size)
{
    if (m_fontSize && *m_fontSize == size)
        return;
    m_fontSize = size;
    NotifyPropertyChanged(QStringLiteral("FontSize"));
}

void DataGridTextColumn::SetFontStyle(QFont::Style style)
{
    if (m_fontStyle && *m_fontStyle == style)
        return;
    m_fontStyle = style;
    NotifyPropertyChanged(QStringLiteral("FontStyle"));
}

void DataGridTextColumn::SetFontWeight(int weight)
{
    if (m_fontWeight && *m_fontWeight == weight)
        return;
    m_fontWeight = weight;
    NotifyPropertyChanged(QStringLiteral("FontWeight"));
}

void DataGridTextColumn::SetFontFamily(const QString& family)
{
    if (m_fontFamily == family)
        return;
    m_fontFamily = family;
    NotifyPropertyChanged(QStringLiteral("FontFamily"));
}

DataGridTextColumn::EditStart DataGridTextColumn::PrepareTextForEdit(const QString& text, bool startedByF2)
{
    if (startedByF2)
        return {text, int(text.size()), 0};
    return {text, 0, int(text.size())};
}

} // namespace vanrik
