// Row groups: their header slots, collapsing and expanding, and the grid's answer to items added
// to or removed from a group.

#include "datagrid/DataGridInternal.h"

#include "datagrid/DataGridError.h"
#include "datagrid/DoubleUtil.h"

#include <cmath>

namespace vanrik {

// ---------------------------------------------------------------------------------------------------------------
// Row groups

void DataGrid::HookupVectorChangedListenerToGroup(IObservableVector* groupItems)
{
    if (!groupItems || m_groupListeners.count(groupItems))
        return;
    m_groupListeners.emplace(groupItems,
                             groupItems->VectorChanged().connect([this, groupItems](const IObservableVector::VectorChange& c) {
                                 CollectionViewGroupItems_VectorChanged(*groupItems, c);
                             }));
}

void DataGrid::UnhookVectorChangedListenerFromGroup(IObservableVector* groupItems)
{
    m_groupListeners.erase(groupItems);
}

DataItem DataGrid::GroupItem(const std::shared_ptr<ICollectionViewGroup>& group)
{
    return group ? DataItem(group, static_cast<void*>(group.get())) : nullptr;
}

void DataGrid::PopulateRowGroupHeadersTable()
{
    ICollectionView* view = m_dataConnection.CollectionView();
    IObservableVector* groups = view ? view->CollectionGroups() : nullptr;
    if (!groups)
        return;
    m_topLevelGroup = groups;
    HookupVectorChangedListenerToGroup(groups);
    int slot = 0;
    const int count = groups->Count();
    for (int i = 0; i < count; ++i)
        slot += CountAndPopulateGroupHeaders(groups->GetAt(i), *groups, slot, 0);
}

int DataGrid::CountAndPopulateGroupHeaders(const DataItem& entry, const IEnumerable& owner, int rootSlot, int level)
{
    const std::shared_ptr<ICollectionViewGroup> group = owner.AsGroup(entry);
    if (!group)
        return 1;
    int count = 1;
    if (IObservableVector* items = group->GroupItems()) {
        // Empty groups are followed too, so that their first item is seen.
        HookupVectorChangedListenerToGroup(items);
        const int n = items->Count();
        if (n > 0 && items->AsGroup(items->GetAt(0))) {
            for (int i = 0; i < n; ++i)
                count += CountAndPopulateGroupHeaders(items->GetAt(i), *items, rootSlot + count, level + 1);
        } else {
            // The items of a leaf group are counted, not visited.
            count = 1 + n;
        }
    }
    m_rowGroupHeadersTable.AddValue(rootSlot, std::make_shared<DataGridRowGroupInfo>(
                                                  group, Visibility::Visible, level, rootSlot, rootSlot + count - 1));
    return count;
}

void DataGrid::ClearRowGroupHeadersTable()
{
    m_groupListeners.clear();
    m_topLevelGroup = nullptr;
    m_rowGroupHeadersTable.Clear();
    m_collapsedSlotsTable.Clear();
    m_rowGroupHeightsByLevel.clear();
    m_rowGroupSublevelIndents.clear();
}

DataGrid::StylePtr DataGrid::RowGroupHeaderStyleForLevel(int level) const
{
    if (m_rowGroupHeaderStyles.empty())
        return nullptr;
    return m_rowGroupHeaderStyles[std::size_t(std::clamp(level, 0, int(m_rowGroupHeaderStyles.size()) - 1))];
}

void DataGrid::RefreshRowGroupHeaders()
{
    ICollectionView* view = m_dataConnection.CollectionView();
    if (!view || !view->CollectionGroups())
        return;
    // One height and one indent per level that occurs, down to the deepest.
    int deepest = 0;
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (range.Value)
            deepest = std::max(deepest, range.Value->Level);
    }
    const int levelCount = deepest + 1;
    if (int(m_rowGroupHeightsByLevel.size()) != levelCount)
        m_rowGroupHeightsByLevel.assign(std::size_t(levelCount), m_rowGroupHeaderHeightEstimate);
    if (int(m_rowGroupSublevelIndents.size()) != levelCount) {
        m_rowGroupSublevelIndents.assign(std::size_t(levelCount), 0);
        double total = 0;
        for (int level = 0; level < levelCount; ++level) {
            double indent = DataGridRowGroupHeader::kDefaultSublevelIndent;
            if (const StylePtr style = RowGroupHeaderStyleForLevel(level)) {
                bool ok = false;
                const double styled = style->Setters().value(QStringLiteral("SublevelIndent")).toDouble(&ok);
                if (ok && std::isfinite(styled) && styled >= 0)
                    indent = styled;
            }
            total += indent;
            m_rowGroupSublevelIndents[std::size_t(level)] = total;
        }
    }
    EnsureRowGroupSpacerColumnWidth(levelCount);
}

