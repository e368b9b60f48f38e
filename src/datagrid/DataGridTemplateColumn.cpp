#include "datagrid/DataGridTemplateColumn.h"

#include "datagrid/DataGridError.h"

namespace vanrik {

void DataGridTemplateColumn::SetCellTemplate(const TemplatePtr& cellTemplate)
{
    if (m_cellTemplate == cellTemplate)
        return;
    m_cellTemplate = cellTemplate;
    if (!m_cellEditingTemplate)
        RemoveEditingElement();
}

void DataGridTemplateColumn::SetCellEditingTemplate(const TemplatePtr& editingTemplate)
{
    if (m_cellEditingTemplate == editingTemplate)
        return;
    m_cellEditingTemplate = editingTemplate;
    RemoveEditingElement();
}

const DataGridDataTemplate& DataGridTemplateColumn::DisplayTemplate() const
{
    if (m_cellTemplate)
        return *m_cellTemplate;
    if (m_cellEditingTemplate)
        return *m_cellEditingTemplate;
    throw DataGridError::MissingTemplateForType(QStringLiteral("DataGridTemplateColumn"));
}

std::shared_ptr<void> DataGridTemplateColumn::GenerateElement(DataGridCell&, const DataItem&)
{
    return DisplayTemplate().LoadContent();
}

std::shared_ptr<void> DataGridTemplateColumn::GenerateEditingElement(DataGridCell&, const DataItem&)
{
    const TemplatePtr& chosen = m_cellEditingTemplate ? m_cellEditingTemplate : m_cellTemplate;
    if (!chosen)
        throw DataGridError::MissingTemplateForType(QStringLiteral("DataGridTemplateColumn"));
    return chosen->LoadContent();
}

} // namespace vanrik
