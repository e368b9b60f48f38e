#include "datagrid/DataGrid.h"
#include "datagrid/DataGridTextBox.h"
#include "datagrid/DataGridTextColumn.h"
#include "datagrid/ObservableCollectionSource.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

using namespace vanrik;

namespace {

// An item that records the brackets of its row edits.
struct Part : IEditableObject
{
    explicit Part(QString n, QString t = {}) : name(std::move(n)), type(std::move(t)) {}
    QString name;
    QString type;
    QStringList calls;
    void BeginEdit() override { calls << QStringLiteral("begin"); }
    void EndEdit() override { calls << QStringLiteral("end"); }
    void CancelEdit() override { calls << QStringLiteral("cancel"); }
};

// The same without the brackets.
struct PlainPart
{
    QString name;
};

Part& partOf(const DataItem& item)
{
    return *static_cast<Part*>(item.get());
}

// Rows of 20 pixels; the focus is a pointer the test moves, the clipboard a string.
class EditHost : public IDataGridHost
{
public:
    const void* focus = nullptr;
    QString clipboard;
    int gridFocused = 0;
    DataGrid* grid = nullptr;
    // Asking for the grid's focus makes the editor lose it, as a window would.
    bool deliverLostFocus = true;

    double MeasureElementHeight(DataGridElement&) override { return 20; }
    void ScheduleLayout() override {}
    bool HasFocusWithin() const override { return focus != nullptr; }
    const void* FocusedElement() const override { return focus; }
    void FocusGrid() override
    {
        ++gridFocused;
        const void* old = focus;
        focus = this;
        if (grid && old != this) {
            grid->DataGrid_GotFocus(this, nullptr);
            if (deliverLostFocus)
                grid->EditingElement_LostFocus();
        }
    }
    bool FocusEditingCell(DataGridCell& cell) override
    {
        focus = cell.Content().get();
        if (grid)
            grid->DataGrid_GotFocus(focus, nullptr);
        return true;
    }
    void SetClipboardText(const QString& text) override { clipboard = text; }
};

std::shared_ptr<DataGridTextColumn> textColumn(const QString& header, QString Part::*field)
{
    auto column = std::make_shared<DataGridTextColumn>();
    column->SetHeader(header);
    column->SetBinding(DataGridBinding(
        header, [field](const DataItem& item) { return QVariant(partOf(item).*field); },
        [field](const DataItem& item, const QVariant& value) { partOf(item).*field = value.toString(); }));
    return column;
}

// Records the selection action each move asks for.
class RecordingGrid : public DataGrid
{
public:
    using DataGrid::DataGrid;
    std::vector<DataGridSelectionAction> actions;
    bool UpdateSelectionAndCurrency(int columnIndex, int slot, DataGridSelectionAction action,
                                    bool scrollIntoView) override
    {
        actions.push_back(action);
        return DataGrid::UpdateSelectionAndCurrency(columnIndex, slot, action, scrollIntoView);
    }
};

class DataGridEditingTest : public ::testing::Test
{
protected:
    EditHost host;
    RecordingGrid grid{&host};
    std::shared_ptr<ObservableCollection<std::shared_ptr<Part>>> parts =
        std::make_shared<ObservableCollection<std::shared_ptr<Part>>>();
    std::shared_ptr<DataGridTextColumn> name = textColumn(QStringLiteral("Name"), &Part::name);
    std::shared_ptr<DataGridTextColumn> type = textColumn(QStringLiteral("Type"), &Part::type);
    QStringList events;
    std::vector<ScopedConnection> connections;