void DataGrid::EnsureRowGroupSpacerColumn()
{
    if (!m_columns.EnsureRowGrouping(!m_rowGroupHeadersTable.IsEmpty()))
        return;
    if (m_columns.RowGroupSpacerColumn().IsRepresented() && m_currentColumnIndex == 0) {
        if (DataGridColumn* first = m_columns.FirstVisibleNonFillerColumn())
            SetCurrentCellCore(first->Index(), m_currentSlot, true, true);
    }
    ProcessFrozenColumnCount();
}

void DataGrid::EnsureRowGroupSpacerColumnWidth(int levelCount)
{
    double width = 0;
    if (levelCount > 0 && !m_rowGroupSublevelIndents.empty())
        width = m_rowGroupSublevelIndents[std::size_t(std::min(levelCount, int(m_rowGroupSublevelIndents.size())) - 1)];
    m_columns.RowGroupSpacerColumn().SetWidth(DataGridLength(width));
}

void DataGrid::OnSublevelIndentUpdated(DataGridRowGroupHeader& header, double newIndent)
{
    const int level = header.Level();
    if (level < 0 || level >= int(m_rowGroupSublevelIndents.size()))
        return;
    double oldIndent = m_rowGroupSublevelIndents[std::size_t(level)];
    if (level > 0)
        oldIndent -= m_rowGroupSublevelIndents[std::size_t(level - 1)];
    const double change = newIndent - oldIndent;
    for (std::size_t i = std::size_t(level); i < m_rowGroupSublevelIndents.size(); ++i)
        m_rowGroupSublevelIndents[i] += change;
    EnsureRowGroupSpacerColumnWidth(int(m_rowGroupSublevelIndents.size()));
}

std::shared_ptr<DataGridRowGroupInfo> DataGrid::RowGroupInfoFromCollectionViewGroup(
    const ICollectionViewGroup* group) const
{
    if (!group)
        return nullptr;
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (range.Value && range.Value->CollectionViewGroup.get() == group)
            return range.Value;
    }
    return nullptr;
}

std::shared_ptr<DataGridRowGroupInfo> DataGrid::GetParentGroupInfo(const IObservableVector* groupItems) const
{
    if (!groupItems)
        return nullptr;
    const ICollectionView* view = m_dataConnection.CollectionView();
    if (view && view->CollectionGroups() == groupItems)
        return std::make_shared<DataGridRowGroupInfo>(nullptr, Visibility::Visible, -1, -1, -1);
    for (const auto& range : m_rowGroupHeadersTable.Ranges()) {
        if (range.Value && range.Value->CollectionViewGroup
            && range.Value->CollectionViewGroup->GroupItems() == groupItems)
            return range.Value;
    }
    return nullptr;
}

int DataGrid::GetRowGroupHeaderCount(int startSlot, int endSlot, std::optional<Visibility> visibility,
                                     double& headersHeight) const
{
    headersHeight = 0;
    if (m_rowGroupHeightsByLevel.empty())
        return 0;
    int count = 0;
    for (int slot = m_rowGroupHeadersTable.GetNextIndex(startSlot - 1); slot != -1 && slot <= endSlot;
         slot = m_rowGroupHeadersTable.GetNextIndex(slot)) {
        const bool collapsed = m_collapsedSlotsTable.Contains(slot);
        if (visibility && (*visibility == Visibility::Visible) == collapsed)
            continue;
        ++count;
        const int level = std::max(0, m_rowGroupHeadersTable.GetValueAt(slot)->Level);
        headersHeight += level < int(m_rowGroupHeightsByLevel.size()) ? m_rowGroupHeightsByLevel[std::size_t(level)]
                                                                       : m_rowGroupHeaderHeightEstimate;
    }
    return count;
}

