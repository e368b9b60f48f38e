#pragma once

#include "datagrid/DataGridElement.h"
#include "datagrid/DataGridRowGroupInfo.h"
#include "datagrid/DataGridRowHeader.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

// The element of a group-header slot: it names the grouping property and the group's value, counts the group's
// items, indents by its level, and asks its grid to expand or collapse the group (expander, double tap).
class DataGridRowGroupHeader : public DataGridElement
{
public:
    static constexpr double kDefaultSublevelIndent = 20;

    DataGridRowGroupHeader() : m_headerCell(this) {}
    bool IsRow() const override { return false; }

    // The header part at the left end, shown while the grid shows row headers; its style comes from HeaderStyle,
    // else the grid's RowHeaderStyle.
    DataGridRowHeader& HeaderCell() { return m_headerCell; }
    const std::shared_ptr<const DataGridStyle>& HeaderStyle() const { return m_headerStyle; }
    void SetHeaderStyle(std::shared_ptr<const DataGridStyle> style);
    void EnsureHeaderStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle);
    void ApplyHeaderState(bool animate);

    std::shared_ptr<DataGridRowGroupInfo> RowGroupInfo;
    int Level() const { return RowGroupInfo ? RowGroupInfo->Level : 0; }
    ICollectionViewGroup* CollectionViewGroup() const
    {
        return RowGroupInfo ? RowGroupInfo->CollectionViewGroup.get() : nullptr;
    }
    double TotalIndent = 0;
    bool IsCurrent() const;

    const QString& PropertyName() const { return m_propertyName; }
    void SetPropertyName(const QString& name);
    const QString& PropertyValue() const { return m_propertyValue; }
    void SetPropertyValue(const QString& value);
    Visibility ItemCountVisibility = Visibility::Visible;
    Visibility PropertyNameVisibility = Visibility::Visible;
    double SublevelIndent() const { return m_sublevelIndent; }
    // Refuses NaN, infinity and negative values; the grid then learns the new indent.
    void SetSublevelIndent(double value);

    // The texts of the name, value and item-count parts, as the title update left them.
    const QString& PropertyNameText() const { return m_propertyNameText; }
    const QString& PropertyValueText() const { return m_propertyValueText; }
    const QString& ItemCountText() const { return m_itemCountText; }
    void UpdateTitleElements();

    // The expander shows the group's state; the header's own change never toggles the group again.
    bool IsExpanderChecked() const { return m_expanderChecked; }
    void EnsureExpanderButtonIsChecked();
    // The user checked or unchecked the expander.
    void OnExpanderToggled(bool checked);
    void ToggleExpandCollapse(Visibility newVisibility, bool setCurrent);
    // A double tap toggles the group and makes its header current; true when it was handled.
    bool OnDoubleTapped(bool alreadyHandled);
    bool OnTapped(bool shift, bool ctrl);
    bool IsPointerOver() const { return m_isPointerOver; }
    void SetIsPointerOver(bool over);
    void SetIsPressed(bool pressed);

    // The names tried for the common, currency and expansion state groups.
    const QStringList& CommonStates() const { return m_commonStates; }
    const QStringList& CurrencyStates() const { return m_currencyStates; }
    const QStringList& ExpansionStates() const { return m_expansionStates; }
    void ApplyState(bool animate);
    void LoadVisualsForDisplay();
    // Leaves the display for reuse: the title goes with the group it belonged to.
    void Recycle();

    // One child of the header's root part, as the arrange pass sees it.
    struct Child
    {
        bool Frozen = false;
        bool Visible = true;
        double Left = 0;
        double Width = 0;
        double Height = 0;
        // Results: the shift that keeps a frozen child in place, and the visible part of the others.
        double TranslateX = 0;
        std::optional<double> ClipLeft;
        double ClipWidth = 0;
    };
    // With frozen headers off, frozen children stay in place while the others scroll beneath them. The header
    // keeps the children as they were placed last.
    void ArrangeChildren(std::vector<Child>& children) const;
    const std::vector<Child>& ArrangedChildren() const { return m_arrangedChildren; }
    // The whole header stays in place again: no child keeps its shift.
    void ClearFrozenStates();

private:
    void SetExpanderChecked(bool checked);
    bool HasItems() const;

    DataGridRowHeader m_headerCell;
    // What the last arrange placed: painting arranges a const header.
    mutable std::vector<Child> m_arrangedChildren;
    std::shared_ptr<const DataGridStyle> m_headerStyle;
    QString m_propertyName;
    QString m_propertyValue;
    QString m_propertyNameText;
    QString m_propertyValueText;
    QString m_itemCountText;
    double m_sublevelIndent = kDefaultSublevelIndent;
    bool m_expanderChecked = false;
    bool m_expanderHandlersSuspended = false;
    bool m_isPointerOver = false;
    bool m_isPressed = false;
    QStringList m_commonStates{QStringLiteral("Normal")};
    QStringList m_currencyStates{QStringLiteral("Regular")};
    QStringList m_expansionStates{QStringLiteral("Empty")};
};

} // namespace vanrik