    void SetUp() override
    {
        host.grid = &grid;
        grid.Columns().Add(name);
        grid.Columns().Add(type);
        grid.SetAvailableSize(QSizeF(600, 210));
        for (int i = 0; i < 30; ++i)
            parts->Add(std::make_shared<Part>(QStringLiteral("P%1").arg(i), QStringLiteral("T%1").arg(i)));
        grid.SetItemsSource(std::make_shared<ObservableCollectionSource<Part>>(parts));
        grid.layoutNow();
        connections.push_back(grid.BeginningEdit.connect([this](DataGridBeginningEditEventArgs&) { events << "BeginningEdit"; }));
        connections.push_back(grid.PreparingCellForEdit.connect(
            [this](const DataGridPreparingCellForEditEventArgs&) { events << "PreparingCellForEdit"; }));
        connections.push_back(grid.CellEditEnding.connect([this](DataGridCellEditEndingEventArgs&) { events << "CellEditEnding"; }));
        connections.push_back(grid.CellEditEnded.connect(
            [this](const DataGridCellEditEndedEventArgs&) { events << "CellEditEnded"; }));
        connections.push_back(grid.RowEditEnding.connect([this](DataGridRowEditEndingEventArgs&) { events << "RowEditEnding"; }));
        connections.push_back(
            grid.RowEditEnded.connect([this](DataGridRow&, DataGridEditAction) { events << "RowEditEnded"; }));
    }

    void select(int column, int slot)
    {
        ASSERT_TRUE(grid.UpdateSelectionAndCurrency(column, slot, DataGridSelectionAction::SelectOnlyCurrent, false));
        grid.actions.clear();
    }

    DataGridTextBox& editor()
    {
        return *static_cast<DataGridTextBox*>(grid.EditingCell()->Content().get());
    }

    bool key(int qtKey, bool shift = false, bool ctrl = false)
    {
        DataGridKeyEventArgs e;
        e.Key = qtKey;
        e.Shift = shift;
        e.Ctrl = ctrl;
        grid.DataGrid_KeyDown(e);
        return e.Handled;
    }
};

} // namespace

TEST_F(DataGridEditingTest, BeginEditIsRefusedWhereNoCellMayOpen)
{
    EXPECT_EQ(grid.CurrentSlot(), 0) << "the first cell is current";
    EXPECT_FALSE(grid.BeginEdit()) << "its row is not selected";

    DataGrid empty(&host);
    EXPECT_FALSE(empty.BeginEdit()) << "no current cell";

    select(1, 2);
    type->SetIsReadOnly(true);
    EXPECT_FALSE(grid.BeginEdit()) << "read-only column";
    type->SetIsReadOnly(false);
    grid.SetIsReadOnly(true);
    EXPECT_FALSE(grid.BeginEdit()) << "read-only grid";
    grid.SetIsReadOnly(false);
    ScopedConnection refuse = grid.BeginningEdit.connect([](DataGridBeginningEditEventArgs& e) { e.Cancel = true; });
    EXPECT_FALSE(grid.BeginEdit()) << "a handler refused";
    EXPECT_EQ(grid.EditingRow(), nullptr);
    refuse.disconnect();
    EXPECT_TRUE(grid.BeginEdit());
    EXPECT_EQ(grid.EditingColumnIndex(), 1);
    EXPECT_TRUE(grid.BeginCellEdit({})) << "a second start changes nothing";
}

TEST_F(DataGridEditingTest, EventsComeInOrderAndTypedTextReachesTheItemOnlyOnCommit)
{
    select(0, 3);
    ASSERT_TRUE(grid.BeginEdit());
    editor().SetTextFromEditor(QStringLiteral("Neu"), 3, 0);
    EXPECT_EQ(parts->at(3)->name, QStringLiteral("P3"));
    EXPECT_TRUE(grid.CommitEdit());
    EXPECT_EQ(parts->at(3)->name, QStringLiteral("Neu"));
    EXPECT_EQ(parts->at(3)->calls, (QStringList{"begin", "end"}));
    EXPECT_EQ(events, (QStringList{"BeginningEdit", "PreparingCellForEdit", "CellEditEnding", "CellEditEnded",
                                   "RowEditEnding", "RowEditEnded"}));
}