void DataGrid::CollapseRowGroup(const std::shared_ptr<ICollectionViewGroup>& group, bool collapseAllSubgroups)
{
    if (WaitForLostFocus(Deferred(Kind::CollapseGroup,
                                  [this, group, collapseAllSubgroups] { CollapseRowGroup(group, collapseAllSubgroups); })))
        return;
    if (!group || !CommitEdit())
        return;
    EnsureRowGroupVisibility(RowGroupInfoFromCollectionViewGroup(group.get()), Visibility::Collapsed, true);
    if (collapseAllSubgroups) {
        if (IObservableVector* items = group->GroupItems()) {
            for (int i = 0; i < items->Count(); ++i) {
                if (auto sub = items->AsGroup(items->GetAt(i)))
                    CollapseRowGroup(sub, true);
            }
        }
    }
}

void DataGrid::ExpandRowGroup(const std::shared_ptr<ICollectionViewGroup>& group, bool expandAllSubgroups)
{
    // Queued behind the editing element, and also expanded at once: the queued call then finds it open.
    WaitForLostFocus(Deferred(Kind::ExpandGroup,
                              [this, group, expandAllSubgroups] { ExpandRowGroup(group, expandAllSubgroups); }));
    if (!group || !CommitEdit())
        return;
    EnsureRowGroupVisibility(RowGroupInfoFromCollectionViewGroup(group.get()), Visibility::Visible, true);
    if (expandAllSubgroups) {
        if (IObservableVector* items = group->GroupItems()) {
            for (int i = 0; i < items->Count(); ++i) {
                if (auto sub = items->AsGroup(items->GetAt(i)))
                    ExpandRowGroup(sub, true);
            }
        }
    }
}

bool DataGrid::ToggleRowGroup()
{
    if (m_columnHeaderHasFocus || FirstVisibleSlot() == -1)
        return false;
    bool found = false;
    const auto info = m_rowGroupHeadersTable.GetValueAt(m_currentSlot, &found);
    if (!found || !info)
        return false;
    const auto current = RowGroupInfoFromCollectionViewGroup(info->CollectionViewGroup.get());
    if (!current)
        return false;
    if (current->GroupVisibility == Visibility::Collapsed)
        ExpandRowGroup(current->CollectionViewGroup, false);
    else
        CollapseRowGroup(current->CollectionViewGroup, false);
    return true;
}

void DataGrid::OnRowGroupHeaderToggled(DataGridRowGroupHeader& header, Visibility newVisibility, bool setCurrent)
{
    if (!header.RowGroupInfo)
        return;
    const std::shared_ptr<DataGridRowGroupHeader> keep =
        std::static_pointer_cast<DataGridRowGroupHeader>(m_rowsPresenter.Find(&header));
    if (WaitForLostFocus(Deferred(Kind::GroupHeaderToggled, [this, keep, newVisibility, setCurrent] {
            if (keep)
                OnRowGroupHeaderToggled(*keep, newVisibility, setCurrent);
        })))
        return;
    if (!CommitEdit())
        return;
    const int slot = header.RowGroupInfo->Slot;
    if (setCurrent && m_currentSlot != slot)
        UpdateSelectionAndCurrency(m_currentColumnIndex, slot, DataGridSelectionAction::SelectOnlyCurrent, false);
    UpdateRowGroupVisibility(*header.RowGroupInfo, newVisibility, true);
    ComputeScrollBarsLayout();
    InvalidateRowsMeasure();
}

void DataGrid::EnsureRowGroupVisibility(const std::shared_ptr<DataGridRowGroupInfo>& info, Visibility visibility,
                                        bool setCurrent)
{
    if (!info || info->GroupVisibility == visibility)
        return;
    const int slot = info->Slot;
    if (SlotIsDisplayed(slot) && IsSlotVisible(slot)) {
        if (auto element = m_displayData.GetDisplayedElement(slot); element && !element->IsRow()) {
            static_cast<DataGridRowGroupHeader&>(*element).ToggleExpandCollapse(visibility, setCurrent);
            return;
        }
    }
    if (m_collapsedSlotsTable.Contains(slot)) {
        // An ancestor is collapsed: the group opens or closes with it later.
        info->GroupVisibility = visibility;
        return;
    }
    if (slot < m_displayData.FirstScrollingSlot) {
        const double change = UpdateRowGroupVisibility(*info, visibility, false);
        SetVerticalOffset(std::max(DoubleUtil::kEpsilon, m_verticalOffset + change));
        m_displayData.FullyRecycleElements();
    } else {
        UpdateRowGroupVisibility(*info, visibility, false);
    }
    UpdateVerticalScrollBar();
}


