#include "uicomponents/datagrid/DataGridView.h"

#include "datagrid/DataGridTemplateColumn.h"
#include "datagrid/DataGridTextColumn.h"
#include "datagrid/ObservableCollectionSource.h"
#include "uicomponents/datagrid/DataGridAccessibleFactory.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace vanrik;

namespace {

// A table item that records the brackets of its row edits.
struct Device : IEditableObject
{
    Device(QString n, QString k) : name(std::move(n)), kind(std::move(k)) {}
    QString name;
    QString kind;
    QStringList calls;
    void BeginEdit() override { calls << QStringLiteral("begin"); }
    void EndEdit() override { calls << QStringLiteral("end"); }
    void CancelEdit() override { calls << QStringLiteral("cancel"); }
};

Device& deviceOf(const DataItem& item)
{
    return *static_cast<Device*>(item.get());
}

std::shared_ptr<DataGridTextColumn> column(const QString& header, QString Device::*field)
{
    auto c = std::make_shared<DataGridTextColumn>();
    c->SetHeader(header);
    c->SetWidth(DataGridLength(160));
    c->SetBinding(DataGridBinding(
        header, [field](const DataItem& item) { return QVariant(deviceOf(item).*field); },
        [field](const DataItem& item, const QVariant& value) { deviceOf(item).*field = value.toString(); }));
    return c;
}

// The grid in a window with a line edit after it, so that the focus has somewhere to go.
class DataGridViewEditingTest : public ::testing::Test
{
protected:
    QWidget window;
    DataGridView* view = new DataGridView;
    QLineEdit* after = new QLineEdit;
    std::shared_ptr<ObservableCollection<std::shared_ptr<Device>>> devices =
        std::make_shared<ObservableCollection<std::shared_ptr<Device>>>();

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        layout->addWidget(after);
        window.resize(520, 360);
        view->grid().Columns().Add(column(QStringLiteral("Name"), &Device::name));
        view->grid().Columns().Add(column(QStringLiteral("Typ"), &Device::kind));
        for (int i = 0; i < 8; ++i)
            devices->Add(std::make_shared<Device>(QStringLiteral("Melder %1").arg(i + 1), QStringLiteral("Rauch")));
        view->grid().SetItemsSource(std::make_shared<ObservableCollectionSource<Device>>(devices));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            view->layoutNow();
        }
    }

    QPoint cellPoint(int slot, int columnIndex)
    {
        const auto row = view->grid().DisplayData().GetDisplayedRow(slot);
        const auto rect = view->cellRect(*row, *view->grid().Columns().Item(columnIndex));
        return rect ? rect->center().toPoint() : QPoint();
    }

    void tap(int slot, int columnIndex)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(slot, columnIndex));
        settle();
    }

    // Turns the wheel over the rows, whichever widget holds the focus.
    void turnWheel(QPoint angle)
    {
        const QPointF at(100, 100);
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }

    // Sends a key to a widget as the keyboard would; true when someone took it.
    static bool press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &release);
        return event.isAccepted();
    }
};

} // namespace

TEST_F(DataGridViewEditingTest, TypingOpensTheCellAndEscapeLeavesTheItemAsItWas)
{
    tap(1, 0);
    ASSERT_EQ(view->grid().CurrentSlot(), 1);
    QTest::keyClicks(view, QStringLiteral("Hitze"));
    ASSERT_EQ(view->grid().EditingColumnIndex(), 0);
    EXPECT_TRUE(view->textEditor()->isVisible());
    EXPECT_TRUE(view->textEditor()->hasFocus());
    EXPECT_EQ(view->textEditor()->text(), QStringLiteral("Hitze")) << "typing replaced the old text";
    EXPECT_EQ(devices->at(1)->name, QStringLiteral("Melder 2")) << "nothing reaches the item before the commit";

    press(view->textEditor(), Qt::Key_Escape);
    EXPECT_EQ(view->grid().EditingColumnIndex(), -1);
    EXPECT_FALSE(view->textEditor()->isVisible());
    EXPECT_EQ(devices->at(1)->name, QStringLiteral("Melder 2"));
    EXPECT_EQ(view->grid().Columns().Item(0)->GetCellText(devices->at(1)), QStringLiteral("Melder 2"));
    press(view, Qt::Key_Escape);
    EXPECT_EQ(view->grid().EditingRow(), nullptr);
    EXPECT_EQ(devices->at(1)->calls, (QStringList{"begin", "cancel"}));

    // The row is still selected: Ctrl+C copies it.
    press(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Melder 2\tRauch\r\n"));
}

TEST_F(DataGridViewEditingTest, F2PutsTheCaretAtTheEndAndATapOnTheCurrentCellSelectsAll)
{
    tap(2, 1);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    QLineEdit* editor = view->textEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), QStringLiteral("Rauch"));
    EXPECT_EQ(editor->cursorPosition(), 5);
    EXPECT_FALSE(editor->hasSelectedText());
    QTest::keyClicks(editor, QStringLiteral("melder"));
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_TRUE(window.grab().save(QStringLiteral("evidence/datagrid-edit.png")));
    press(editor, Qt::Key_Escape);

    tap(2, 1);
    ASSERT_TRUE(editor->isVisible()) << "a tap on the current cell opens it";
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Rauch"));
}

