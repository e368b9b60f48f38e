#include "uicomponents/datagrid/DataGridAutomationPeer.h"

#include "datagrid/DataGridError.h"
#include "datagrid/DoubleUtil.h"
#include "uicomponents/datagrid/DataGridGroupItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridItemAutomationPeer.h"

#include <QAccessible>
#include <cmath>

namespace vanrik {

DataGridAutomationPeer::DataGridAutomationPeer(DataGrid& grid)
    : IsListening([](AutomationEvent) { return QAccessible::isActive(); }), m_grid(grid),
      m_lastScroll(CurrentScrollValues())
{
    m_connections.push_back(grid.SelectionChanged.connect(
        [this](const SelectionChangedEventArgs& args) { RaiseAutomationSelectionEvents(args); }));
    m_connections.push_back(grid.CurrentCellChanged.connect(
        [this] { RaiseAutomationCellSelectedEvent(m_grid.CurrentSlot(), m_grid.CurrentColumnIndex()); }));
    // Editing a cell and ending a row's edit are announced as invoking the cell and the row's item.
    const auto cellInvoked = [this](DataGridColumn* column, DataGridRow* row) {
        if (row && Listens(AutomationEvent::Invoked))
            EventRaised.emit({AutomationEvent::Invoked, nullptr, row->Slot(), column ? column->Index() : 0});
    };
    m_connections.push_back(grid.PreparingCellForEdit.connect(
        [cellInvoked](const DataGridPreparingCellForEditEventArgs& e) { cellInvoked(e.Column, e.Row); }));
    m_connections.push_back(grid.CellEditEnded.connect(
        [cellInvoked](const DataGridCellEditEndedEventArgs& e) { cellInvoked(e.Column, e.Row); }));
    // A header click that sorts is announced as invoking the header.
    m_connections.push_back(grid.Sorting.connect([this](const DataGridColumnEventArgs& e) {
        if (!e.Column || !e.Column->HasHeaderCell() || !Listens(AutomationEvent::Invoked))
            return;
        AutomationEventRecord record(AutomationEvent::Invoked, nullptr, -1, e.Column->Index());
        record.Header = e.Column->HeaderCell();
        EventRaised.emit(record);
    }));
    // A row's edit beginning and ending are announced as invoking the row's item.
    const auto rowInvoked = [this](DataGridRow& row) {
        if (row.DataContext() && Listens(AutomationEvent::Invoked))
            EventRaised.emit({AutomationEvent::Invoked, GetOrCreateItemPeer(row.DataContext()).Item()});
    };
    m_connections.push_back(grid.RowEditBegun.connect(rowInvoked));
    m_connections.push_back(
        grid.RowEditEnded.connect([rowInvoked](DataGridRow& row, DataGridEditAction) { rowInvoked(row); }));
}

DataGridAutomationPeer::~DataGridAutomationPeer() = default;

void DataGridAutomationPeer::CheckEnabled() const
{
    if (!IsEnabled)
        throw InvalidOperationError(QStringLiteral("The element is not enabled."));
}

int DataGridAutomationPeer::SpacerOffset() const
{
    return m_grid.Columns().RowGroupSpacerColumn().IsRepresented() ? 1 : 0;
}

int DataGridAutomationPeer::ColumnCount() const
{
    // The spacer column is none of the user's columns.
    return m_grid.Columns().Count();
}

int DataGridAutomationPeer::RowCount() const
{
    return m_grid.DataConnection().Count();
}

bool DataGridAutomationPeer::ShowsColumnHeaders() const
{
    return (int(m_grid.HeadersVisibility()) & int(DataGridHeadersVisibility::Column)) != 0;
}

bool DataGridAutomationPeer::ShowsRowHeaders() const
{
    return (int(m_grid.HeadersVisibility()) & int(DataGridHeadersVisibility::Row)) != 0;
}

std::optional<std::vector<DataGridColumnHeader*>> DataGridAutomationPeer::GetColumnHeaders() const
{
    if (!ShowsColumnHeaders())
        return std::nullopt;
    std::vector<DataGridColumnHeader*> headers;
    const DataGridColumnCollection& columns = m_grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        if (DataGridColumn* column = columns.Item(i); column->HasHeaderCell())
            headers.push_back(column->HeaderCell());
    }
    if (headers.empty())
        return std::nullopt;
    return headers;
}

