#include "uicomponents/datagrid/DataGridViewFixture.h"

#include "common/LanguageScope.h"
#include "datagrid/GroupedSource.h"
#include "uicomponents/datagrid/DataGridAccessibleFactory.h"
#include "uicomponents/datagrid/DataGridCellAutomationPeer.h"
#include "uicomponents/datagrid/DataGridColumnHeaderAutomationPeer.h"
#include "uicomponents/datagrid/DataGridDetailsPresenterAutomationPeer.h"
#include "uicomponents/datagrid/DataGridGroupItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridItemAutomationPeer.h"
#include "uicomponents/datagrid/DataGridRowAutomationPeer.h"
#include "uicomponents/datagrid/DataGridRowGroupHeaderAutomationPeer.h"
#include "uicomponents/datagrid/DataGridRowHeaderAutomationPeer.h"
#include "uicomponents/datagrid/DataGridView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class DataGridAutomationTest : public DataGridViewFixture
{
protected:
    QAccessibleInterface* table() { return QAccessible::queryAccessibleInterface(&view); }
    // The grid holds the focus in the active window, and a client listens for every event.
    void focusAndListen()
    {
        view.setFocus();
        QApplication::setActiveWindow(&view);
        settle();
        ASSERT_TRUE(view.hasFocus());
        view.automationPeer().IsListening = [](AutomationEvent) { return true; };
    }
    // One text column that names the things of a grouped source.
    void addNameColumn()
    {
        auto column = std::make_shared<DataGridTextColumn>();
        column->SetHeader(QStringLiteral("Name"));
        column->SetBinding(
            DataGridBinding(QStringLiteral("name"), [](const DataItem& item) { return QVariant(nameOf(item)); }));
        view.grid().Columns().Add(column);
    }
};

// What the platform's accessibility would have sent, while a test listens like a screen reader.
struct RecordedEvent
{
    QAccessible::Event type;
    QAccessible::Role role;
    int row;
    int column;
    QString name;
};
std::vector<RecordedEvent> g_recordedEvents;

class ListeningReader
{
public:
    ListeningReader()
    {
        g_recordedEvents.clear();
        setAccessibilityEventSink([](QAccessibleEvent& event) {
            QAccessibleInterface* target = event.accessibleInterface();
            QAccessibleTableCellInterface* cell = target ? target->tableCellInterface() : nullptr;
            g_recordedEvents.push_back({event.type(), target ? target->role() : QAccessible::NoRole,
                                        cell ? cell->rowIndex() : -1, cell ? cell->columnIndex() : -1,
                                        target ? target->text(QAccessible::Name) : QString()});
        });
    }
    ~ListeningReader() { setAccessibilityEventSink({}); }
    // Every focus event, as what was focused ("cell", "header", "editor" or the role's number) and its name.
    std::vector<std::string> focused() const
    {
        std::vector<std::string> result;
        for (const RecordedEvent& e : g_recordedEvents)
            if (e.type == QAccessible::Focus)
                result.push_back(heard(e.role, e.name));
        return result;
    }
    static std::string heard(QAccessible::Role role, const QString& name)
    {
        const QString what = role == QAccessible::Cell           ? QStringLiteral("cell")
                           : role == QAccessible::ColumnHeader   ? QStringLiteral("header")
                           : role == QAccessible::EditableText   ? QStringLiteral("editor")
                           : role == QAccessible::Grouping       ? QStringLiteral("group")
                                                                 : QString::number(int(role));
        return (what + QLatin1Char(' ') + name).toStdString();
    }
    std::vector<std::pair<int, int>> focusedCells() const
    {
        std::vector<std::pair<int, int>> cells;
        for (const RecordedEvent& e : g_recordedEvents)
            if (e.type == QAccessible::Focus && e.role == QAccessible::Cell)
                cells.emplace_back(e.row, e.column);
        return cells;
    }
};

// Records that count how often the grid asks how many there are.
class CountingRecordList : public RecordList
{
public:
    using RecordList::RecordList;
    int Count() const override
    {
        ++counted;
        return RecordList::Count();
    }
    mutable int counted = 0;
};

} // namespace