TEST_F(DataGridViewEditingTest, EnterDuringARowEditCommitsOpensTheCellBelowAndStaysUnhandled)
{
    tap(3, 0);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    QTest::keyClicks(view->textEditor(), QStringLiteral(" Keller"));
    // In the editor the key waits until the editor has let go of the focus, then does the same.
    press(view->textEditor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(devices->at(3)->name, QStringLiteral("Melder 4 Keller"));
    EXPECT_EQ(devices->at(3)->calls, (QStringList{"begin", "end"}));
    EXPECT_EQ(view->grid().CurrentSlot(), 4);
    EXPECT_EQ(view->grid().EditingColumnIndex(), 0);
    EXPECT_TRUE(view->textEditor()->isVisible());
    EXPECT_EQ(view->textEditor()->text(), QStringLiteral("Melder 5"));
    EXPECT_EQ(devices->at(4)->calls, (QStringList{"begin"}));

    // With the focus on the grid and only the row in edit, Enter moves on and is left to others.
    press(view->textEditor(), Qt::Key_Escape);
    ASSERT_TRUE(view->grid().EditingRow());
    ASSERT_EQ(QApplication::focusWidget(), view);
    EXPECT_FALSE(press(view, Qt::Key_Return));
    EXPECT_EQ(devices->at(4)->calls, (QStringList{"begin", "end"}));
    EXPECT_EQ(view->grid().CurrentSlot(), 5);
    EXPECT_EQ(view->grid().EditingColumnIndex(), 0);
}

TEST_F(DataGridViewEditingTest, TabLeavesTheGridAfterTheLastWritableCellAndGoesToTheHeadersWithoutAnEdit)
{
    tap(7, 0);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    press(view->textEditor(), Qt::Key_Tab);
    ASSERT_EQ(view->grid().EditingColumnIndex(), 1);
    QTest::keyClicks(view->textEditor(), QStringLiteral("!"));
    press(view->textEditor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "the last writable cell of the last row";
    EXPECT_EQ(view->grid().EditingRow(), nullptr) << "leaving the grid committed the edit";
    EXPECT_EQ(devices->at(7)->kind, QStringLiteral("!")) << "Tab selected the whole text of the next cell";

    view->setFocus();
    press(view, Qt::Key_Tab);
    EXPECT_TRUE(view->grid().ColumnHeaderHasFocus());
    EXPECT_EQ(QApplication::focusWidget(), view);
    press(view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(DataGridViewEditingTest, ShiftDownTwiceInTheEditorMovesTwiceWithShift)
{
    tap(2, 0);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    QTest::keyClicks(view->textEditor(), QStringLiteral("X"));
    press(view->textEditor(), Qt::Key_Down, Qt::ShiftModifier);
    press(view->textEditor(), Qt::Key_Down, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(view->grid().CurrentSlot(), 4);
    EXPECT_EQ(view->grid().SelectedItems().Count(), 3);
    EXPECT_EQ(devices->at(2)->name, QStringLiteral("Melder 3X"));
    EXPECT_EQ(devices->at(2)->calls, (QStringList{"begin", "end"}));
}

TEST_F(DataGridViewEditingTest, ComboCellOpensWithItsValueSelected)
{
    auto choice = std::make_shared<DataGridTemplateColumn>();
    choice->SetHeader(QStringLiteral("Art"));
    choice->SetWidth(DataGridLength(140));
    auto label = std::make_shared<DataGridDataTemplate>(
        [] { return std::shared_ptr<void>(std::make_shared<QLabel>()); },
        [](const std::shared_ptr<void>& content, const DataItem& item) {
            static_cast<QLabel*>(content.get())->setText(item ? deviceOf(item).kind : QString());
        });
    choice->SetCellTemplate(label);
    choice->SetCellEditingTemplate(std::make_shared<DataGridDataTemplate>(
        [] {
            auto combo = std::make_shared<QComboBox>();
            combo->addItem(QStringLiteral("Wärmemelder"), QStringLiteral("Wärme"));
            combo->addItem(QStringLiteral("Rauchmelder"), QStringLiteral("Rauch"));
            combo->setProperty("SelectedValuePath", QStringLiteral("key"));
            return std::shared_ptr<void>(combo);
        },
        [](const std::shared_ptr<void>& content, const DataItem& item) {
            auto* combo = static_cast<QComboBox*>(content.get());
            combo->setCurrentIndex(-1);
            combo->setProperty("SelectedValue", item ? QVariant(deviceOf(item).kind) : QVariant());
        }));
    view->grid().Columns().Add(choice);
    settle();
    tap(0, 2);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    auto* combo = static_cast<QComboBox*>(view->grid().EditingCell()->Content().get());
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Rauchmelder"));
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("Art")) << "a reader hears the column it edits";
    EXPECT_TRUE(combo->view()->isVisible()) << "the list is open";
    EXPECT_EQ(view->grid().ValueBeforeEdit(), QVariant(QStringLiteral("Rauch")));
    combo->hidePopup();
}

TEST_F(DataGridViewEditingTest, AnEditScrolledOutOfSightKeepsItsEditorAndTheKeysGoOnIntoIt)
{
    for (int i = 8; i < 60; ++i)
        devices->Add(std::make_shared<Device>(QStringLiteral("Melder %1").arg(i + 1), QStringLiteral("Rauch")));
    settle();
    tap(1, 0);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    QTest::keyClicks(view->textEditor(), QStringLiteral(" Kel"));

    turnWheel(QPoint(0, -1200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->grid().SlotIsDisplayed(1); }));
    // The view has placed the editor anew: put away or hidden.
    QLineEdit* editor = view->textEditor();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !editor->isVisible() || !view->viewport()->rect().intersects(editor->geometry()); }));
    EXPECT_EQ(view->grid().EditingColumnIndex(), 0) << "the edit goes on";
    EXPECT_EQ(QApplication::focusWidget(), view->textEditor());
    EXPECT_FALSE(view->viewport()->rect().intersects(view->textEditor()->geometry())) << "out of sight";
    EXPECT_EQ(devices->at(1)->name, QStringLiteral("Melder 2")) << "nothing committed yet";

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ler"));
    press(view->textEditor(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return devices->at(1)->name == QStringLiteral("Melder 2 Keller"); }))
        << devices->at(1)->name.toStdString();
    EXPECT_EQ(devices->at(1)->calls, (QStringList{"begin", "end"}));
}