double DataGrid::UpdateRowGroupVisibility(DataGridRowGroupInfo& info, Visibility newVisibility, bool isHeaderDisplayed)
{
    int slotsChanged = 0;
    double change = 0;
    int start = info.Slot + 1;
    info.GroupVisibility = newVisibility;
    if (newVisibility == Visibility::Collapsed) {
        int end = m_slotCount - 1;
        for (int h = m_rowGroupHeadersTable.GetNextIndex(info.Slot); h != -1; h = m_rowGroupHeadersTable.GetNextIndex(h)) {
            if (m_rowGroupHeadersTable.GetValueAt(h)->Level <= info.Level) {
                end = h - 1;
                break;
            }
        }
        const int oldLast = m_displayData.LastScrollingSlot;
        const bool partialOnTop = !isHeaderDisplayed && m_displayData.FirstScrollingSlot != -1
            && end >= m_displayData.FirstScrollingSlot;
        const bool displayed = isHeaderDisplayed || partialOnTop;
        if (displayed && m_displayData.FirstScrollingSlot != -1) {
            int first = std::max(start, m_displayData.FirstScrollingSlot);
            const int last = std::min(m_displayData.LastScrollingSlot, end);
            const int count = last >= first ? last - first + 1 - m_collapsedSlotsTable.GetIndexCount(first, last) : 0;
            if (m_focusedRow && m_focusedRow->Slot() >= start && m_focusedRow->Slot() <= end)
                m_focusedRow.reset();
            for (int i = 0; i < count; ++i) {
                if (!IsSlotVisible(first))
                    first = GetNextVisibleSlot(first);
                auto element = m_displayData.GetDisplayedElement(first);
                const double height = element ? (element->DesiredHeight() > 0 ? element->DesiredHeight()
                                                                              : MeasureElement(*element))
                                              : 0;
                RemoveDisplayedElement(element, first, false, partialOnTop);
                if (partialOnTop) {
                    first = m_displayData.FirstScrollingSlot;
                    change += height;
                }
            }
            if (partialOnTop)
                change -= m_firstElementHiddenHeight;
        }
        double below = 0;
        const int firstScrolling = m_displayData.FirstScrollingSlot;
        if (firstScrolling < start || firstScrolling > end) {
            change += CollapseSlotsInTable(start, end, slotsChanged, oldLast, below);
        } else {
            // The top of the window was hidden: the window goes on with the visible slots after the group.
            int n = 0;
            for (int s = GetNextVisibleSlot(start - 1); s < firstScrolling; s = GetNextVisibleSlot(s))
                ++n;
            int next = GetNextVisibleSlot(firstScrolling);
            for (int i = 1; i < n && next < m_slotCount; ++i)
                next = GetNextVisibleSlot(next);
            change += CollapseSlotsInTable(start, end, slotsChanged, oldLast, below);
            if (displayed) {
                if (next < m_slotCount)
                    UpdateDisplayedRows(GetNextVisibleSlot(end), CellsHeight());
                else
                    UpdateDisplayedRowsFromBottom(info.Slot);
            }
        }
        if (m_displayData.LastScrollingSlot >= start && m_displayData.LastScrollingSlot <= end)
            m_displayData.LastScrollingSlot = GetPreviousVisibleSlot(m_displayData.LastScrollingSlot);
        if (isHeaderDisplayed && m_verticalOffset > 0) {
            // Rows from below move up into the room; at the bottom the offset shrinks instead.
            double room = m_availableDisplayHeight + below;
            const int lastVisible = LastVisibleSlot();
            int s = GetNextVisibleSlot(oldLast);
            while (room > change && s < lastVisible) {
                room -= GetSlotElementHeight(s);
                s = GetNextVisibleSlot(s);
            }
            if (room > change) {
                const double offset = m_verticalOffset + change - room;
                if (offset > 0) {
                    SetVerticalOffset(offset);
                } else {
                    ResetDisplayedRows();
                    m_firstElementHiddenHeight = 0;
                    SetVerticalOffset(0);
                    UpdateDisplayedRows(FirstVisibleSlot(), CellsHeight());
                }
            }
        }
    } else {
        for (int h = m_rowGroupHeadersTable.GetNextIndex(info.Slot); h != -1; h = m_rowGroupHeadersTable.GetNextIndex(h)) {
            const auto sub = m_rowGroupHeadersTable.GetValueAt(h);
            if (sub->Level <= info.Level)
                break;
            if (h < start)
                continue;
            if (sub->GroupVisibility == Visibility::Collapsed) {
                // A collapsed subgroup shows its header and keeps its content hidden.
                ExpandSlots(start, h, isHeaderDisplayed, slotsChanged, change);
                start = sub->LastSubItemSlot + 1;
            }
        }
        if (info.LastSubItemSlot >= start)
            ExpandSlots(start, info.LastSubItemSlot, isHeaderDisplayed, slotsChanged, change);
        if (isHeaderDisplayed)
            UpdateDisplayedRows(m_displayData.FirstScrollingSlot, CellsHeight());
    }
    m_visibleSlotCount += slotsChanged;
    return change;
}

