#pragma once

#include "datagrid/DataGridBinding.h"
#include "datagrid/DataGridColumn.h"

#include <optional>

namespace vanrik {

// A column that shows one property of each item through a binding and edits it through an editing element
// whose binding writes back only when the grid commits.
class DataGridBoundColumn : public DataGridColumn
{
public:
    const std::optional<DataGridBinding>& Binding() const { return m_binding; }
    void SetBinding(std::optional<DataGridBinding> binding);
    // The clipboard's binding: its own when set, else Binding.
    std::optional<DataGridBinding> ClipboardContentBinding() const
    {
        return m_clipboardContentBinding ? m_clipboardContentBinding : m_binding;
    }
    void SetClipboardContentBinding(std::optional<DataGridBinding> binding)
    {
        m_clipboardContentBinding = std::move(binding);
    }
    const StylePtr& ElementStyle() const { return m_elementStyle; }
    void SetElementStyle(const StylePtr& style);
    const StylePtr& EditingElementStyle() const { return m_editingElementStyle; }
    void SetEditingElementStyle(const StylePtr& style) { m_editingElementStyle = style; }
    // The editing element's property that carries the binding.
    const QString& BindingTarget() const { return m_bindingTarget; }

    QString GetCellText(const DataItem& item) const override;
    // The value the binding yields for the item; none without a binding.
    static QVariant GetCellValue(const DataItem& item, const std::optional<DataGridBinding>& binding);

    void UpdateBindingSource(const DataGridBindingInfo& binding, const DataItem& item) override;

protected:
    void SetBindingTarget(QString target) { m_bindingTarget = std::move(target); }
    // The value the editing element holds for its binding target.
    virtual QVariant EditingElementValue(const std::shared_ptr<void>& element) const = 0;
    std::vector<DataGridBindingInfo> CreateBindings(const std::shared_ptr<void>& element,
                                                    const DataItem& item) override;

private:
    std::optional<DataGridBinding> m_binding;
    std::optional<DataGridBinding> m_clipboardContentBinding;
    StylePtr m_elementStyle;
    StylePtr m_editingElementStyle;
    QString m_bindingTarget;
};

} // namespace vanrik
