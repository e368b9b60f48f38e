#pragma once

#include "datagrid/DataGridTemplateColumn.h"

#include <functional>

namespace vanrik {

// A template column whose cells copy to the clipboard as the text a function gives for the row.
class ClipboardTemplateColumn : public DataGridTemplateColumn
{
public:
    using TextOf = std::function<QString(const DataItem&)>;

    explicit ClipboardTemplateColumn(TextOf clipboardText = {}) : m_clipboardText(std::move(clipboardText)) {}

    QString GetCellText(const DataItem& item) const override
    {
        return m_clipboardText && item ? m_clipboardText(item) : QString();
    }

private:
    TextOf m_clipboardText;
};

} // namespace vanrik