double DataGrid::CollapseSlotsInTable(int startSlot, int endSlot, int& slotsChanged, int lastDisplayedSlot,
                                      double& heightChangeBelowLastDisplayedSlot)
{
    double total = 0;
    int first = startSlot;
    while (first <= endSlot) {
        first = m_collapsedSlotsTable.GetNextGap(first - 1);
        if (first > endSlot)
            break;
        const int nextCollapsed = m_collapsedSlotsTable.GetNextIndex(first);
        const int last = nextCollapsed == -1 ? endSlot : std::min(endSlot, nextCollapsed - 1);
        const double height = GetHeightEstimate(first, last);
        total -= height;
        slotsChanged -= last - first + 1;
        if (last > lastDisplayedSlot) {
            heightChangeBelowLastDisplayedSlot -= first > lastDisplayedSlot
                ? height
                : GetHeightEstimate(lastDisplayedSlot + 1, last);
        }
        first = last + 1;
    }
    if (endSlot >= startSlot)
        m_collapsedSlotsTable.AddValues(startSlot, endSlot - startSlot + 1, Visibility::Collapsed);
    return total;
}

void DataGrid::ExpandSlots(int startSlot, int endSlot, bool isDisplayed, int& slotsChanged, double& heightChange)
{
    double local = 0;
    double above = 0;
    if (isDisplayed && m_displayData.FirstScrollingSlot != -1) {
        for (int s = m_displayData.FirstScrollingSlot; s < startSlot && s <= m_displayData.LastScrollingSlot;
             s = GetNextVisibleSlot(s))
            above += GetExactSlotElementHeight(s);
        // Room is made below the group for its slots.
        for (int i = 0; i < endSlot - startSlot + 1 && m_displayData.LastScrollingSlot > endSlot; ++i) {
            const int last = m_displayData.LastScrollingSlot;
            RemoveDisplayedElement(m_displayData.GetDisplayedElement(last), last, false, true);
        }
    }
    int first = startSlot;
    while (first <= endSlot) {
        first = m_collapsedSlotsTable.GetNextIndex(first - 1);
        if (first == -1 || first > endSlot)
            break;
        const int gap = m_collapsedSlotsTable.GetNextGap(first);
        const int last = std::min(endSlot, gap - 1);
        if (!isDisplayed) {
            double headersHeight = 0;
            const int headers = GetRowGroupHeaderCount(first, last, Visibility::Collapsed, headersHeight);
            local += headersHeight + GetDetailsCountInclusive(first, last) * m_rowDetailsHeightEstimate
                + (last - first + 1 - headers) * m_rowHeightEstimate;
        }
        slotsChanged += last - first + 1;
        first = last + 1;
    }
    if (endSlot >= startSlot)
        m_collapsedSlotsTable.RemoveValues(startSlot, endSlot - startSlot + 1);
    if (isDisplayed) {
        const double available = CellsHeight() - above;
        int lastExpanded = -1;
        for (int slot = startSlot; slot <= endSlot && local < available; ++slot) {
            auto element = InsertDisplayedElement(slot, false);
            local += element ? element->DesiredHeight() : 0;
            if (slot > m_displayData.LastScrollingSlot)
                m_displayData.LastScrollingSlot = slot;
            lastExpanded = slot;
        }
        if (lastExpanded != -1 && lastExpanded < endSlot && m_displayData.LastScrollingSlot > endSlot) {
            m_collapsedSlotsTable.AddValues(lastExpanded + 1, endSlot - lastExpanded, Visibility::Collapsed);
            RemoveNonDisplayedRows(m_displayData.FirstScrollingSlot, lastExpanded);
            m_collapsedSlotsTable.RemoveValues(lastExpanded + 1, endSlot - lastExpanded);
        }
    }
    heightChange += local;
}

