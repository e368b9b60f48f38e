#include "uicomponents/datagrid/DataGridAccessibleFactory.h"

#include "uicomponents/datagrid/DataGridCellAutomationPeer.h"
#include "uicomponents/datagrid/DataGridColumnHeaderAutomationPeer.h"
#include "uicomponents/datagrid/DataGridGroupItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace vanrik {

namespace {

class DataGridAccessible;

// A child that is no widget of its own: it knows its view and finds its grid element afresh each time.
class ChildAccessible : public QAccessibleInterface
{
public:
    explicit ChildAccessible(DataGridView* view) : m_view(view) {}
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }

protected:
    QPointer<DataGridView> m_view;
};

// A cell at a row index and a client column.
class CellAccessible : public ChildAccessible, public QAccessibleTableCellInterface, public QAccessibleActionInterface
{
public:
    CellAccessible(DataGridView* view, int row, int column) : ChildAccessible(view), m_row(row), m_column(column) {}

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
        return r ? QRect(m_view->viewport()->mapToGlobal(r->topLeft().toPoint()), r->size().toSize()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto p = peer();
        s.focusable = true;
        s.selectable = true;
        if (!p || !p->Row()) {
            s.invisible = true;
            return s;
        }
        s.selected = p->IsSelected();
        s.focused = m_view->grid().CurrentSlot() == p->Slot() && m_view->grid().CurrentColumnIndex() == p->GridColumn();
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
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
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

// A column header at a client column.
class HeaderAccessible : public ChildAccessible, public QAccessibleActionInterface
{
public:
    HeaderAccessible(DataGridView* view, int column) : ChildAccessible(view), m_column(column) {}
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
        if (t == QAccessible::Name)
            return peer.Name();
        if (t == QAccessible::Help)
            return peer.HelpText();
        return {};
    }
    QRect rect() const override
    {
        DataGridColumnHeader* h = header();
        if (!h || !h->OwningColumn())
            return {};
        const QRectF r = m_view->headerRect(*h->OwningColumn());
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft().toPoint()), r.size().toSize());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override { return {}; }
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

// A group of the source's view: expandable, and toggled by its action.
class GroupAccessible : public ChildAccessible, public QAccessibleActionInterface
{
public:
    GroupAccessible(DataGridView* view, std::weak_ptr<ICollectionViewGroup> group)
        : ChildAccessible(view), m_group(std::move(group)) {}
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
        if (element && !element->IsRow()) {
            const auto& header = static_cast<const DataGridRowGroupHeader&>(*element);
            return QStringList{header.PropertyValueText(), header.ItemCountText()}.join(QLatin1Char(' ')).trimmed();
        }
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (DataGridGroupItemAutomationPeer* p = peer()) {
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

// The view as a table: its headers, then its cells row by row, then its groups.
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
    bool showsColumnHeaders() const
    {
        return (int(view()->grid().HeadersVisibility()) & int(DataGridHeadersVisibility::Column)) != 0;
    }
    int headerCount() const { return showsColumnHeaders() ? columnCount() : 0; }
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

    QAccessibleInterface* cached(const QString& key, const std::function<QAccessibleInterface*()>& make) const
    {
        if (const auto it = m_children.constFind(key); it != m_children.constEnd())
            return QAccessible::accessibleInterface(*it);
        QAccessibleInterface* made = make();
        m_children.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // The accessible.
    int childCount() const override { return headerCount() + rowCount() * columnCount() + int(groups().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < headerCount())
            return cached(QStringLiteral("h%1").arg(index), [&] { return new HeaderAccessible(view(), index); });
        index -= headerCount();
        const int cells = rowCount() * columnCount();
        if (index < cells)
            return cellAt(index / columnCount(), index % columnCount());
        index -= cells;
        const auto all = groups();
        if (index >= int(all.size()))
            return nullptr;
        const auto group = all[std::size_t(index)];
        return cached(QStringLiteral("g%1").arg(quintptr(group.get())),
                      [&] { return new GroupAccessible(view(), group); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? QStringLiteral("DataGrid") : name;
        }
        return QAccessibleWidget::text(t);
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
        return cached(QStringLiteral("c%1/%2").arg(row).arg(column),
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
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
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
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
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
    mutable QHash<QString, QAccessible::Id> m_children;
};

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
        return true;
    }();
    Q_UNUSED(installed);
}

void announceAutomationEvent(DataGridView& view, const AutomationEventRecord& record)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
    if (!table)
        return;
    int row = -1;
    int column = 0;
    if (record.Item) {
        row = view.grid().DataConnection().IndexOf(record.Item);
    } else if (record.Slot >= 0) {
        row = view.grid().RowIndexFromSlot(record.Slot);
        column = std::max(0, record.Column - view.automationPeer().SpacerOffset());
    }
    QAccessibleInterface* target = row >= 0 ? table->cellAt(row, column) : nullptr;
    switch (record.Event) {
    case AutomationEvent::ElementSelected:
        if (target) {
            QAccessibleEvent event(target, QAccessible::Selection);
            QAccessible::updateAccessibility(&event);
        }
        break;
    case AutomationEvent::ElementAddedToSelection:
    case AutomationEvent::ElementRemovedFromSelection:
        if (target) {
            QAccessibleEvent event(target, record.Event == AutomationEvent::ElementAddedToSelection
                                               ? QAccessible::SelectionAdd
                                               : QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&event);
        }
        break;
    case AutomationEvent::FocusChanged:
        if (target) {
            QAccessibleEvent event(target, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
        break;
    case AutomationEvent::Invoked:
        if (target) {
            QAccessibleEvent event(target, QAccessible::ActionChanged);
            QAccessible::updateAccessibility(&event);
        }
        break;
    case AutomationEvent::ScrollPropertyChanged:
        // Scrolling has no event of its own on this platform; the table's contents changed.
        {
            QAccessibleEvent event(grid, QAccessible::VisibleDataChanged);
            QAccessible::updateAccessibility(&event);
        }
        break;
    }
}

} // namespace vanrik