TEST_F(DataGridAutomationTest, TheViewAnswersAsATableOfItsItems)
{
    fill(30, 3);
    QAccessibleInterface* grid = table();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* t = grid->tableInterface();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rowCount(), 30);
    EXPECT_EQ(t->columnCount(), 3);
    QAccessibleInterface* cell = t->cellAt(0, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), recordOf(list->GetAt(0)).Cells[1]);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(grid->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(grid->child(0)->text(QAccessible::Name), QStringLiteral("Spalte 1"));
}

TEST_F(DataGridAutomationTest, ScrollPercentsAndViewSizes)
{
    fill(100, 3);
    DataGridAutomationPeer& peer = view.automationPeer();
    // Three columns fit: nothing scrolls sideways.
    EXPECT_FALSE(peer.HorizontallyScrollable());
    EXPECT_EQ(peer.HorizontalViewSize(), 100);
    EXPECT_EQ(peer.HorizontalScrollPercent(), DataGridAutomationPeer::kNoScroll);
    EXPECT_TRUE(peer.VerticallyScrollable());
    EXPECT_EQ(messageOf([&] { peer.Scroll(ScrollAmount::SmallIncrement, ScrollAmount::NoAmount); }),
              QStringLiteral("Cannot perform the operation."));

    for (int c = 3; c < 12; ++c)
        view.grid().Columns().Add(recordColumn(c, DataGridLength(100)));
    settle();
    ASSERT_TRUE(peer.HorizontallyScrollable());
    peer.SetScrollPercent(50, DataGridAutomationPeer::kNoScroll);
    settle();
    EXPECT_DOUBLE_EQ(view.grid().HorizontalScrollBarValue(), view.grid().HorizontalScrollBarMaximum() / 2);
    EXPECT_DOUBLE_EQ(peer.HorizontalScrollPercent(), 50);
    EXPECT_EQ(view.grid().VerticalOffset(), 0);
    EXPECT_EQ(messageOf([&] { peer.SetScrollPercent(100.5, DataGridAutomationPeer::kNoScroll); }),
              QStringLiteral("Cannot perform the operation."));
    const double before = view.grid().VerticalOffset();
    peer.Scroll(ScrollAmount::NoAmount, ScrollAmount::LargeIncrement);
    settle();
    EXPECT_GT(view.grid().VerticalOffset(), before);
}

TEST_F(DataGridAutomationTest, HeaderHelpTextNamesTheSortDirection)
{
    fill(5, 2);
    QAccessibleInterface* header = table()->child(0);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->text(QAccessible::Help).isEmpty());
    view.grid().Columns().Item(0)->SetSortDirection(DataGridSortDirection::Ascending);
    EXPECT_EQ(header->text(QAccessible::Help), QStringLiteral("Ascending"));
    view.grid().Columns().Item(0)->SetSortDirection(DataGridSortDirection::Descending);
    EXPECT_EQ(header->text(QAccessible::Help), QStringLiteral("Descending"));
}

TEST_F(DataGridAutomationTest, GroupedCellsCountColumnsWithoutTheSpacer)
{
    addNameColumn();
    auto a = group("A", things("a", 2));
    auto view_ = std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{a, group("B", things("b", 1))});
    view.grid().SetItemsSource(view_);
    show();
    DataGridAutomationPeer& peer = view.automationPeer();
    EXPECT_EQ(peer.ColumnCount(), 1);
    const auto item = peer.GetItem(0, 0);
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, std::make_pair(1, 1)); // slot 1 (after the header), grid column 1 (after the spacer)
    EXPECT_FALSE(peer.GetItem(3, 0)) << "rows are bounded by the items, not the slots";
    EXPECT_EQ(DataGridCellAutomationPeer(peer, 1, 1).ColumnIndex(), 0);

    QAccessibleInterface* cell = table()->tableInterface()->cellAt(0, 0);
    ASSERT_TRUE(cell && cell->tableCellInterface());
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 0);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("a0"));

    // A group answers as expanded and collapses through its action.
    QAccessibleInterface* groupChild = table()->child(table()->childCount() - 2);
    ASSERT_TRUE(groupChild);
    EXPECT_EQ(groupChild->role(), QAccessible::Grouping);
    EXPECT_TRUE(groupChild->state().expanded);
    groupChild->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_EQ(peer.GetOrCreateGroupPeer(a).State(), DataGridGroupItemAutomationPeer::ExpandCollapseState::Collapsed);
    EXPECT_TRUE(groupChild->state().collapsed);
    peer.GetOrCreateGroupPeer(a).Expand();
    EXPECT_EQ(view.grid().VisibleSlotCount(), 5);
}

