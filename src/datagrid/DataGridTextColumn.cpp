#include "datagrid/DataGridTextColumn.h"

#include "datagrid/DataGridTextBox.h"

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

std::shared_ptr<void> DataGridTextColumn::GenerateEditingElement(DataGridCell&, const DataItem& item)
{
    auto box = std::make_shared<DataGridTextBox>();
    box->SetText(GetCellText(item));
    return box;
}

QVariant DataGridTextColumn::PrepareCellForEdit(const std::shared_ptr<void>& editingElement,
                                                const DataGridEditingTrigger& trigger)
{
    auto* box = static_cast<DataGridTextBox*>(editingElement.get());
    if (!box)
        return QString();
    const EditStart start = PrepareTextForEdit(box->Text(), trigger.IsF2());
    box->Select(start.SelectionStart, start.SelectionLength);
    return start.Text;
}

void DataGridTextColumn::CancelCellEdit(const std::shared_ptr<void>& editingElement, const QVariant& uneditedValue)
{
    if (auto* box = static_cast<DataGridTextBox*>(editingElement.get()))
        box->SetText(uneditedValue.typeId() == QMetaType::QString ? uneditedValue.toString() : QString());
}

QVariant DataGridTextColumn::EditingElementValue(const std::shared_ptr<void>& element) const
{
    return element ? QVariant(static_cast<const DataGridTextBox*>(element.get())->Text()) : QVariant();
}

DataGridTextColumn::EditStart DataGridTextColumn::PrepareTextForEdit(const QString& text, bool startedByF2)
{
    if (startedByF2)
        return {text, int(text.size()), 0};
    return {text, 0, int(text.size())};
}

} // namespace vanrik
