#pragma once

#include "datagrid/DataGrid.h"
#include "datagrid/ICollectionViewGroup.h"
#include "utility/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vanrik {

class DataGridItemAutomationPeer;
class DataGridGroupItemAutomationPeer;
class DataGridColumnHeader;
class DataGridRowGroupHeader;
class DataGridRowHeader;

// What a screen reader or test tool is told about a grid. The peers answer questions and carry out requests
// on the grid; the events they raise are announced through the platform's accessibility by whoever listens.
enum class AutomationEvent { ElementSelected, ElementAddedToSelection, ElementRemovedFromSelection, FocusChanged,
                             Invoked, ScrollPropertyChanged };
// The kinds of element a client is told, by the platform's numbers.
enum class AutomationControlType { Text = 20, Custom = 25, Group = 26, DataGrid = 28, DataItem = 29, Header = 34,
                                   HeaderItem = 35 };
enum class RowOrColumnMajor { RowMajor = 0, ColumnMajor = 1, Indeterminate = 2 };
enum class ScrollAmount { LargeDecrement = 0, SmallDecrement = 1, NoAmount = 2, LargeIncrement = 3,
                          SmallIncrement = 4 };

// One announcement: the event, and the item, group, cell (slot and column) or column header it concerns.
struct AutomationEventRecord
{
    AutomationEventRecord(AutomationEvent event, DataItem item = nullptr, int slot = -1, int column = -1,
                          QString property = {})
        : Event(event), Item(std::move(item)), Slot(slot), Column(column), Property(std::move(property)) {}
    AutomationEvent Event;
    DataItem Item;
    int Slot;
    int Column;
    QString Property;
    const DataGridColumnHeader* Header = nullptr;
    // A group header's own event (its slot is no row of cells).
    const DataGridRowGroupHeader* GroupHeader = nullptr;
};

// The grid's own peer: the grid, table, selection and scroll patterns, the item and group peers, and the
// events the grid's changes raise.
class DataGridAutomationPeer
{
public:
    static constexpr double kNoScroll = -1;

    explicit DataGridAutomationPeer(DataGrid& grid);
    ~DataGridAutomationPeer();
    DataGrid& Grid() const { return m_grid; }

    // Whether a client listens for an event; the platform's answer unless a test switches it.
    std::function<bool(AutomationEvent)> IsListening;
    bool Listens(AutomationEvent event) const { return !IsListening || IsListening(event); }
    bool IsEnabled = true;
    Signal<const AutomationEventRecord&> EventRaised;

    static AutomationControlType ControlType() { return AutomationControlType::DataGrid; }
    static QString ClassName() { return QStringLiteral("DataGrid"); }

    // Client columns leave out the spacer column that indents grouped rows.
    int SpacerOffset() const;
    int ColumnCount() const;
    int RowCount() const;
    // Table: rows of cells; the header cells of every column, and those of the displayed rows in display
    // order. None (not an empty list) while the grid shows no such headers.
    static RowOrColumnMajor RowOrColumnMajorOrder() { return RowOrColumnMajor::RowMajor; }
    std::optional<std::vector<DataGridColumnHeader*>> GetColumnHeaders() const;
    std::optional<std::vector<DataGridRowHeader*>> GetRowHeaders() const;
    bool ShowsColumnHeaders() const;
    bool ShowsRowHeaders() const;
    // The cell at a client row and column (slot and grid column), scrolled into view when hidden; none without.
    std::optional<std::pair<int, int>> GetItem(int row, int column);
    bool CanSelectMultiple() const;
    std::vector<DataGridItemAutomationPeer*> GetSelection();

    bool HorizontallyScrollable() const;
    double HorizontalScrollPercent() const;
    double HorizontalViewSize() const;
    bool VerticallyScrollable() const;
    double VerticalScrollPercent() const;
    double VerticalViewSize() const;
    void Scroll(ScrollAmount horizontal, ScrollAmount vertical);
    void SetScrollPercent(double horizontal, double vertical);

    DataGridItemAutomationPeer& GetOrCreateItemPeer(const DataItem& item);
    DataGridGroupItemAutomationPeer& GetOrCreateGroupPeer(const std::shared_ptr<ICollectionViewGroup>& group);
    // The peers made so far, or none.
    DataGridItemAutomationPeer* FindItemPeer(const DataItem& item) const;
    DataGridGroupItemAutomationPeer* FindGroupPeer(const ICollectionViewGroup* group) const;
    // The peers a client sees below the rows: the top-level groups when grouped, else the items in order.
    std::vector<DataItem> ChildItems() const;

    void RaiseAutomationSelectionEvents(const SelectionChangedEventArgs& args);
    void RaiseAutomationCellSelectedEvent(int slot, int column);
    void RaiseAutomationFocusChangedEvent(int slot, int column);
    void RaiseAutomationScrollEvents();

private:
    void CheckEnabled() const;
    struct ScrollValues
    {
        bool horizontallyScrollable;
        double horizontalViewSize;
        double horizontalPercent;
        bool verticallyScrollable;
        double verticalViewSize;
        double verticalPercent;
    };
    ScrollValues CurrentScrollValues() const;

    DataGrid& m_grid;
    std::map<const void*, std::unique_ptr<DataGridItemAutomationPeer>> m_itemPeers;
    std::map<const void*, std::unique_ptr<DataGridGroupItemAutomationPeer>> m_groupPeers;
    ScrollValues m_lastScroll;
    std::vector<ScopedConnection> m_connections;
};

} // namespace vanrik