TEST_F(DataGridAutomationTest, SelectionThroughItemPeersAndItsAnnouncements)
{
    fill(10, 2);
    DataGrid& grid = view.grid();
    DataGridAutomationPeer& peer = view.automationPeer();
    peer.IsListening = [](AutomationEvent) { return true; };
    std::vector<AutomationEventRecord> events;
    ScopedConnection recording = peer.EventRaised.connect([&](const AutomationEventRecord& r) {
        if (r.Event != AutomationEvent::ScrollPropertyChanged && r.Event != AutomationEvent::FocusChanged)
            events.push_back(r);
    });
    DataGridItemAutomationPeer& first = peer.GetOrCreateItemPeer(list->GetAt(0));
    DataGridItemAutomationPeer& second = peer.GetOrCreateItemPeer(list->GetAt(1));

    second.Select();
    // The new current cell, then the item: ElementSelected on each, nothing added or removed.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Event, AutomationEvent::ElementSelected);
    EXPECT_EQ(events[0].Slot, 1);
    EXPECT_FALSE(events[0].Item);
    EXPECT_EQ(events[1].Event, AutomationEvent::ElementSelected);
    EXPECT_EQ(events[1].Item, list->GetAt(1));

    events.clear();
    first.AddToSelection();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Event, AutomationEvent::ElementAddedToSelection);
    EXPECT_EQ(events[0].Item, list->GetAt(0));
    EXPECT_EQ(peer.GetSelection().size(), 2u);

    grid.SetSelectionMode(DataGridSelectionMode::Single);
    first.Select();
    EXPECT_EQ(messageOf([&] { second.AddToSelection(); }), QStringLiteral("Cannot perform the operation."));
    EXPECT_EQ(messageOf([&] { first.AddToSelection(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(first.Name(), recordOf(list->GetAt(0)).Cells[0]);
}

TEST_F(DataGridAutomationTest, InvokingACellEditsItAndInvokingItAgainCommits)
{
    fill(5, 2);
    DataGridAutomationPeer& peer = view.automationPeer();
    peer.IsListening = [](AutomationEvent) { return true; };
    int invoked = 0;
    ScopedConnection recording = peer.EventRaised.connect([&](const AutomationEventRecord& r) {
        if (r.Event == AutomationEvent::Invoked && r.Slot == 1)
            ++invoked;
    });
    DataGridCellAutomationPeer cell(peer, 1, 0);
    EXPECT_EQ(cell.Name(), recordOf(list->GetAt(1)).Cells[0]);
    cell.Invoke();
    settle();
    EXPECT_EQ(view.grid().EditingColumnIndex(), 0);
    EXPECT_EQ(invoked, 1);
    cell.Invoke();
    settle();
    EXPECT_EQ(view.grid().EditingColumnIndex(), -1);
    EXPECT_EQ(invoked, 2);
    EXPECT_EQ(messageOf([&] { cell.RemoveFromSelection(); }), QStringLiteral("Cannot perform the operation."));
}

TEST_F(DataGridAutomationTest, EveryMoveOfTheCurrentCellFocusesTheNewCellForAReader)
{
    fill(20, 3);
    view.setFocus();
    QApplication::setActiveWindow(&view);
    settle();
    ASSERT_TRUE(view.hasFocus());
    ASSERT_TRUE(table());
    view.automationPeer().IsListening = [](AutomationEvent) { return true; };
    ListeningReader reader;
    const std::vector<std::pair<int, int>> expected{{1, 0}, {1, 1}, {2, 1}, {2, 2}};
    for (const int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(&view, Qt::Key(key));
    settle();
    EXPECT_EQ(reader.focusedCells(), expected);
    // The table names its current cell as the one in focus.
    QAccessibleInterface* focus = table()->focusChild();
    ASSERT_TRUE(focus && focus->tableCellInterface());
    EXPECT_EQ(focus->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(focus->tableCellInterface()->columnIndex(), 2);
    const auto current = std::count_if(g_recordedEvents.begin(), g_recordedEvents.end(), [](const RecordedEvent& e) {
        return e.type == QAccessible::ActiveDescendantChanged;
    });
    EXPECT_EQ(current, 4);
}

TEST_F(DataGridAutomationTest, CellsNameTheirColumnHeaderAndTheirRowHeaderWhileTheyAreShown)
{
    fill(10, 3);
    QAccessibleTableCellInterface* cell = table()->tableInterface()->cellAt(4, 1)->tableCellInterface();
    ASSERT_TRUE(cell);
    const QList<QAccessibleInterface*> columnHeaders = cell->columnHeaderCells();
    ASSERT_EQ(columnHeaders.size(), 1);
    EXPECT_EQ(columnHeaders[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), QStringLiteral("Spalte 2"));
    EXPECT_EQ(table()->indexOfChild(columnHeaders[0]), 1);
    EXPECT_TRUE(cell->rowHeaderCells().isEmpty());

    DataGridAutomationPeer& peer = view.automationPeer();
    EXPECT_EQ(DataGridAutomationPeer::RowOrColumnMajorOrder(), RowOrColumnMajor::RowMajor);
    ASSERT_TRUE(peer.GetColumnHeaders());
    EXPECT_EQ(peer.GetColumnHeaders()->size(), 3u);
    EXPECT_FALSE(peer.GetRowHeaders()) << "none, not an empty list, while row headers are hidden";
    const DataGridCellAutomationPeer cellPeer(peer, 4, 1);
    EXPECT_EQ(cellPeer.GetColumnHeaderItems(), view.grid().Columns().Item(1)->HeaderCell());
    EXPECT_EQ(cellPeer.GetRowHeaderItems(), nullptr);
    EXPECT_EQ(&cellPeer.ContainingGrid(), &peer);

    view.grid().SetHeadersVisibility(DataGridHeadersVisibility::All);
    settle();
    const QList<QAccessibleInterface*> rowHeaders = cell->rowHeaderCells();
    ASSERT_EQ(rowHeaders.size(), 1);
    EXPECT_EQ(rowHeaders[0]->role(), QAccessible::RowHeader);
    EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), recordOf(list->GetAt(4)).Cells[0]);
    ASSERT_TRUE(peer.GetRowHeaders());
    EXPECT_EQ(peer.GetRowHeaders()->front(), &view.grid().DisplayData().GetDisplayedRow(0)->HeaderCell());
    ASSERT_TRUE(cellPeer.GetRowHeaderItems());
    view.grid().SetHeadersVisibility(DataGridHeadersVisibility::Row);
    EXPECT_FALSE(peer.GetColumnHeaders());
    EXPECT_TRUE(cell->columnHeaderCells().isEmpty());
}

TEST_F(DataGridAutomationTest, ARowFarOutOfSightReadsItsTextsAndIsFoundByArithmetic)
{
    view.grid().Columns().Add(recordColumn(0, DataGridLength(100)));
    view.grid().Columns().Add(recordColumn(1, DataGridLength(100)));
    auto records = std::make_shared<CountingRecordList>(makeRecords(15000));
    list = records;
    view.grid().SetItemsSource(list);
    show();
    QAccessibleTableInterface* t = table()->tableInterface();
    ASSERT_EQ(t->rowCount(), 15000);
    ASSERT_FALSE(view.grid().DisplayData().GetDisplayedRow(14000)) << "the row is not realised";
    QAccessibleInterface* cell = t->cellAt(14000, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(QAccessible::Name), recordOf(list->GetAt(14000)).Cells[1]);
    EXPECT_TRUE(cell->state().offscreen);

    // The child index of the last cell, and the child at that index, without walking the children.
    QAccessibleInterface* last = t->cellAt(14999, 1);
    records->counted = 0;
    const int index = table()->indexOfChild(last);
    EXPECT_EQ(index, 2 + 14999 * 2 + 1);
    EXPECT_EQ(table()->child(index), last);
    EXPECT_LT(records->counted, 40) << "each lookup asks the source a few times, not once per child";
    EXPECT_EQ(table()->childCount(), 2 + 15000 * 2 + 15000);
    QAccessibleInterface* row = table()->child(2 + 15000 * 2 + 14000);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->role(), QAccessible::Row);
    EXPECT_EQ(row->text(QAccessible::Name), recordOf(list->GetAt(14000)).Cells[0]);
    EXPECT_EQ(table()->indexOfChild(row), 2 + 15000 * 2 + 14000);
}

TEST_F(DataGridAutomationTest, TheHeaderDescribesItsSortInTheInterfaceLanguage)
{
    fill(5, 2);
    QAccessibleInterface* header = table()->child(0);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->text(QAccessible::Description).isEmpty());
    const struct
    {
        QLocale::Language language;
        DataGridSortDirection direction;
        const char* text;
    } cases[] = {{QLocale::German, DataGridSortDirection::Ascending, "aufsteigend sortiert"},
                 {QLocale::German, DataGridSortDirection::Descending, "absteigend sortiert"},
                 {QLocale::English, DataGridSortDirection::Ascending, "sorted ascending"},
                 {QLocale::English, DataGridSortDirection::Descending, "sorted descending"}};
    for (const auto& c : cases) {
        InterfaceLanguage language(c.language);
        view.grid().Columns().Item(0)->SetSortDirection(c.direction);
        EXPECT_EQ(header->text(QAccessible::Description), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(DataGridAutomationTest, RowsHeadersGroupHeadersAndDetailsHaveTheirOwnPeers)
{
    fill(5, 2);
    DataGridAutomationPeer& peer = view.automationPeer();
    auto row = view.grid().DisplayData().GetDisplayedRow(2);
    ASSERT_TRUE(row);
    const DataGridRowAutomationPeer rowPeer(peer, *row);
    EXPECT_EQ(rowPeer.ControlType(), AutomationControlType::DataItem);
    EXPECT_EQ(rowPeer.ClassName(), QStringLiteral("DataGridRow"));
    EXPECT_EQ(rowPeer.Name(), recordOf(list->GetAt(2)).Cells[0]);
    EXPECT_EQ(rowPeer.GetChildren().size(), 2u);
    EXPECT_EQ(rowPeer.GetChildren()[1].Name(), recordOf(list->GetAt(2)).Cells[1]);
    // A row's events are its item's once the item has a peer.
    EXPECT_EQ(rowPeer.EventsSource(), nullptr);
    DataGridItemAutomationPeer& item = peer.GetOrCreateItemPeer(list->GetAt(2));
    EXPECT_EQ(rowPeer.EventsSource(), &item);

    row->HeaderCell().SetContent(QStringLiteral("3"));
    const DataGridRowHeaderAutomationPeer headerPeer(row->HeaderCell());
    EXPECT_EQ(headerPeer.ControlType(), AutomationControlType::HeaderItem);
    EXPECT_EQ(headerPeer.ClassName(), QStringLiteral("DataGridRowHeader"));
    EXPECT_EQ(headerPeer.Name(), QStringLiteral("3"));
    EXPECT_FALSE(headerPeer.IsContentElement());

    const DataGridDetailsPresenterAutomationPeer details(row->DetailsPresenter());
    EXPECT_EQ(details.ControlType(), AutomationControlType::Custom);
    EXPECT_EQ(details.ClassName(), QStringLiteral("DataGridDetailsPresenter"));
    EXPECT_TRUE(details.IsControlElement());
    EXPECT_FALSE(details.IsContentElement());

    EXPECT_EQ(DataGridCellAutomationPeer(peer, 2, 0).ControlType(), AutomationControlType::Text);
    EXPECT_EQ(DataGridColumnHeaderAutomationPeer::ControlType(), AutomationControlType::HeaderItem);
    EXPECT_EQ(DataGridAutomationPeer::ControlType(), AutomationControlType::DataGrid);
}

TEST_F(DataGridAutomationTest, AGroupHeadersPeerNamesItsGroupAndRaisesThroughTheGroupsPeer)
{
    addNameColumn();
    auto a = group("A", things("a", 2));
    view.grid().SetItemsSource(std::make_shared<GroupedView>(std::initializer_list<std::shared_ptr<TestGroup>>{a}));
    view.setGroupHeaderText([](const DataItem& key) { return nameOf(key); });
    show();
    auto element = view.grid().DisplayData().GetDisplayedElement(0);
    ASSERT_TRUE(element && !element->IsRow());
    DataGridAutomationPeer& peer = view.automationPeer();
    const DataGridRowGroupHeaderAutomationPeer headerPeer(peer, static_cast<DataGridRowGroupHeader&>(*element));
    EXPECT_EQ(headerPeer.ControlType(), AutomationControlType::Group);
    EXPECT_EQ(headerPeer.ClassName(), QStringLiteral("DataGridRowGroupHeader"));
    EXPECT_TRUE(headerPeer.Name().startsWith(QStringLiteral("A"))) << headerPeer.Name().toStdString();
    EXPECT_EQ(headerPeer.EventsSource(), nullptr);
    DataGridGroupItemAutomationPeer& groupPeer = peer.GetOrCreateGroupPeer(a);
    EXPECT_EQ(headerPeer.EventsSource(), &groupPeer);
}

TEST_F(DataGridAutomationTest, AHeaderClickThatSortsIsAnnouncedAsInvokingTheHeader)
{
    fill(5, 2);
    DataGridAutomationPeer& peer = view.automationPeer();
    peer.IsListening = [](AutomationEvent) { return true; };
    std::vector<AutomationEventRecord> invoked;
    ScopedConnection recording = peer.EventRaised.connect([&](const AutomationEventRecord& r) {
        if (r.Event == AutomationEvent::Invoked)
            invoked.push_back(r);
    });
    ListeningReader reader;
    view.grid().Columns().Item(0)->SetCanUserSort(false);
    for (int column : {0, 1}) {
        const QRectF rect = view.headerRect(*view.grid().Columns().Item(column));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center().toPoint());
        settle();
    }
    ASSERT_EQ(invoked.size(), 1u) << "only the header that sorts";
    EXPECT_EQ(invoked[0].Header, view.grid().Columns().Item(1)->HeaderCell());
    const auto onHeader = std::count_if(g_recordedEvents.begin(), g_recordedEvents.end(), [](const RecordedEvent& e) {
        return e.type == QAccessible::ActionChanged && e.role == QAccessible::ColumnHeader;
    });
    EXPECT_EQ(onHeader, 1);
}

TEST_F(DataGridAutomationTest, EachKeyTellsAReaderOnceWhatHasTheFocus)
{
    for (int c = 0; c < 3; ++c)
        view.grid().Columns().Add(writableRecordColumn(c, DataGridLength(100)));
    list = std::make_shared<RecordList>(makeRecords(20));
    view.grid().SetItemsSource(list);
    show();
    focusAndListen();
    const auto cell = [this](int row, int column) {
        return ListeningReader::heard(QAccessible::Cell, recordOf(list->GetAt(row)).Cells[std::size_t(column)]);
    };
    const auto header = [](const char* name) { return "header " + std::string(name); };
    const auto editor = [](const char* name) { return "editor " + std::string(name); };
    const struct
    {
        Qt::Key key;
        std::string heard;
    } steps[] = {{Qt::Key_Down, cell(1, 0)},      {Qt::Key_Tab, header("Spalte 1")},   {Qt::Key_Right, header("Spalte 2")},
                 {Qt::Key_Down, cell(1, 1)},      {Qt::Key_Tab, header("Spalte 2")},   {Qt::Key_Backtab, cell(1, 1)},
                 {Qt::Key_F2, editor("Spalte 2")}, {Qt::Key_Return, editor("Spalte 2")}, {Qt::Key_Tab, editor("Spalte 3")},
                 {Qt::Key_Escape, cell(2, 2)}};
    for (const auto& step : steps) {
        ListeningReader reader;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        EXPECT_EQ(reader.focused(), std::vector<std::string>{step.heard}) << QKeySequence(step.key).toString().toStdString();
    }
    EXPECT_EQ(view.grid().CurrentSlot(), 2) << "Return moved down a row, Tab across";
    EXPECT_EQ(view.grid().CurrentColumnIndex(), 2);
}

TEST_F(DataGridAutomationTest, QtsOwnFocusEventsInsideTheGridAreLeftToTheGrid)
{
    fill(5, 2);
    QWidget outside;
    QAccessibleEvent editor(view.textEditor(), QAccessible::Focus);
    EXPECT_TRUE(isGridFocusEvent(editor));
    QAccessibleEvent table(&view, QAccessible::Focus);
    EXPECT_TRUE(isGridFocusEvent(table));
    QAccessibleEvent other(&outside, QAccessible::Focus);
    EXPECT_FALSE(isGridFocusEvent(other));
    QAccessibleEvent notFocus(&view, QAccessible::NameChanged);
    EXPECT_FALSE(isGridFocusEvent(notFocus));
}

TEST_F(DataGridAutomationTest, ARowEditIsAnnouncedAsInvokingItsItemWhenItBeginsAndWhenItEnds)
{
    fill(5, 2);
    DataGridAutomationPeer& peer = view.automationPeer();
    peer.IsListening = [](AutomationEvent) { return true; };
    QStringList invoked;
    ScopedConnection recording = peer.EventRaised.connect([&](const AutomationEventRecord& r) {
        if (r.Event != AutomationEvent::Invoked)
            return;
        invoked << (r.Item ? QStringLiteral("row %1").arg(list->IndexOf(r.Item)) : QStringLiteral("cell %1").arg(r.Slot));
    });
    DataGridCellAutomationPeer(peer, 1, 0).Invoke();
    ASSERT_EQ(view.grid().EditingColumnIndex(), 0);
    EXPECT_EQ(invoked, (QStringList{QStringLiteral("row 1"), QStringLiteral("cell 1")}));
    ASSERT_TRUE(view.grid().CommitEdit());
    EXPECT_EQ(invoked, (QStringList{QStringLiteral("row 1"), QStringLiteral("cell 1"), QStringLiteral("cell 1"),
                                    QStringLiteral("row 1")}));
}

TEST_F(DataGridAutomationTest, AGroupScrollsItsHeaderIntoViewWhereverItIs)
{
    addNameColumn();
    auto inner = group("I", things("x", 2));
    auto outer = group("O", {inner});
    view.grid().SetItemsSource(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 40)), outer}));
    show();
    DataGridAutomationPeer& peer = view.automationPeer();
    const int outerSlot = 41;
    ASSERT_FALSE(view.grid().SlotIsDisplayed(outerSlot));
    peer.GetOrCreateGroupPeer(outer).ScrollIntoView();
    settle();
    EXPECT_TRUE(view.grid().SlotIsDisplayed(outerSlot)) << "a header below the window";

    view.grid().CollapseRowGroup(outer, false);
    view.grid().ScrollIntoView(view.grid().DataConnection().GetDataItem(0));
    settle();
    peer.GetOrCreateGroupPeer(inner).ScrollIntoView();
    settle();
    EXPECT_EQ(peer.GetOrCreateGroupPeer(outer).State(), DataGridGroupItemAutomationPeer::ExpandCollapseState::Expanded)
        << "the group around it opens";
    EXPECT_TRUE(view.grid().SlotIsDisplayed(outerSlot + 1)) << "a header inside a collapsed group";
}

