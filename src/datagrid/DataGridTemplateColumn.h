#pragma once

#include "datagrid/DataGridColumn.h"
#include "datagrid/DataGridDataTemplate.h"

#include <QPixmap>
#include <functional>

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

    // Cells that only show a text are painted by the view from the column's cell text, cut with an ellipsis
    // like a text column's, and no widget is made for them; the editing template still makes the editor.
    bool DisplaysCellText() const { return m_displaysCellText; }
    void SetDisplaysCellText(bool value) { m_displaysCellText = value; }
    // A symbol painted before such a cell's text, square, of the given side in device-independent pixels.
    using Decoration = std::function<QPixmap(const DataItem& item, int side)>;
    const Decoration& CellDecoration() const { return m_cellDecoration; }
    void SetCellDecoration(Decoration decoration) { m_cellDecoration = std::move(decoration); }

    std::shared_ptr<void> GenerateElement(DataGridCell& cell, const DataItem& item) override;
    std::shared_ptr<void> GenerateEditingElement(DataGridCell& cell, const DataItem& item) override;
    void SetElementDataContext(const std::shared_ptr<void>& element, const DataItem& item) override;
    // A combo-box editor gets its value selected and its list opened (by the host, which knows the editor).
    QVariant PrepareCellForEdit(const std::shared_ptr<void>& editingElement,
                                const DataGridEditingTrigger& trigger) override;

private:
    TemplatePtr m_cellTemplate;
    TemplatePtr m_cellEditingTemplate;
    bool m_displaysCellText = false;
    Decoration m_cellDecoration;
};

} // namespace vanrik
