#include "datagrid/DataGridRowGroupHeader.h"

#include "datagrid/DataGrid.h"
#include "datagrid/DataGridError.h"

#include <QLocale>
#include <cmath>
#include <utility>

namespace vanrik {

namespace {
// A text without its translation has no placeholder; it is shown as it is.
QString format(const QString& text, const QString& value)
{
    return text.contains(QLatin1String("%1")) ? text.arg(value) : text;
}
} // namespace

bool DataGridRowGroupHeader::IsCurrent() const
{
    const DataGrid* grid = OwningGrid();
    return grid && RowGroupInfo && RowGroupInfo->Slot == grid->CurrentSlot();
}

void DataGridRowGroupHeader::SetPropertyName(const QString& name)
{
    m_propertyName = name;
    UpdateTitleElements();
}

void DataGridRowGroupHeader::SetPropertyValue(const QString& value)
{
    m_propertyValue = value;
    UpdateTitleElements();
}

void DataGridRowGroupHeader::SetSublevelIndent(double value)
{
    const QString name = QStringLiteral("SublevelIndent");
    if (std::isnan(value))
        throw DataGridError::ValueCannotBeSetToNAN(name);
    if (std::isinf(value))
        throw DataGridError::ValueCannotBeSetToInfinity(name);
    if (value < 0)
        throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"), name, 0);
    m_sublevelIndent = value;
    if (DataGrid* grid = OwningGrid())
        grid->OnSublevelIndentUpdated(*this, value);
}

bool DataGridRowGroupHeader::HasItems() const
{
    const ICollectionViewGroup* group = CollectionViewGroup();
    return group && group->GroupItems() && group->GroupItems()->Count() > 0;
}

void DataGridRowGroupHeader::UpdateTitleElements()
{
    const bool hasValue = !m_propertyValue.isEmpty();
    QString name = m_propertyName;
    if (name.isEmpty() && OwningGrid())
        name = OwningGrid()->RowGroupHeaderPropertyNameAlternative;
    if (hasValue && !name.isEmpty())
        name = format(qtTrId("DataGridRowGroupHeader_PropertyName"), name);
    if (!name.isEmpty())
        m_propertyNameText = name;
    if (hasValue)
        m_propertyValueText = m_propertyValue;
    if (const ICollectionViewGroup* group = CollectionViewGroup()) {
        const int count = group->GroupItems() ? group->GroupItems()->Count() : 0;
        m_itemCountText = format(qtTrId(count == 1 ? "DataGridRowGroupHeader_ItemCountSingular"
                                                   : "DataGridRowGroupHeader_ItemCountPlural"),
                                 QLocale().toString(count));
    }
}

void DataGridRowGroupHeader::SetExpanderChecked(bool checked)
{
    if (m_expanderChecked == checked)
        return;
    m_expanderHandlersSuspended = true;
    struct Resume
    {
        bool& flag;
        ~Resume() { flag = false; }
    } resume{m_expanderHandlersSuspended};
    m_expanderChecked = checked;
    OnExpanderToggled(checked);
}

void DataGridRowGroupHeader::EnsureExpanderButtonIsChecked()
{
    if (HasItems())
        SetExpanderChecked(RowGroupInfo->GroupVisibility == Visibility::Visible);
}

void DataGridRowGroupHeader::OnExpanderToggled(bool checked)
{
    if (m_expanderHandlersSuspended)
        return;
    m_expanderChecked = checked;
    ToggleExpandCollapse(checked ? Visibility::Visible : Visibility::Collapsed, true);
}

void DataGridRowGroupHeader::ToggleExpandCollapse(Visibility newVisibility, bool setCurrent)
{
    if (!HasItems())
        return;
    if (DataGrid* grid = OwningGrid())
        grid->OnRowGroupHeaderToggled(*this, newVisibility, setCurrent);
    else
        RowGroupInfo->GroupVisibility = newVisibility;
    EnsureExpanderButtonIsChecked();
    ApplyState(true);
}

bool DataGridRowGroupHeader::OnDoubleTapped(bool alreadyHandled)
{
    DataGrid* grid = OwningGrid();
    if (!grid || alreadyHandled || grid->ColumnHeaderInteractionInfo().HasUserInteraction() || !RowGroupInfo)
        return alreadyHandled;
    ToggleExpandCollapse(RowGroupInfo->GroupVisibility == Visibility::Visible ? Visibility::Collapsed
                                                                               : Visibility::Visible,
                         true);
    return true;
}

bool DataGridRowGroupHeader::OnTapped(bool shift, bool ctrl)
{
    DataGrid* grid = OwningGrid();
    if (!grid || !RowGroupInfo || grid->ColumnHeaderInteractionInfo().HasUserInteraction())
        return false;
    return grid->UpdateStateOnTapped(grid->CurrentColumnIndex(), RowGroupInfo->Slot, false, shift, ctrl);
}

void DataGridRowGroupHeader::SetIsPointerOver(bool over)
{
    if (m_isPointerOver == over)
        return;
    m_isPointerOver = over;
    ApplyState(true);
}

void DataGridRowGroupHeader::SetIsPressed(bool pressed)
{
    if (m_isPressed == pressed)
        return;
    m_isPressed = pressed;
    ApplyState(true);
}

void DataGridRowGroupHeader::ApplyState(bool /*animate*/)
{
    if (m_isPressed)
        m_commonStates = {QStringLiteral("Pressed"), QStringLiteral("PointerOver"), QStringLiteral("Normal")};
    else if (m_isPointerOver)
        m_commonStates = {QStringLiteral("PointerOver"), QStringLiteral("Normal")};
    else
        m_commonStates = {QStringLiteral("Normal")};
    const DataGrid* grid = OwningGrid();
    if (IsCurrent() && grid && !grid->ColumnHeaderHasFocus()) {
        m_currencyStates = grid->HasFocusWithin()
            ? QStringList{QStringLiteral("CurrentWithFocus"), QStringLiteral("Current"), QStringLiteral("Regular")}
            : QStringList{QStringLiteral("Current"), QStringLiteral("Regular")};
    } else {
        m_currencyStates = {QStringLiteral("Regular")};
    }
    if (HasItems()) {
        m_expansionStates = {RowGroupInfo->GroupVisibility == Visibility::Visible ? QStringLiteral("Expanded")
                                                                                   : QStringLiteral("Collapsed"),
                             QStringLiteral("Empty")};
    } else {
        m_expansionStates = {QStringLiteral("Empty")};
    }
    if (DataGrid* owner = OwningGrid())
        owner->RefreshElement(*this, IDataGridHost::ElementAspect::State);
}

void DataGridRowGroupHeader::SetHeaderStyle(std::shared_ptr<const DataGridStyle> style)
{
    if (style == m_headerStyle)
        return;
    const auto previous = std::exchange(m_headerStyle, std::move(style));
    m_headerCell.EnsureStyle(previous);
}

void DataGridRowGroupHeader::EnsureHeaderStyleAndVisibility(const std::shared_ptr<const DataGridStyle>& previousStyle)
{
    m_headerCell.EnsureStyleAndVisibility(previousStyle);
}

void DataGridRowGroupHeader::ApplyHeaderState(bool animate)
{
    const DataGrid* grid = OwningGrid();
    if (grid && (int(grid->HeadersVisibility()) & int(DataGridHeadersVisibility::Row)))
        m_headerCell.ApplyOwnerState(animate);
}

void DataGridRowGroupHeader::LoadVisualsForDisplay()
{
    EnsureExpanderButtonIsChecked();
    UpdateTitleElements();
    EnsureHeaderStyleAndVisibility(nullptr);
    ApplyState(false);
    ApplyHeaderState(false);
}

void DataGridRowGroupHeader::Recycle()
{
    m_propertyName.clear();
    m_propertyValue.clear();
    m_propertyNameText.clear();
    m_propertyValueText.clear();
    m_isPointerOver = false;
    m_isPressed = false;
    m_commonStates = {QStringLiteral("Normal")};
    SetIsRecycled(true);
}

void DataGridRowGroupHeader::ArrangeChildren(std::vector<Child>& children) const
{
    const DataGrid* grid = OwningGrid();
    for (Child& child : children) {
        child.TranslateX = 0;
        child.ClipLeft.reset();
        child.ClipWidth = 0;
    }
    if (!grid || grid->AreRowGroupHeadersFrozen()) {
        m_arrangedChildren = children;
        return;
    }
    const double offset = grid->HorizontalOffset();
    double frozenRight = 0;
    for (Child& child : children) {
        if (!child.Frozen || !child.Visible)
            continue;
        child.TranslateX = std::round(offset);
        const double right = child.Left + child.Width + child.TranslateX;
        frozenRight = std::max(frozenRight, right - child.TranslateX + offset);
    }
    for (Child& child : children) {
        if (child.Frozen)
            continue;
        if (frozenRight > child.Left) {
            child.ClipLeft = std::round(frozenRight - child.Left);
            child.ClipWidth = std::max(0.0, child.Width - *child.ClipLeft);
        }
    }
    m_arrangedChildren = children;
}

void DataGridRowGroupHeader::ClearFrozenStates()
{
    for (Child& child : m_arrangedChildren)
        child.TranslateX = 0;
}

} // namespace vanrik