TEST_F(DataGridViewEditingTest, ATemplateEditorScrolledSidewaysOutOfSightKeepsTheFocus)
{
    auto note = std::make_shared<DataGridTemplateColumn>();
    note->SetHeader(QStringLiteral("Notiz"));
    note->SetWidth(DataGridLength(160));
    const auto lineEdit = [] { return std::shared_ptr<void>(std::make_shared<QLineEdit>()); };
    const auto showKind = [](const std::shared_ptr<void>& content, const DataItem& item) {
        static_cast<QLineEdit*>(content.get())->setText(item ? deviceOf(item).kind : QString());
    };
    note->SetCellTemplate(std::make_shared<DataGridDataTemplate>(lineEdit, showKind));
    note->SetCellEditingTemplate(std::make_shared<DataGridDataTemplate>(lineEdit, showKind));
    view->grid().Columns().Insert(0, note);
    for (int i = 0; i < 3; ++i)
        view->grid().Columns().Add(column(QStringLiteral("Mehr %1").arg(i + 1), &Device::kind));
    settle();
    tap(2, 0);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    auto* editor = static_cast<QLineEdit*>(view->grid().EditingCell()->Content().get());
    ASSERT_EQ(QApplication::focusWidget(), editor);

    turnWheel(QPoint(-1200, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->grid().HorizontalOffset() >= 160; }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !editor->isVisible() || !view->viewport()->rect().intersects(editor->geometry()); }));
    EXPECT_EQ(view->grid().EditingColumnIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(view->viewport()->rect().intersects(editor->geometry())) << "out of sight";
}

TEST_F(DataGridViewEditingTest, ACellPressedWhileTheWindowWasAwayDuringAnEditRunsOnceTheEditorLetsGo)
{
    tap(1, 0);
    ASSERT_TRUE(press(view, Qt::Key_F2));
    QTest::keyClicks(view->textEditor(), QStringLiteral("X"));
    ASSERT_EQ(QApplication::focusWidget(), view->textEditor());

    // Another window comes to the front; the edit stays open.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(view->grid().EditingColumnIndex(), 0);

    // A reader presses another cell meanwhile: it waits for the editor, which cannot let go before the window
    // is back.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(3, 1);
    ASSERT_TRUE(cell && cell->actionInterface());
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view->grid().CurrentSlot(), 1);

    // Back in the window the focus moves on: the editor lets go and the press runs.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    after->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->grid().CurrentSlot() == 3; })) << view->grid().CurrentSlot();
    EXPECT_EQ(devices->at(1)->name, QStringLiteral("Melder 2X"));
}