TEST_F(DataGridEditingTest, EscapeRestoresTheTextAndASecondEscapeCancelsTheRow)
{
    select(0, 1);
    ASSERT_TRUE(key(Qt::Key_F2));
    EXPECT_EQ(editor().SelectionStart(), 2) << "F2: the caret at the end";
    EXPECT_EQ(editor().SelectionLength(), 0);
    editor().SetTextFromEditor(QStringLiteral("xyz"), 3, 0);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(grid.EditingColumnIndex(), -1);
    ASSERT_TRUE(grid.EditingRow());
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(grid.EditingRow(), nullptr);
    EXPECT_EQ(parts->at(1)->name, QStringLiteral("P1"));
    EXPECT_EQ(parts->at(1)->calls, (QStringList{"begin", "cancel"}));

    // Any other start selects the whole text.
    ASSERT_TRUE(grid.BeginEdit());
    EXPECT_EQ(editor().SelectionStart(), 0);
    EXPECT_EQ(editor().SelectionLength(), 2);
    EXPECT_EQ(editor().Text(), QStringLiteral("P1"));
}

TEST_F(DataGridEditingTest, EndingHandlersKeepTheCellOpenOrReopenIt)
{
    select(0, 0);
    ASSERT_TRUE(grid.BeginEdit());
    {
        ScopedConnection keep = grid.CellEditEnding.connect([](DataGridCellEditEndingEventArgs& e) { e.Cancel = true; });
        EXPECT_FALSE(grid.EndCellEdit(DataGridEditAction::Commit, true, false, true));
        EXPECT_EQ(grid.EditingColumnIndex(), 0);
    }
    EXPECT_FALSE(grid.EndRowEdit(DataGridEditAction::Commit, true, true)) << "a cell is still edited";
    {
        ScopedConnection reopen = grid.CellEditEnded.connect([this](const DataGridCellEditEndedEventArgs&) {
            grid.BeginCellEdit({});
        });
        EXPECT_FALSE(grid.EndCellEdit(DataGridEditAction::Commit, true, false, true));
    }
    EXPECT_EQ(grid.EditingColumnIndex(), 0);
}

TEST_F(DataGridEditingTest, RowWithoutBracketsCancelsOnlyWithoutEvents)
{
    auto plain = std::make_shared<ObservableCollection<std::shared_ptr<PlainPart>>>();
    plain->Add(std::make_shared<PlainPart>(PlainPart{QStringLiteral("a")}));
    DataGrid other(&host);
    other.Columns().Add(std::make_shared<DataGridColumn>());
    other.SetAvailableSize(QSizeF(300, 100));
    other.SetItemsSource(std::make_shared<ObservableCollectionSource<PlainPart>>(plain));
    other.layoutNow();
    ASSERT_TRUE(other.BeginRowEdit(other.DisplayData().GetDisplayedRow(0)));
    EXPECT_FALSE(other.EndRowEdit(DataGridEditAction::Cancel, true, true));
    EXPECT_TRUE(other.EditingRow());
    EXPECT_TRUE(other.EndRowEdit(DataGridEditAction::Cancel, true, false));
    EXPECT_EQ(other.EditingRow(), nullptr);
}

TEST_F(DataGridEditingTest, ReadOnlyGridCommitsTheOpenEdit)
{
    select(1, 4);
    ASSERT_TRUE(grid.BeginEdit());
    editor().SetTextFromEditor(QStringLiteral("Klappe"), 0, 0);
    grid.SetIsReadOnly(true);
    EXPECT_EQ(grid.EditingRow(), nullptr);
    EXPECT_EQ(parts->at(4)->type, QStringLiteral("Klappe"));
    EXPECT_EQ(parts->at(4)->calls, (QStringList{"begin", "end"}));
}

TEST_F(DataGridEditingTest, EmptyTextIntoANullableTargetWritesNone)
{
    DataGridBinding binding(QStringLiteral("Count"), [](const DataItem&) { return QVariant(); });
    QVariant written = 7;
    binding.Set = [&](const DataItem&, const QVariant& value) { written = value; };
    binding.Converter = std::make_shared<DataGridValueConverter>();
    binding.Mode = DataGridBindingMode::TwoWay;
    binding.TargetIsNullable = true;
    EXPECT_TRUE(binding.UpdateSource(parts->at(0), QString()));
    EXPECT_FALSE(written.isValid());
    binding.TargetIsNullable = false;
    EXPECT_TRUE(binding.UpdateSource(parts->at(0), QString()));
    EXPECT_EQ(written, QVariant(QString()));
}