void DataGrid::ExpandRowGroupParentChain(int level, int slot)
{
    if (level < 0)
        return;
    int header = m_rowGroupHeadersTable.Contains(slot) ? slot : m_rowGroupHeadersTable.GetPreviousIndex(slot);
    while (header != -1 && m_rowGroupHeadersTable.GetValueAt(header)->Level != level)
        header = m_rowGroupHeadersTable.GetPreviousIndex(header);
    if (header == -1)
        return;
    const auto info = m_rowGroupHeadersTable.GetValueAt(header);
    if (m_collapsedSlotsTable.Contains(header))
        ExpandRowGroupParentChain(level - 1, header - 1);
    if (info->GroupVisibility == Visibility::Collapsed)
        EnsureRowGroupVisibility(info, Visibility::Visible, false);
}

void DataGrid::CollectionViewGroupItems_VectorChanged(IObservableVector& groupItems,
                                                      const IObservableVector::VectorChange& change)
{
    if (m_loadingOrUnloadingRow)
        throw DataGridError::CannotChangeItemsWhenLoadingRows();
    switch (change.kind) {
    case IObservableVector::ChangeKind::ItemInserted:
        OnCollectionViewGroupItemInserted(groupItems, groupItems.GetAt(change.index), change.index);
        break;
    case IObservableVector::ChangeKind::ItemRemoved:
        OnCollectionViewGroupItemRemoved(groupItems, change.removedItem, change.index);
        break;
    case IObservableVector::ChangeKind::Reset:
    case IObservableVector::ChangeKind::ItemChanged:
        break;
    }
}

void DataGrid::OnCollectionViewGroupItemInserted(IObservableVector& groupItems, const DataItem& newEntry, int index)
{
    const auto parent = GetParentGroupInfo(&groupItems);
    if (!parent)
        return;
    const std::shared_ptr<ICollectionViewGroup> group = groupItems.AsGroup(newEntry);
    int slot = parent->Slot + 1 + index;
    if (group) {
        // A new header goes before its next sibling, or after the last slot of its parent.
        const auto nextSibling = index + 1 < groupItems.Count()
            ? RowGroupInfoFromCollectionViewGroup(groupItems.AsGroup(groupItems.GetAt(index + 1)).get())
            : nullptr;
        if (nextSibling)
            slot = nextSibling->Slot;
        else if (parent->Level == -1)
            slot = m_slotCount;
        else
            slot = parent->LastSubItemSlot + 1;
    }
    const bool isCollapsed = parent->GroupVisibility == Visibility::Collapsed
        || (parent->Slot >= 0 && m_collapsedSlotsTable.Contains(parent->Slot));
    std::shared_ptr<DataGridRowGroupInfo> info;
    if (group)
        info = std::make_shared<DataGridRowGroupInfo>(group, Visibility::Visible, parent->Level + 1, slot, slot);
    InsertElementAt(slot, group ? -1 : m_dataConnection.IndexOf(newEntry), newEntry, isCollapsed, info);
    CorrectLastSubItemSlotsAfterInsertion(*parent);
    if (parent->Level >= 0 && parent->LastSubItemSlot - parent->Slot == 1)
        EnsureAnscestorsExpanderButtonChecked(*parent);
    RefreshGroupHeaderTitle(*parent);
    if (group) {
        if (int(m_rowGroupHeightsByLevel.size()) <= info->Level) {
            m_rowGroupHeightsByLevel.resize(std::size_t(info->Level + 1), m_rowGroupHeaderHeightEstimate);
        }
        if (IObservableVector* items = group->GroupItems()) {
            HookupVectorChangedListenerToGroup(items);
            // A group that arrives with content brings its slots along, entry by entry; the source holds all of
            // them already, so rows are realised only once every slot is in place.
            {
                DisplayFillDeferral deferral(*this);
                for (int i = 0; i < items->Count(); ++i)
                    OnCollectionViewGroupItemInserted(*items, items->GetAt(i), i);
            }
            ComputeScrollBarsLayout();
        }
        RefreshRowGroupHeaders();
        EnsureRowGroupSpacerColumn();
    }
}