std::optional<std::vector<DataGridRowHeader*>> DataGridAutomationPeer::GetRowHeaders() const
{
    if (!ShowsRowHeaders())
        return std::nullopt;
    std::vector<DataGridRowHeader*> headers;
    for (const auto& element : m_grid.DisplayData().GetScrollingElements()) {
        if (element->IsRow())
            headers.push_back(&static_cast<DataGridRow&>(*element).HeaderCell());
    }
    if (headers.empty())
        return std::nullopt;
    return headers;
}

std::optional<std::pair<int, int>> DataGridAutomationPeer::GetItem(int row, int column)
{
    // Rows are bounded by the items, not the slots: header slots are no rows a client can ask for.
    if (!m_grid.DataConnection().DataSource() || row < 0 || row >= RowCount() || column < 0
        || column >= ColumnCount())
        return std::nullopt;
    const int slot = m_grid.SlotFromRowIndex(row);
    const int gridColumn = column + SpacerOffset();
    DataGridColumn* target = m_grid.Columns().at(gridColumn);
    if (!m_grid.IsSlotVisible(slot) || !m_grid.DisplayData().GetDisplayedElement(slot))
        m_grid.ScrollIntoView(m_grid.DataConnection().GetDataItem(row), target);
    else
        m_grid.ScrollIntoView(nullptr, target);
    const auto element = m_grid.DisplayData().GetDisplayedElement(slot);
    if (!element || !element->IsRow())
        return std::nullopt;
    return std::make_pair(slot, gridColumn);
}

bool DataGridAutomationPeer::CanSelectMultiple() const
{
    return m_grid.SelectionMode() == DataGridSelectionMode::Extended;
}

std::vector<DataGridItemAutomationPeer*> DataGridAutomationPeer::GetSelection()
{
    std::vector<DataGridItemAutomationPeer*> peers;
    for (const DataItem& item : m_grid.SelectedItems().SelectedItemsCache())
        peers.push_back(&GetOrCreateItemPeer(item));
    return peers;
}

namespace {
// A bar's position in percent, and the share of the extent the view shows.
double percentOf(bool scrollable, double value, double maximum)
{
    return scrollable ? value * 100 / maximum : DataGridAutomationPeer::kNoScroll;
}

double viewSizeOf(bool scrollable, double maximum, double viewport)
{
    if (!scrollable || std::abs(maximum) < 10 * DoubleUtil::kEpsilon)
        return 100;
    return viewport * 100 / (maximum + viewport);
}
} // namespace

bool DataGridAutomationPeer::HorizontallyScrollable() const
{
    return m_grid.HorizontalScrollBarShown() && m_grid.HorizontalScrollBarMaximum() > 0;
}

double DataGridAutomationPeer::HorizontalScrollPercent() const
{
    return percentOf(HorizontallyScrollable(), m_grid.HorizontalScrollBarValue(), m_grid.HorizontalScrollBarMaximum());
}

double DataGridAutomationPeer::HorizontalViewSize() const
{
    return viewSizeOf(HorizontallyScrollable(), m_grid.HorizontalScrollBarMaximum(), m_grid.HorizontalScrollBarViewport());
}

bool DataGridAutomationPeer::VerticallyScrollable() const
{
    return m_grid.VerticalScrollBarShown() && m_grid.VerticalScrollBarMaximum() > 0;
}

double DataGridAutomationPeer::VerticalScrollPercent() const
{
    return percentOf(VerticallyScrollable(), m_grid.VerticalScrollBarValue(), m_grid.VerticalScrollBarMaximum());
}

double DataGridAutomationPeer::VerticalViewSize() const
{
    return viewSizeOf(VerticallyScrollable(), m_grid.VerticalScrollBarMaximum(), m_grid.VerticalScrollBarViewport());
}

