#include "datagrid/DataGridBoundColumn.h"

#include "datagrid/DataGrid.h"

namespace vanrik {

void DataGridBoundColumn::SetBinding(std::optional<DataGridBinding> binding)
{
    if (!binding && !m_binding)
        return;
    if (DataGrid* grid = OwningGrid()) {
        // A pending edit is committed under the old binding, or dropped when it cannot be.
        if (!grid->EndCellEdit(DataGridEditAction::Commit, true, grid->Host() && grid->Host()->HasFocusWithin(),
                               true)
            || !grid->EndRowEdit(DataGridEditAction::Commit, true, true)) {
            if (grid->EndCellEdit(DataGridEditAction::Cancel, true, false, false))
                grid->EndRowEdit(DataGridEditAction::Cancel, true, false);
        }
    }
    m_binding = std::move(binding);
    if (m_binding) {
        if (!m_binding->Path.isEmpty())
            m_binding->Mode = DataGridBindingMode::TwoWay;
        if (!m_binding->Converter)
            m_binding->Converter = std::make_shared<DataGridValueConverter>();
        m_binding->UpdateSourceTrigger = DataGridUpdateSourceTrigger::Explicit;
        if (DataGrid* grid = OwningGrid())
            grid->OnColumnBindingChanged(*this);
    }
    RemoveEditingElement();
}

void DataGridBoundColumn::SetElementStyle(const StylePtr& style)
{
    if (m_elementStyle == style)
        return;
    m_elementStyle = style;
    if (DataGrid* grid = OwningGrid())
        grid->OnColumnElementStyleChanged(*this);
}

QString DataGridBoundColumn::GetCellText(const DataItem& item) const
{
    return m_binding ? m_binding->Value(item).toString() : QString();
}

QVariant DataGridBoundColumn::GetCellValue(const DataItem& item, const std::optional<DataGridBinding>& binding)
{
    return binding ? binding->Value(item) : QVariant();
}

void DataGridBoundColumn::UpdateBindingSource(const DataGridBindingInfo& binding, const DataItem& item)
{
    if (m_binding && binding.Element)
        m_binding->UpdateSource(item, EditingElementValue(binding.Element));
}

std::vector<DataGridBindingInfo> DataGridBoundColumn::CreateBindings(const std::shared_ptr<void>& element,
                                                                     const DataItem&)
{
    if (!element || m_bindingTarget.isEmpty() || !m_binding)
        return {};
    return {DataGridBindingInfo{element, m_bindingTarget}};
}

} // namespace vanrik