void DataGrid::CorrectLastSubItemSlotsAfterInsertion(DataGridRowGroupInfo& info)
{
    ++info.LastSubItemSlot;
    int level = info.Level;
    for (int h = m_rowGroupHeadersTable.GetPreviousIndex(info.Slot); h != -1 && level > 0;
         h = m_rowGroupHeadersTable.GetPreviousIndex(h)) {
        const auto ancestor = m_rowGroupHeadersTable.GetValueAt(h);
        if (ancestor->Level < level) {
            ++ancestor->LastSubItemSlot;
            level = ancestor->Level;
        }
    }
}

void DataGrid::EnsureAnscestorsExpanderButtonChecked(const DataGridRowGroupInfo& info)
{
    int slot = info.Slot;
    int level = info.Level;
    while (slot != -1 && IsSlotVisible(slot)) {
        auto element = m_displayData.GetDisplayedElement(slot);
        if (element && !element->IsRow())
            static_cast<DataGridRowGroupHeader&>(*element).EnsureExpanderButtonIsChecked();
        if (level <= 0)
            break;
        slot = m_rowGroupHeadersTable.GetPreviousIndex(slot);
        if (slot != -1)
            level = m_rowGroupHeadersTable.GetValueAt(slot)->Level;
    }
}

void DataGrid::RefreshGroupHeaderTitle(const DataGridRowGroupInfo& info)
{
    // The item count in the title follows the group's items.
    if (info.Slot < 0 || !IsSlotVisible(info.Slot))
        return;
    if (auto element = m_displayData.GetDisplayedElement(info.Slot); element && !element->IsRow()) {
        auto& header = static_cast<DataGridRowGroupHeader&>(*element);
        header.UpdateTitleElements();
        header.ApplyState(false);
    }
}

void DataGrid::UnhookGroupListeners(const ICollectionViewGroup& group)
{
    IObservableVector* items = group.GroupItems();
    if (!items)
        return;
    UnhookVectorChangedListenerFromGroup(items);
    for (int i = 0; i < items->Count(); ++i) {
        if (auto sub = items->AsGroup(items->GetAt(i)))
            UnhookGroupListeners(*sub);
    }
}

namespace {
// The data items of a group and its subgroups in slot order.
void collectLeafItems(const ICollectionViewGroup& group, std::vector<DataItem>& items)
{
    const IObservableVector* entries = group.GroupItems();
    if (!entries)
        return;
    for (int i = 0; i < entries->Count(); ++i) {
        const DataItem entry = entries->GetAt(i);
        if (auto sub = entries->AsGroup(entry))
            collectLeafItems(*sub, items);
        else
            items.push_back(entry);
    }
}
} // namespace

