#pragma once

#include "datagrid/DataGridColumn.h"
#include "datagrid/DataGridDataTemplate.h"

namespace vanrik {

// A column whose cells come from a template: the view asks the template for a widget per displayed cell and
// recycles it with the row.
class DataGridTemplateColumn : public DataGridColumn
{
public:
    QString TypeName() const override { return QStringLiteral("DataGridTemplateColumn"); }
    using TemplatePtr = std::shared_ptr<const DataGridDataTemplate>;

    const TemplatePtr& CellTemplate() const { return m_cellTemplate; }
    void SetCellTemplate(const TemplatePtr& cellTemplate);
    const TemplatePtr& CellEditingTemplate() const { return m_cellEditingTemplate; }
    void SetCellEditingTemplate(const TemplatePtr& editingTemplate);

    // The template a displayed cell is made from: the cell template, else the editing one. Fails without either.
    const DataGridDataTemplate& DisplayTemplate() const;

    std::shared_ptr<void> GenerateElement(DataGridCell& cell, const DataItem& item) override;
    std::shared_ptr<void> GenerateEditingElement(DataGridCell& cell, const DataItem& item) override;
    void SetElementDataContext(const std::shared_ptr<void>& element, const DataItem& item) override;
    // A combo-box editor gets its value selected and its list opened (by the host, which knows the editor).
    QVariant PrepareCellForEdit(const std::shared_ptr<void>& editingElement,
                                const DataGridEditingTrigger& trigger) override;

private:
    TemplatePtr m_cellTemplate;
    TemplatePtr m_cellEditingTemplate;
};

} // namespace vanrik
