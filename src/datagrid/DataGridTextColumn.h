#pragma once

#include "datagrid/DataGridBoundColumn.h"

#include <QBrush>
#include <QFont>
#include <optional>

namespace vanrik {

// Shows a bound value as text and edits it as text. The painter draws the text with the column's font and
// brush; the view makes the editor.
class DataGridTextColumn : public DataGridBoundColumn
{
public:
    QString TypeName() const override { return QStringLiteral("DataGridTextColumn"); }
    DataGridTextColumn();

    const std::optional<QBrush>& Foreground() const { return m_foreground; }
    void SetForeground(const std::optional<QBrush>& brush);
    const std::optional<double>& FontSize() const { return m_fontSize; }
    void SetFontSize(double size);
    const std::optional<QFont::Style>& FontStyle() const { return m_fontStyle; }
    void SetFontStyle(QFont::Style style);
    // The normal weight while unset.
    int FontWeight() const { return m_fontWeight.value_or(int(QFont::Normal)); }
    bool HasFontWeight() const { return m_fontWeight.has_value(); }
    void SetFontWeight(int weight);
    const QString& FontFamily() const { return m_fontFamily; }
    void SetFontFamily(const QString& family);

    // Margins of the text inside its cell.
    static constexpr double kTextMarginLeft = 12;
    static constexpr double kTextMarginRight = 12;

    // Start of an edit: the text is remembered; F2 puts the caret at the end, anything else selects all.
    struct EditStart
    {
        QString Text;
        int SelectionStart = 0;
        int SelectionLength = 0;
    };
    static EditStart PrepareTextForEdit(const QString& text, bool startedByF2);

    // The editing element is a DataGridTextBox holding the item's text.
    std::shared_ptr<void> GenerateEditingElement(DataGridCell& cell, const DataItem& item) override;
    QVariant PrepareCellForEdit(const std::shared_ptr<void>& editingElement,
                                const DataGridEditingTrigger& trigger) override;
    void CancelCellEdit(const std::shared_ptr<void>& editingElement, const QVariant& uneditedValue) override;

protected:
    QVariant EditingElementValue(const std::shared_ptr<void>& element) const override;

private:
    std::optional<QBrush> m_foreground;
    std::optional<double> m_fontSize;
    std::optional<QFont::Style> m_fontStyle;
    std::optional<int> m_fontWeight;
    QString m_fontFamily;
};

} // namespace vanrik