TEST_F(DataGridEditingTest, ArrowsAndPagesMoveTheCurrentCellAsTheTableSays)
{
    select(0, 0);
    EXPECT_TRUE(key(Qt::Key_Up)) << "handled on the first row";
    EXPECT_EQ(grid.CurrentSlot(), 0);
    EXPECT_TRUE(grid.actions.empty());

    EXPECT_TRUE(key(Qt::Key_Down, true));
    EXPECT_EQ(grid.actions.back(), DataGridSelectionAction::ExtendFromAnchor);
    EXPECT_EQ(grid.SelectedItems().Count(), 2);

    const int page = grid.DisplayData().NumTotallyDisplayedScrollingElements;
    ASSERT_GT(page, 2);
    EXPECT_TRUE(key(Qt::Key_PageDown));
    EXPECT_EQ(grid.CurrentSlot(), 1 + page);
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_PageDown);
    EXPECT_EQ(grid.CurrentSlot(), 29) << "Page Down stops at the last row";
    grid.actions.clear();
    EXPECT_TRUE(key(Qt::Key_Down)) << "handled on the last row";
    EXPECT_EQ(grid.CurrentSlot(), 29);
    EXPECT_TRUE(grid.actions.empty());

    EXPECT_TRUE(key(Qt::Key_Home, false, true));
    EXPECT_EQ(grid.CurrentSlot(), 0);
    EXPECT_TRUE(key(Qt::Key_End));
    EXPECT_EQ(grid.CurrentColumnIndex(), 1);

    grid.SetSelectionMode(DataGridSelectionMode::Single);
    grid.actions.clear();
    EXPECT_TRUE(key(Qt::Key_Down, true, true));
    EXPECT_EQ(grid.actions.back(), DataGridSelectionAction::SelectOnlyCurrent);
    EXPECT_FALSE(key(Qt::Key_A, false, true)) << "Ctrl+A selects all only in Extended mode";
    grid.SetSelectionMode(DataGridSelectionMode::Extended);
    EXPECT_TRUE(key(Qt::Key_A, false, true));
    EXPECT_EQ(grid.SelectedItems().Count(), 30);
}

TEST_F(DataGridEditingTest, LeftInARightToLeftGridGoesToTheNextColumn)
{
    select(0, 2);
    grid.SetRightToLeft(true);
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_EQ(grid.CurrentColumnIndex(), 1);
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(grid.CurrentColumnIndex(), 0);
}

TEST_F(DataGridEditingTest, KeysPressedInTheEditorRunAfterItLostTheFocusWithTheirOwnModifiers)
{
    select(0, 5);
    host.focus = &host;
    grid.DataGrid_GotFocus(&host, nullptr);
    ASSERT_TRUE(grid.BeginEdit());
    ASSERT_EQ(host.focus, grid.EditingCell()->Content().get()) << "the editor holds the focus";
    editor().SetTextFromEditor(QStringLiteral("Q"), 1, 0);
    host.deliverLostFocus = false;
    EXPECT_TRUE(key(Qt::Key_Down, true));
    EXPECT_EQ(grid.CurrentSlot(), 5) << "nothing moves while the editor holds on";
    grid.EditingElement_LostFocus();
    EXPECT_EQ(grid.CurrentSlot(), 6);
    EXPECT_TRUE(key(Qt::Key_Down, true)) << "the grid has the focus now: at once";
    EXPECT_EQ(grid.CurrentSlot(), 7);
    EXPECT_EQ(grid.SelectedItems().Count(), 3) << "both moves extended the selection";
    EXPECT_EQ(parts->at(5)->name, QStringLiteral("Q")) << "leaving the row committed it";
}