TEST_F(DataGridAutomationTest, AGroupHeaderThatTakesTheFocusIsHeardAsItsGroup)
{
    addNameColumn();
    view.grid().SetItemsSource(std::make_shared<GroupedView>(
        std::initializer_list<std::shared_ptr<TestGroup>>{group("A", things("a", 2)), group("B", things("b", 2))}));
    view.setGroupHeaderText([](const DataItem& key) { return nameOf(key); });
    show();
    focusAndListen();
    // Slots: A 0, a0 1, a1 2, B 3, b0 4, b1 5.
    ASSERT_TRUE(view.grid().UpdateSelectionAndCurrency(1, 4, DataGridSelectionAction::SelectOnlyCurrent, false));
    settle();
    const auto element = view.grid().DisplayData().GetDisplayedElement(3);
    ASSERT_TRUE(element && !element->IsRow());
    const QString name = DataGridRowGroupHeaderAutomationPeer(view.automationPeer(),
                                                              static_cast<DataGridRowGroupHeader&>(*element))
                             .Name();
    ASSERT_TRUE(name.startsWith(QStringLiteral("B"))) << name.toStdString();

    ListeningReader reader;
    QTest::keyClick(&view, Qt::Key_Up);
    settle();
    ASSERT_EQ(view.grid().CurrentSlot(), 3);
    EXPECT_EQ(reader.focused(), std::vector<std::string>{ListeningReader::heard(QAccessible::Grouping, name)});
    QAccessibleInterface* focus = table()->focusChild();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->role(), QAccessible::Grouping);
    EXPECT_TRUE(focus->state().focused);
    EXPECT_EQ(focus->text(QAccessible::Name), name);
}
