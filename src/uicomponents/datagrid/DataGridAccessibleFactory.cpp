#include "uicomponents/datagrid/DataGridAccessibleFactory.h"

#include "uicomponents/datagrid/DataGridCellAutomationPeer.h"
#include "uicomponents/datagrid/DataGridColumnHeaderAutomationPeer.h"
#include "uicomponents/datagrid/DataGridGroupItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridRowAutomationPeer.h"
#include "uicomponents/datagrid/DataGridRowGroupHeaderAutomationPeer.h"
#include "uicomponents/datagrid/DataGridRowHeaderAutomationPeer.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <utility>

namespace vanrik {

namespace {

class DataGridAccessible;

// The table's children lie in blocks, each found by arithmetic: the column headers (while shown), the cells row
// by row, one row object per item, the row headers (while shown), then the groups of the source's view.
enum class GridChildKind : quint8 { ColumnHeader, Cell, Row, RowHeader, Group };

DataGridAccessible* tableOf(DataGridView* view);

// A child that is no widget of its own: it knows its view and finds its grid element afresh each time.
class GridChildAccessible : public QAccessibleInterface
{
public:
    GridChildAccessible(DataGridView* view, GridChildKind kind) : m_view(view), m_kind(kind) {}
    GridChildKind kind() const { return m_kind; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }

protected:
    QRect toGlobal(const QRectF& rect) const
    {
        return QRect(m_view->viewport()->mapToGlobal(rect.topLeft().toPoint()), rect.size().toSize());
    }
    const DataGridRow* displayedRow(int rowIndex) const
    {
        const DataGrid& grid = m_view->grid();
        const int slot = grid.SlotFromRowIndex(rowIndex);
        if (slot < 0 || slot >= grid.SlotCount() || !grid.IsSlotVisible(slot))
            return nullptr;
        const auto element = grid.DisplayData().GetDisplayedElement(slot);
        return element && element->IsRow() ? static_cast<const DataGridRow*>(element.get()) : nullptr;
    }

    QPointer<DataGridView> m_view;
    GridChildKind m_kind;
};

// A cell at a row index and a client column. Its text comes from the row's item, shown or not.
class CellAccessible : public GridChildAccessible, public QAccessibleTableCellInterface, public QAccessibleActionInterface
{
public:
    CellAccessible(DataGridView* view, int row, int column) : GridChildAccessible(view, GridChildKind::Cell), m_row(row),
                                                              m_column(column) {}
    int row() const { return m_row; }
    int column() const { return m_column; }