TEST_F(DataGridEditingTest, TabWalksTheWritableCellsAndLeavesTheGridAfterTheLast)
{
    select(0, 28);
    ASSERT_TRUE(grid.BeginEdit());
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(grid.EditingColumnIndex(), 1);
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_EQ(grid.CurrentSlot(), 29);
    EXPECT_EQ(grid.EditingColumnIndex(), 0);
    EXPECT_TRUE(key(Qt::Key_Tab));
    EXPECT_FALSE(key(Qt::Key_Tab)) << "the last writable cell of the last row";

    ASSERT_TRUE(grid.CommitEdit());
    EXPECT_TRUE(key(Qt::Key_Tab)) << "without an edit the headers come first";
    EXPECT_TRUE(grid.ColumnHeaderHasFocus());
    EXPECT_FALSE(key(Qt::Key_Tab));
    EXPECT_FALSE(grid.ColumnHeaderHasFocus());
}

TEST_F(DataGridEditingTest, DownFromTheHeadersReturnsToTheCurrentCell)
{
    select(0, 6);
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(0, 7, DataGridSelectionAction::ExtendFromAnchor, false));
    ASSERT_TRUE(key(Qt::Key_Tab));
    ASSERT_TRUE(grid.ColumnHeaderHasFocus());
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(grid.HeaderFocusColumn(), type.get());
    grid.actions.clear();
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_FALSE(grid.ColumnHeaderHasFocus());
    EXPECT_EQ(grid.CurrentSlot(), 7) << "the row the user was on";
    EXPECT_EQ(grid.CurrentColumnIndex(), 1) << "in the column the headers moved to";
    EXPECT_EQ(grid.SelectedItems().Count(), 2) << "with its selection";
    EXPECT_TRUE(grid.actions.empty());
}

TEST_F(DataGridEditingTest, EnterDuringARowEditOpensTheCellBelowAndStaysUnhandled)
{
    select(1, 2);
    ASSERT_TRUE(grid.BeginEdit());
    editor().SetTextFromEditor(QStringLiteral("Tür"), 3, 0);
    EXPECT_FALSE(key(Qt::Key_Return));
    EXPECT_EQ(parts->at(2)->type, QStringLiteral("Tür"));
    EXPECT_EQ(grid.CurrentSlot(), 3);
    EXPECT_EQ(grid.EditingColumnIndex(), 1);
    EXPECT_TRUE(grid.CommitEdit());
    EXPECT_TRUE(key(Qt::Key_Return)) << "without an edit Enter only moves down";
    EXPECT_EQ(grid.CurrentSlot(), 4);
    EXPECT_EQ(grid.EditingRow(), nullptr);
}

TEST_F(DataGridEditingTest, ClipboardHoldsTheSelectedRowsInRowOrder)
{
    grid.SetClipboardCopyMode(DataGridClipboardCopyMode::IncludeHeader);
    select(0, 3);
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(0, 1, DataGridSelectionAction::AddToSelection, false));
    EXPECT_TRUE(key(Qt::Key_C, false, true));
    EXPECT_EQ(host.clipboard, QStringLiteral("Name\tType\r\nP1\tT1\r\nP3\tT3\r\n"));

    struct Case
    {
        const char* what;
        std::function<void()> setUp;
    };
    const std::vector<Case> nothing = {
        {"no selected row", [&] { grid.ClearRowSelection(true); }},
        {"a cell in edit", [&] { select(0, 2); ASSERT_TRUE(grid.BeginEdit()); }},
        {"copy mode None", [&] { grid.SetClipboardCopyMode(DataGridClipboardCopyMode::None); }},
    };
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.what);
        grid.CancelEditWithoutEvents();
        grid.SetClipboardCopyMode(DataGridClipboardCopyMode::ExcludeHeader);
        select(0, 5);
        c.setUp();
        host.clipboard.clear();
        EXPECT_FALSE(key(Qt::Key_C, false, true));
        EXPECT_TRUE(host.clipboard.isEmpty());
    }
}