void DataGridAutomationPeer::Scroll(ScrollAmount horizontal, ScrollAmount vertical)
{
    CheckEnabled();
    if ((horizontal != ScrollAmount::NoAmount && !HorizontallyScrollable())
        || (vertical != ScrollAmount::NoAmount && !VerticallyScrollable()))
        throw DataGridError::OperationCannotBePerformed();
    using Type = DataGrid::ScrollEventType;
    const auto scroll = [](ScrollAmount amount, double value, double largeChange, const std::function<void(Type, double)>& process) {
        switch (amount) {
        case ScrollAmount::LargeDecrement:
            process(Type::LargeDecrement, value - largeChange);
            break;
        case ScrollAmount::SmallDecrement:
            process(Type::SmallDecrement, value);
            break;
        case ScrollAmount::NoAmount:
            break;
        case ScrollAmount::LargeIncrement:
            process(Type::LargeIncrement, value + largeChange);
            break;
        case ScrollAmount::SmallIncrement:
            process(Type::SmallIncrement, value);
            break;
        default:
            throw DataGridError::OperationCannotBePerformed();
        }
    };
    scroll(horizontal, m_grid.HorizontalScrollBarValue(), m_grid.HorizontalScrollBarViewport(),
           [this](Type type, double value) { m_grid.ProcessHorizontalScroll(type, value); });
    scroll(vertical, m_grid.VerticalScrollBarValue(), m_grid.VerticalScrollBarViewport(),
           [this](Type type, double value) { m_grid.ProcessVerticalScroll(type, value); });
}

void DataGridAutomationPeer::SetScrollPercent(double horizontal, double vertical)
{
    CheckEnabled();
    const auto valid = [](double percent, bool scrollable) {
        return percent == kNoScroll || (scrollable && percent >= 0 && percent <= 100);
    };
    if (!valid(horizontal, HorizontallyScrollable()) || !valid(vertical, VerticallyScrollable()))
        throw DataGridError::OperationCannotBePerformed();
    if (horizontal != kNoScroll)
        m_grid.ProcessHorizontalScroll(DataGrid::ScrollEventType::ThumbPosition,
                                       horizontal / 100 * m_grid.HorizontalScrollBarMaximum());
    if (vertical != kNoScroll)
        m_grid.ProcessVerticalScroll(DataGrid::ScrollEventType::ThumbPosition,
                                     vertical / 100 * m_grid.VerticalScrollBarMaximum());
}

DataGridItemAutomationPeer& DataGridAutomationPeer::GetOrCreateItemPeer(const DataItem& item)
{
    if (!item)
        throw ArgumentNullError(QStringLiteral("item"));
    auto& peer = m_itemPeers[item.get()];
    if (!peer)
        peer = std::make_unique<DataGridItemAutomationPeer>(item, this);
    return *peer;
}

DataGridGroupItemAutomationPeer& DataGridAutomationPeer::GetOrCreateGroupPeer(
    const std::shared_ptr<ICollectionViewGroup>& group)
{
    if (!group)
        throw ArgumentNullError(QStringLiteral("group"));
    auto& peer = m_groupPeers[group.get()];
    if (!peer)
        peer = std::make_unique<DataGridGroupItemAutomationPeer>(group, this);
    return *peer;
}

DataGridItemAutomationPeer* DataGridAutomationPeer::FindItemPeer(const DataItem& item) const
{
    const auto it = m_itemPeers.find(item.get());
    return it == m_itemPeers.end() ? nullptr : it->second.get();
}

DataGridGroupItemAutomationPeer* DataGridAutomationPeer::FindGroupPeer(const ICollectionViewGroup* group) const
{
    const auto it = m_groupPeers.find(group);
    return it == m_groupPeers.end() ? nullptr : it->second.get();
}