void DataGrid::OnCollectionViewGroupItemRemoved(IObservableVector& groupItems, const DataItem& removedEntry, int index)
{
    // The entry has left its vector already: a group is recognised by the header the grid keeps for it.
    std::shared_ptr<ICollectionViewGroup> group = groupItems.AsGroup(removedEntry);
    if (!group) {
        if (const auto known = RowGroupInfoFromItem(removedEntry))
            group = known->CollectionViewGroup;
    }
    if (!group) {
        const auto parent = GetParentGroupInfo(&groupItems);
        if (!parent)
            return;
        int slot = parent->Slot + 1 + index;
        if (parent->Level == -1 && !m_rowGroupHeadersTable.IsEmpty())
            slot = m_slotCount - 1;
        RemoveElementAt(slot, removedEntry, true);
        RefreshGroupHeaderTitle(*parent);
        return;
    }
    UnhookGroupListeners(*group);
    const auto info = RowGroupInfoFromCollectionViewGroup(group.get());
    if (!info)
        return;
    // Every slot of the group goes, subgroups included, and then its header, each the ordinary way. The source
    // has dropped all of them at once: no row is realised until the slots agree with it again.
    {
        DisplayFillDeferral deferral(*this);
        std::vector<DataItem> items;
        collectLeafItems(*group, items);
        std::size_t next = 0;
        while (info->LastSubItemSlot > info->Slot) {
            const int slot = info->Slot + 1;
            if (m_rowGroupHeadersTable.Contains(slot))
                RemoveElementAt(slot, nullptr, false);
            else
                RemoveElementAt(slot, next < items.size() ? items[next++] : nullptr, true);
        }
        RemoveElementAt(info->Slot, nullptr, false);
    }
    ComputeScrollBarsLayout();
    if (m_rowGroupHeadersTable.IsEmpty())
        EnsureRowGroupSpacerColumn();
}

void DataGrid::SetRowGroupHeaderStyles(std::vector<StylePtr> styles)
{
    m_rowGroupHeaderStyles = std::move(styles);
    RowGroupHeaderStyles_CollectionChanged();
}

void DataGrid::RowGroupHeaderStyles_CollectionChanged()
{
    const StylePtr oldLast = m_previousRowGroupHeaderStyles.empty() ? nullptr : m_previousRowGroupHeaderStyles.back();
    while (m_previousRowGroupHeaderStyles.size() < m_rowGroupHeaderStyles.size())
        m_previousRowGroupHeaderStyles.push_back(oldLast);
    const StylePtr newLast = m_rowGroupHeaderStyles.empty() ? nullptr : m_rowGroupHeaderStyles.back();
    for (const auto& child : m_rowsPresenter.Children()) {
        if (child->IsRow())
            continue;
        const int level = static_cast<DataGridRowGroupHeader&>(*child).Level();
        const StylePtr oldStyle = level < int(m_previousRowGroupHeaderStyles.size())
            ? m_previousRowGroupHeaderStyles[std::size_t(level)]
            : oldLast;
        const StylePtr newStyle = level < int(m_rowGroupHeaderStyles.size()) ? m_rowGroupHeaderStyles[std::size_t(level)]
                                                                             : newLast;
        if (!child->Style() || child->Style() == oldStyle) {
            // A style for another kind of element is not applied.
            if (!newStyle || newStyle->TargetType().isEmpty() || newStyle->TargetType() == QLatin1String("DataGridRowGroupHeader"))
                child->SetStyle(newStyle && !newStyle->TargetType().isEmpty() ? newStyle : nullptr);
            RefreshElement(*child, IDataGridHost::ElementAspect::HeaderStyle);
        }
    }
    m_previousRowGroupHeaderStyles = m_rowGroupHeaderStyles;
}

std::shared_ptr<DataGridRowGroupHeader> DataGrid::GetUsedGroupHeader(int slot,
                                                                    const std::shared_ptr<DataGridRowGroupInfo>& info)
{
    std::shared_ptr<DataGridRowGroupHeader> header;
    if (!m_displayData.RecycledGroupHeaders.empty()) {
        header = m_displayData.RecycledGroupHeaders.back();
        m_displayData.RecycledGroupHeaders.pop_back();
    } else if (!m_displayData.FullyRecycledGroupHeaders.empty()) {
        header = m_displayData.FullyRecycledGroupHeaders.back();
        m_displayData.FullyRecycledGroupHeaders.pop_back();
        header->SetElementVisibility(Visibility::Visible);
    } else {
        header = std::make_shared<DataGridRowGroupHeader>();
    }
    header->RowGroupInfo = info;
    header->SetSlot(slot);
    header->SetOwningGrid(this);
    return header;
}

} // namespace vanrik