TEST_F(DataGridEditingTest, RowWithoutBindingsIsALineOfTabs)
{
    DataGrid other(&host);
    other.Columns().Add(std::make_shared<DataGridColumn>());
    other.Columns().Add(std::make_shared<DataGridColumn>());
    other.SetAvailableSize(QSizeF(300, 100));
    other.SetItemsSource(std::make_shared<ObservableCollectionSource<Part>>(parts));
    other.layoutNow();
    ASSERT_TRUE(other.UpdateSelectionAndCurrency(0, 0, DataGridSelectionAction::SelectOnlyCurrent, false));
    EXPECT_EQ(other.GetClipboardText(), QStringLiteral("\t\r\n"));
}

TEST_F(DataGridEditingTest, TabsAndLineBreaksInsideACellKeepOneFieldPerColumn)
{
    parts->at(0)->name = QStringLiteral("a\tb\nc");
    parts->at(1)->type = QStringLiteral("x\r\ny");
    select(0, 0);
    ASSERT_TRUE(grid.UpdateSelectionAndCurrency(0, 1, DataGridSelectionAction::AddToSelection, false));
    const QString text = grid.GetClipboardText();
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "rows=list(csv.reader(sys.stdin.read().splitlines(), dialect='excel-tab'))\n"
                                 "print(len(rows), ' '.join(str(len(r)) for r in rows))\n")});
    ASSERT_TRUE(python.waitForStarted());
    python.write(text.toUtf8());
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("2 2 2"));
}

TEST_F(DataGridEditingTest, ANewCurrentColumnTakesTheEditAlongWhereItsCellMayBeEdited)
{
    select(0, 3);
    ASSERT_TRUE(grid.BeginEdit());
    editor().SetTextFromEditor(QStringLiteral("Neu"), 3, 0);
    grid.SetCurrentColumn(type.get());
    EXPECT_EQ(parts->at(3)->name, QStringLiteral("Neu")) << "the cell left behind was committed";
    EXPECT_EQ(grid.CurrentColumnIndex(), 1);
    ASSERT_EQ(grid.EditingColumnIndex(), 1);
    EXPECT_EQ(editor().Text(), QStringLiteral("T3"));
    ASSERT_TRUE(grid.EditingRow());
    EXPECT_EQ(grid.EditingRow()->Slot(), 3);
    EXPECT_EQ(parts->at(3)->calls, QStringList{"begin"}) << "the row's edit goes on";

    name->SetIsReadOnly(true);
    grid.SetCurrentColumn(name.get());
    EXPECT_EQ(grid.CurrentColumnIndex(), 0);
    EXPECT_EQ(grid.EditingColumnIndex(), -1) << "a read-only cell is not opened";
    name->SetIsReadOnly(false);
    grid.SetCurrentColumn(type.get());
    EXPECT_EQ(grid.EditingColumnIndex(), -1) << "no cell was edited before";
}

TEST_F(DataGridEditingTest, ScrollingAnItemIntoViewCommitsThePendingEditOrMovesNothing)
{
    select(0, 2);
    ASSERT_TRUE(grid.BeginEdit());
    editor().SetTextFromEditor(QStringLiteral("Neu"), 3, 0);
    const DataItem far = parts->at(25);
    {
        ScopedConnection refuse = grid.CellEditEnding.connect([](DataGridCellEditEndingEventArgs& e) { e.Cancel = true; });
        EXPECT_FALSE(grid.ScrollIntoView(far));
        grid.layoutNow();
        EXPECT_EQ(grid.DisplayData().FirstScrollingSlot, 0) << "the edited row stays in sight";
        EXPECT_EQ(grid.EditingColumnIndex(), 0);
    }
    EXPECT_TRUE(grid.ScrollIntoView(far));
    grid.layoutNow();
    EXPECT_TRUE(grid.SlotIsDisplayed(25));
    EXPECT_EQ(grid.EditingRow(), nullptr);
    EXPECT_EQ(parts->at(2)->name, QStringLiteral("Neu"));
    EXPECT_EQ(parts->at(2)->calls, (QStringList{"begin", "end"}));
    EXPECT_EQ(grid.CurrentSlot(), 2) << "the current cell stays where it was";
}
