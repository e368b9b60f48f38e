#include "datagrid/DataGridTemplateColumn.h"

#include "datagrid/DataGrid.h"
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

std::shared_ptr<void> DataGridTemplateColumn::GenerateElement(DataGridCell&, const DataItem& item)
{
    if (m_displaysCellText)
        return nullptr;
    const DataGridDataTemplate& display = DisplayTemplate();
    auto content = display.LoadContent();
    display.Bind(content, item);
    return content;
}

std::shared_ptr<void> DataGridTemplateColumn::GenerateEditingElement(DataGridCell&, const DataItem& item)
{
    const TemplatePtr& chosen = m_cellEditingTemplate ? m_cellEditingTemplate : m_cellTemplate;
    if (!chosen)
        throw DataGridError::MissingTemplateForType(QStringLiteral("DataGridTemplateColumn"));
    auto content = chosen->LoadContent();
    chosen->Bind(content, item);
    return content;
}

void DataGridTemplateColumn::SetElementDataContext(const std::shared_ptr<void>& element, const DataItem& item)
{
    // The editing element is the one cached for the editing row; every other element is a display one.
    const TemplatePtr& editing = m_cellEditingTemplate ? m_cellEditingTemplate : m_cellTemplate;
    if (element && element == EditingElement() && editing)
        editing->Bind(element, item);
    else if (element && (m_cellTemplate || m_cellEditingTemplate))
        DisplayTemplate().Bind(element, item);
}

QVariant DataGridTemplateColumn::PrepareCellForEdit(const std::shared_ptr<void>& editingElement,
                                                    const DataGridEditingTrigger&)
{
    DataGrid* grid = OwningGrid();
    return grid && grid->Host() && editingElement ? grid->Host()->PrepareTemplateEditor(editingElement) : QVariant();
}

} // namespace vanrik