    std::optional<DataGridCellAutomationPeer> peer() const
    {
        if (!m_view || m_row < 0 || m_row >= m_view->grid().DataConnection().Count())
            return std::nullopt;
        DataGridAutomationPeer& grid = m_view->automationPeer();
        return DataGridCellAutomationPeer(grid, m_view->grid().SlotFromRowIndex(m_row), m_column + grid.SpacerOffset());
    }
    bool isValid() const override { return bool(peer()); }
    QString text(QAccessible::Text t) const override
    {
        const auto p = peer();
        if (!p)
            return {};
        if (t == QAccessible::Name || t == QAccessible::Value)
            return p->Name();
        return {};
    }
    QRect rect() const override
    {
        const auto p = peer();
        const DataGridRow* row = p ? p->Row() : nullptr;
        const DataGridColumn* column = p ? m_view->grid().Columns().at(p->GridColumn()) : nullptr;
        if (!row || !column)
            return {};
        const auto r = m_view->cellRect(*row, *column);
        return r ? toGlobal(*r) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto p = peer();
        s.focusable = true;
        s.selectable = true;
        if (!p)
            return s;
        // A row scrolled out of sight is still there, only not on screen.
        s.offscreen = !p->Row();
        s.selected = m_view->grid().SelectedItems().ContainsSlot(p->Slot());
        s.focused = m_view->hasFocus() && !m_view->grid().ColumnHeaderHasFocus()
            && m_view->grid().CurrentSlot() == p->Slot() && m_view->grid().CurrentColumnIndex() == p->GridColumn();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    // Table cell.
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override
    {
        const auto p = peer();
        return p ? p->ColumnIndex() : m_column;
    }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
    // Actions: pressing a cell makes it current and edits it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (auto p = peer(); p && name == pressAction())
            p->Invoke();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int m_row;
    int m_column;
};

// A column header at a client column; its description tells the sort direction in the interface language.
class ColumnHeaderAccessible : public GridChildAccessible, public QAccessibleActionInterface
{
public:
    ColumnHeaderAccessible(DataGridView* view, int column) : GridChildAccessible(view, GridChildKind::ColumnHeader),
                                                             m_column(column) {}
    int column() const { return m_column; }
    DataGridColumnHeader* header() const
    {
        if (!m_view)
            return nullptr;
        DataGridColumn* column = m_view->grid().Columns().at(m_column + m_view->automationPeer().SpacerOffset());
        return column ? column->HeaderCell() : nullptr;
    }
    bool isValid() const override { return header() != nullptr; }
    QString text(QAccessible::Text t) const override
    {
        DataGridColumnHeader* h = header();
        if (!h)
            return {};
        const DataGridColumnHeaderAutomationPeer peer(*h);
        switch (t) {
        case QAccessible::Name:
            return peer.Name();
        case QAccessible::Help:
            return peer.HelpText();
        case QAccessible::Description:
            return peer.SortDescription();
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        DataGridColumnHeader* h = header();
        if (!h || !h->OwningColumn())
            return {};
        return toGlobal(m_view->headerRect(*h->OwningColumn()));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        DataGridColumnHeader* h = header();
        if (!h)
            return s;
        // The headers take the keyboard focus by Tab.
        s.focusable = true;
        s.focused = m_view->hasFocus() && h->HasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        DataGridColumnHeader* h = header();
        return h && DataGridColumnHeaderAutomationPeer(*h).CanInvoke() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (DataGridColumnHeader* h = header(); h && name == pressAction() && DataGridColumnHeaderAutomationPeer(*h).CanInvoke())
            DataGridColumnHeaderAutomationPeer(*h).Invoke();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int m_column;
};

// One item's row: named like the row, selected with it, and selectable through its action.
class RowAccessible : public GridChildAccessible, public QAccessibleActionInterface
{
public:
    RowAccessible(DataGridView* view, int row) : GridChildAccessible(view, GridChildKind::Row), m_row(row) {}
    int row() const { return m_row; }
    DataItem item() const
    {
        return m_view && m_row >= 0 && m_row < m_view->grid().DataConnection().Count()
            ? m_view->grid().DataConnection().GetDataItem(m_row)
            : nullptr;
    }
    bool isValid() const override { return item() != nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const DataItem i = item();
        if (!i)
            return {};
        if (t == QAccessible::Name) {
            const QString name = DataGridRowAutomationPeer::NameOf(m_view->grid(), i);
            return name.isEmpty() ? DataGridRowAutomationPeer::ItemType() : name;
        }
        return {};
    }
    QRect rect() const override
    {
        const DataGridRow* row = m_view ? displayedRow(m_row) : nullptr;
        const std::optional<QRectF> r = row ? m_view->rowRect(*row) : std::nullopt;
        return r ? toGlobal(*r) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Row; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        DataGrid& grid = m_view->grid();
        const int slot = grid.SlotFromRowIndex(m_row);
        s.selectable = true;
        s.multiSelectable = grid.SelectionMode() == DataGridSelectionMode::Extended;
        s.selected = grid.SelectedItems().ContainsSlot(slot);
        s.active = grid.CurrentSlot() == slot;
        s.offscreen = !displayedRow(m_row);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (const DataItem i = item(); i && name == pressAction())
            m_view->automationPeer().GetOrCreateItemPeer(i).Select();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int m_row;
};

// The header at the left end of a row, while the grid shows row headers.
class RowHeaderAccessible : public GridChildAccessible
{
public:
    RowHeaderAccessible(DataGridView* view, int row) : GridChildAccessible(view, GridChildKind::RowHeader), m_row(row) {}
    int row() const { return m_row; }
    bool isValid() const override { return m_view && m_row >= 0 && m_row < m_view->grid().DataConnection().Count(); }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        if (const DataGridRow* row = displayedRow(m_row)) {
            const QString content = DataGridRowHeaderAutomationPeer(const_cast<DataGridRow*>(row)->HeaderCell()).Name();
            if (!content.isEmpty())
                return content;
        }
        // A header without content of its own names its row.
        return DataGridRowAutomationPeer::NameOf(m_view->grid(), m_view->grid().DataConnection().GetDataItem(m_row));
    }
    QRect rect() const override
    {
        const DataGridRow* row = m_view ? displayedRow(m_row) : nullptr;
        std::optional<QRectF> r = row ? m_view->rowRect(*row) : std::nullopt;
        if (!r)
            return {};
        r->setWidth(m_view->grid().ActualRowHeaderWidth());
        return toGlobal(*r);
    }
    QAccessible::Role role() const override { return QAccessible::RowHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.offscreen = isValid() && !displayedRow(m_row);
        return s;
    }

private:
    int m_row;
};

// A group of the source's view: expandable, and toggled by its action.
class GroupAccessible : public GridChildAccessible, public QAccessibleActionInterface
{
public:
    GroupAccessible(DataGridView* view, std::weak_ptr<ICollectionViewGroup> group)
        : GridChildAccessible(view, GridChildKind::Group), m_group(std::move(group)) {}
    std::shared_ptr<ICollectionViewGroup> group() const { return m_group.lock(); }
    DataGridGroupItemAutomationPeer* peer() const
    {
        const auto group = m_group.lock();
        return m_view && group ? &m_view->automationPeer().GetOrCreateGroupPeer(group) : nullptr;
    }
    bool isValid() const override { return peer() != nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const auto group = m_group.lock();
        if (!group || t != QAccessible::Name || !m_view)
            return {};
        const auto info = m_view->grid().RowGroupInfoFromCollectionViewGroup(group.get());
        const auto element = info ? m_view->grid().DisplayData().GetDisplayedElement(info->Slot) : nullptr;
        if (element && !element->IsRow())
            return DataGridRowGroupHeaderAutomationPeer(m_view->automationPeer(),
                                                        static_cast<DataGridRowGroupHeader&>(*element))
                .Name();
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (DataGridGroupItemAutomationPeer* p = peer()) {
            // The keyboard reaches a group through its header.
            const DataGrid& grid = m_view->grid();
            const auto info = grid.RowGroupInfoFromCollectionViewGroup(group().get());
            s.focusable = true;
            s.focused = info && m_view->hasFocus() && !grid.ColumnHeaderHasFocus() && grid.CurrentSlot() == info->Slot;
            s.expandable = true;
            const bool expanded = p->State() == DataGridGroupItemAutomationPeer::ExpandCollapseState::Expanded;
            s.expanded = expanded;
            s.collapsed = !expanded;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        DataGridGroupItemAutomationPeer* p = peer();
        if (!p || name != toggleAction())
            return;
        if (p->State() == DataGridGroupItemAutomationPeer::ExpandCollapseState::Expanded)
            p->Collapse();
        else
            p->Expand();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::weak_ptr<ICollectionViewGroup> m_group;
};

// The view as a table of its items.
class DataGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit DataGridAccessible(DataGridView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~DataGridAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    DataGridView* view() const { return static_cast<DataGridView*>(object()); }
    DataGridAutomationPeer& peer() const { return view()->automationPeer(); }
    int headerCount() const { return peer().ShowsColumnHeaders() ? columnCount() : 0; }
    int rowHeaderCount() const { return peer().ShowsRowHeaders() ? rowCount() : 0; }
    int cellsStart() const { return headerCount(); }
    int rowsStart() const { return cellsStart() + rowCount() * columnCount(); }
    int rowHeadersStart() const { return rowsStart() + rowCount(); }
    int groupsStart() const { return rowHeadersStart() + rowHeaderCount(); }
    std::vector<std::shared_ptr<ICollectionViewGroup>> groups() const
    {
        std::vector<std::shared_ptr<ICollectionViewGroup>> result;
        const DataGrid& grid = view()->grid();
        for (const auto& range : grid.RowGroupHeadersTable().Ranges()) {
            if (range.Value && range.Value->CollectionViewGroup)
                result.push_back(range.Value->CollectionViewGroup);
        }
        return result;
    }

    // Children are made when first asked for and kept; the key packs the kind with a row and a column (or a
    // group's address, which fits below the kind's bits).
    QAccessibleInterface* cached(GridChildKind kind, quint64 a, quint64 b,
                                 const std::function<QAccessibleInterface*()>& make) const
    {
        const quint64 key = (quint64(kind) << 60) | (a << 30) | b;
        if (const auto it = m_children.constFind(key); it != m_children.constEnd())
            return QAccessible::accessibleInterface(*it);
        QAccessibleInterface* made = make();
        m_children.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    QAccessibleInterface* columnHeaderAt(int column) const
    {
        if (column < 0 || column >= headerCount())
            return nullptr;
        return cached(GridChildKind::ColumnHeader, 0, quint64(column),
                      [&] { return new ColumnHeaderAccessible(view(), column); });
    }
    QAccessibleInterface* rowAt(int row) const
    {
        if (row < 0 || row >= rowCount())
            return nullptr;
        return cached(GridChildKind::Row, quint64(row), 0, [&] { return new RowAccessible(view(), row); });
    }
    QAccessibleInterface* rowHeaderAt(int row) const
    {
        if (row < 0 || row >= rowHeaderCount())
            return nullptr;
        return cached(GridChildKind::RowHeader, quint64(row), 0, [&] { return new RowHeaderAccessible(view(), row); });
    }

    // The accessible.
    int childCount() const override { return groupsStart() + int(groups().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < cellsStart())
            return columnHeaderAt(index);
        if (index < rowsStart()) {
            const int cell = index - cellsStart();
            return cellAt(cell / columnCount(), cell % columnCount());
        }
        if (index < rowHeadersStart())
            return rowAt(index - rowsStart());
        if (index < groupsStart())
            return rowHeaderAt(index - rowHeadersStart());
        const auto all = groups();
        const std::size_t group = std::size_t(index - groupsStart());
        return group < all.size() ? groupAt(all[group]) : nullptr;
    }
    QAccessibleInterface* groupAt(const std::shared_ptr<ICollectionViewGroup>& group) const
    {
        if (!group)
            return nullptr;
        return cached(GridChildKind::Group, 0, quint64(quintptr(group.get())),
                      [&] { return new GroupAccessible(view(), group); });
    }
    // The group whose header lies at a slot, or none.
    QAccessibleInterface* groupAtSlot(int slot) const
    {
        const auto info = view()->grid().RowGroupHeadersTable().GetValueAt(slot);
        return info ? groupAt(info->CollectionViewGroup) : nullptr;
    }
    // Arithmetic from the child's own place: a table of 15,000 rows has too many children to search.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* c = dynamic_cast<const GridChildAccessible*>(child);
        if (!c || c->parent() != this || !c->isValid())
            return -1;
        switch (c->kind()) {
        case GridChildKind::ColumnHeader: {
            const int column = static_cast<const ColumnHeaderAccessible*>(c)->column();
            return column < headerCount() ? column : -1;
        }
        case GridChildKind::Cell: {
            const auto* cell = static_cast<const CellAccessible*>(c);
            if (cell->column() >= columnCount())
                return -1;
            return cellsStart() + cell->row() * columnCount() + cell->column();
        }
        case GridChildKind::Row:
            return rowsStart() + static_cast<const RowAccessible*>(c)->row();
        case GridChildKind::RowHeader: {
            const int row = static_cast<const RowHeaderAccessible*>(c)->row();
            return row < rowHeaderCount() ? rowHeadersStart() + row : -1;
        }
        case GridChildKind::Group: {
            const auto group = static_cast<const GroupAccessible*>(c)->group();
            const auto all = groups();
            const auto it = std::find(all.begin(), all.end(), group);
            return it == all.end() ? -1 : groupsStart() + int(it - all.begin());
        }
        }
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? DataGridAutomationPeer::ClassName() : name;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* focusChild() const override
    {
        const DataGrid& grid = view()->grid();
        if (view()->hasFocus() && grid.ColumnHeaderHasFocus() && grid.FocusedColumn()) {
            if (QAccessibleInterface* header = columnHeaderAt(grid.FocusedColumn()->Index() - peer().SpacerOffset()))
                return header;
        }
        if (!view()->hasFocus() || grid.CurrentSlot() < 0 || grid.CurrentColumnIndex() < 0)
            return QAccessibleWidget::focusChild();
        if (QAccessibleInterface* group = groupAtSlot(grid.CurrentSlot()))
            return group;
        const int row = grid.RowIndexFromSlot(grid.CurrentSlot());
        QAccessibleInterface* cell = cellAt(row, grid.CurrentColumnIndex() - peer().SpacerOffset());
        return cell ? cell : QAccessibleWidget::focusChild();
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return cached(GridChildKind::Cell, quint64(row), quint64(column),
                      [&] { return new CellAccessible(view(), row, column); });
    }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows()) {
            for (int column = 0; column < columnCount(); ++column)
                cells << cellAt(row, column);
        }
        return cells;
    }
    QString columnDescription(int column) const override
    {
        DataGridColumn* c = view()->grid().Columns().at(column + peer().SpacerOffset());
        return c && c->HeaderCell() ? c->HeaderCell()->Content() : QString();
    }
    QString rowDescription(int row) const override
    {
        QAccessibleInterface* header = rowAt(row);
        return header ? header->text(QAccessible::Name) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return view()->grid().SelectedItems().Count(); }
    int columnCount() const override { return peer().ColumnCount(); }
    int rowCount() const override { return peer().RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        DataGrid& grid = view()->grid();
        for (int slot : grid.SelectedItems().SelectedSlotsTable().GetIndexes())
            rows << grid.RowIndexFromSlot(slot);
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return row >= 0 && row < rowCount()
            && view()->grid().SelectedItems().ContainsSlot(view()->grid().SlotFromRowIndex(row));
    }
    bool selectRow(int row) override
    {
        const DataItem item = view()->grid().DataConnection().GetDataItem(row);
        if (!item)
            return false;
        peer().GetOrCreateItemPeer(item).Select();
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        const DataItem item = view()->grid().DataConnection().GetDataItem(row);
        if (!item)
            return false;
        peer().GetOrCreateItemPeer(item).RemoveFromSelection();
        return true;
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable QHash<quint64, QAccessible::Id> m_children;
};

DataGridAccessible* tableOf(DataGridView* view)
{
    return view ? dynamic_cast<DataGridAccessible*>(QAccessible::queryAccessibleInterface(view)) : nullptr;
}

QAccessibleInterface* GridChildAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
}

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    const auto p = peer();
    DataGridAccessible* table = tableOf(m_view);
    QAccessibleInterface* header = p && table && p->GetColumnHeaderItems() ? table->columnHeaderAt(m_column) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const
{
    DataGridAccessible* table = tableOf(m_view);
    QAccessibleInterface* header = table ? table->rowHeaderAt(m_row) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

AccessibilityEventSink& eventSink()
{
    static AccessibilityEventSink sink;
    return sink;
}

// Set while the grid sends its own events, which pass the filter below.
bool g_sendingOwnEvent = false;

void send(QAccessibleEvent& event)
{
    if (eventSink()) {
        eventSink()(event);
        return;
    }
    const bool before = std::exchange(g_sendingOwnEvent, true);
    QAccessible::updateAccessibility(&event);
    g_sendingOwnEvent = before;
}

// Readers follow the focus; the table also names the child as its active descendant.
void focusChildOf(DataGridView& view, DataGridAccessible& grid, QAccessibleInterface* child)
{
    QAccessibleEvent focus(child, QAccessible::Focus);
    send(focus);
    QAccessibleEvent current(&view, QAccessible::ActiveDescendantChanged);
    current.setChild(grid.indexOfChild(child));
    send(current);
}

QAccessible::UpdateHandler g_previousUpdateHandler = nullptr;

// Qt raises a focus event for each widget that takes the focus, so the grid taking the focus back from an editor
// on its way to the next cell would be heard as the table; the grid says itself where the focus ended up.
void filterGridFocusEvents(QAccessibleEvent* event)
{
    if (isGridFocusEvent(*event))
        return;
    if (g_previousUpdateHandler) {
        g_previousUpdateHandler(event);
        return;
    }
    // Without a handler of its own, Qt hands the event to the platform: step aside for that one event.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

QAccessibleInterface* createDataGridAccessible(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<DataGridView*>(object))
        return new DataGridAccessible(view);
    return nullptr;
}

} // namespace

void installDataGridAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&createDataGridAccessible);
        g_previousUpdateHandler = QAccessible::installUpdateHandler(&filterGridFocusEvents);
        return true;
    }();
    Q_UNUSED(installed);
}

bool isGridFocusEvent(const QAccessibleEvent& event)
{
    if (g_sendingOwnEvent || event.type() != QAccessible::Focus)
        return false;
    // The grid or a widget inside it; a popup of an editor (a combo box's list) is a window of its own.
    for (QObject* object = event.object(); object; object = object->parent()) {
        if (qobject_cast<DataGridView*>(object))
            return true;
        if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            return false;
    }
    return false;
}

void announceFocusOf(DataGridView& view, const DataGridView::FocusTarget& target)
{
    DataGridAccessible* grid = tableOf(&view);
    if (!grid)
        return;
    using Kind = DataGridView::FocusTarget::Kind;
    switch (target.What) {
    case Kind::Header:
        if (QAccessibleInterface* header = grid->columnHeaderAt(target.Column - view.automationPeer().SpacerOffset()))
            focusChildOf(view, *grid, header);
        break;
    case Kind::Widget:
        if (target.Widget) {
            QAccessibleEvent focus(const_cast<QWidget*>(target.Widget), QAccessible::Focus);
            send(focus);
        }
        break;
    case Kind::Table: {
        QAccessibleEvent focus(&view, QAccessible::Focus);
        send(focus);
        break;
    }
    case Kind::Cell:
    case Kind::None:
        break;
    }
}

void setAccessibilityEventSink(AccessibilityEventSink sink)
{
    eventSink() = std::move(sink);
}

void announceAutomationEvent(DataGridView& view, const AutomationEventRecord& record)
{
    // The peer raises its events only while a client listens.
    DataGridAccessible* grid = tableOf(&view);
    if (!grid)
        return;
    int row = -1;
    int column = 0;
    if (record.Item) {
        row = view.grid().DataConnection().IndexOf(record.Item);
    } else if (record.Slot >= 0) {
        row = view.grid().RowIndexFromSlot(record.Slot);
        column = std::max(0, record.Column - view.automationPeer().SpacerOffset());
    }
    QAccessibleInterface* target = row >= 0 ? grid->cellAt(row, column) : nullptr;
    // Item events concern the row as a whole.
    if (record.Item && row >= 0)
        target = grid->rowAt(row);
    if (record.Header)
        target = grid->columnHeaderAt(record.Column - view.automationPeer().SpacerOffset());
    if (record.GroupHeader)
        target = grid->groupAt(record.GroupHeader->RowGroupInfo ? record.GroupHeader->RowGroupInfo->CollectionViewGroup
                                                                 : nullptr);
    switch (record.Event) {
    case AutomationEvent::ElementSelected:
        if (target) {
            QAccessibleEvent event(target, QAccessible::Selection);
            send(event);
        }
        break;
    case AutomationEvent::ElementAddedToSelection:
    case AutomationEvent::ElementRemovedFromSelection:
        if (target) {
            QAccessibleEvent event(target, record.Event == AutomationEvent::ElementAddedToSelection
                                               ? QAccessible::SelectionAdd
                                               : QAccessible::SelectionRemove);
            send(event);
        }
        break;
    case AutomationEvent::FocusChanged:
        if (target)
            focusChildOf(view, *grid, target);
        break;
    case AutomationEvent::Invoked:
        if (target) {
            QAccessibleEvent event(target, QAccessible::ActionChanged);
            send(event);
        }
        break;
    case AutomationEvent::ScrollPropertyChanged:
        // Scrolling has no event of its own on this platform; the table's contents changed.
        {
            QAccessibleEvent event(grid, QAccessible::VisibleDataChanged);
            send(event);
        }
        break;
    }
}

} // namespace vanrik