std::vector<DataItem> DataGridAutomationPeer::ChildItems() const
{
    std::vector<DataItem> items;
    const DataGridDataConnection& connection = m_grid.DataConnection();
    if (const ICollectionView* view = connection.CollectionView(); view && view->CollectionGroups()
        && connection.IsGrouping()) {
        const IObservableVector* groups = view->CollectionGroups();
        for (int i = 0; i < groups->Count(); ++i)
            items.push_back(groups->GetAt(i));
        return items;
    }
    for (int i = 0; i < connection.Count(); ++i) {
        // An item listed twice has one peer.
        const DataItem item = connection.GetDataItem(i);
        if (std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    }
    return items;
}

void DataGridAutomationPeer::RaiseAutomationSelectionEvents(const SelectionChangedEventArgs& args)
{
    const DataItem selected = m_grid.SelectedItem();
    if (Listens(AutomationEvent::ElementSelected) && m_grid.SelectedItems().Count() == 1 && selected
        && m_itemPeers.count(selected.get())) {
        EventRaised.emit({AutomationEvent::ElementSelected, selected});
        return;
    }
    if (Listens(AutomationEvent::ElementAddedToSelection)) {
        for (const DataItem& item : args.AddedItems) {
            if (item && m_itemPeers.count(item.get()))
                EventRaised.emit({AutomationEvent::ElementAddedToSelection, item});
        }
    }
    if (Listens(AutomationEvent::ElementRemovedFromSelection)) {
        for (const DataItem& item : args.RemovedItems) {
            if (item && m_itemPeers.count(item.get()))
                EventRaised.emit({AutomationEvent::ElementRemovedFromSelection, item});
        }
    }
}

void DataGridAutomationPeer::RaiseAutomationCellSelectedEvent(int slot, int column)
{
    if (!Listens(AutomationEvent::ElementSelected) || slot < 0 || slot >= m_grid.SlotCount() || column < 0
        || !m_grid.IsSlotVisible(slot))
        return;
    const auto element = m_grid.DisplayData().GetDisplayedElement(slot);
    if (element && element->IsRow())
        EventRaised.emit({AutomationEvent::ElementSelected, nullptr, slot, column});
}

void DataGridAutomationPeer::RaiseAutomationFocusChangedEvent(int slot, int column)
{
    if (!Listens(AutomationEvent::FocusChanged) || slot < 0 || slot >= m_grid.SlotCount() || column < 0
        || column >= m_grid.Columns().InternalCount() || !m_grid.IsSlotVisible(slot))
        return;
    AutomationEventRecord record(AutomationEvent::FocusChanged, nullptr, slot, column);
    // A group header has no cells: it takes the focus itself.
    if (m_grid.RowGroupHeadersTable().Contains(slot)) {
        const auto element = m_grid.DisplayData().GetDisplayedElement(slot);
        if (!element || element->IsRow())
            return;
        record.GroupHeader = static_cast<const DataGridRowGroupHeader*>(element.get());
    }
    EventRaised.emit(record);
}

DataGridAutomationPeer::ScrollValues DataGridAutomationPeer::CurrentScrollValues() const
{
    return {HorizontallyScrollable(), HorizontalViewSize(), HorizontalScrollPercent(),
            VerticallyScrollable(),   VerticalViewSize(),   VerticalScrollPercent()};
}

void DataGridAutomationPeer::RaiseAutomationScrollEvents()
{
    const ScrollValues now = CurrentScrollValues();
    const auto changed = [](double before, double after) {
        return std::isnan(before) || std::isnan(after) || before != after;
    };
    const auto announce = [this](const char* property) {
        EventRaised.emit({AutomationEvent::ScrollPropertyChanged, nullptr, -1, -1, QString::fromLatin1(property)});
    };
    if (now.horizontallyScrollable != m_lastScroll.horizontallyScrollable)
        announce("HorizontallyScrollable");
    if (changed(m_lastScroll.horizontalViewSize, now.horizontalViewSize))
        announce("HorizontalViewSize");
    if (changed(m_lastScroll.horizontalPercent, now.horizontalPercent))
        announce("HorizontalScrollPercent");
    if (now.verticallyScrollable != m_lastScroll.verticallyScrollable)
        announce("VerticallyScrollable");
    if (changed(m_lastScroll.verticalViewSize, now.verticalViewSize))
        announce("VerticalViewSize");
    if (changed(m_lastScroll.verticalPercent, now.verticalPercent))
        announce("VerticalScrollPercent");
    m_lastScroll = now;
}

} // namespace vanrik
