// A window with one data grid and a button after it, for the accessibility check over a session bus: a list of
// elements whose cells are edited and whose current cell moves one key at a time when the checker asks, so that
// what a reader hears can be matched to each key.
// Standard input takes "key <Down|Up|Left|Right|Tab|Backtab|F2|Return|Escape>" and "quit"; the key goes to the
// widget that has the focus. Standard output answers "ready", then for each key
// "focus <cell|header|editor|outside> <row> <column> <name>": where the focus is, the current cell, and what a
// reader should hear (the cell's text, the header's or the edited column's title, or the other widget's name).
#include "atspi/PeerCommands.h"
#include "data/strings/Resources.h"
#include "datagrid/DataGridTextColumn.h"
#include "uicomponents/datagrid/DataGridView.h"
#include "uicomponents/datagrid/RecordSource.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

using namespace vanrik;
using namespace vanrik::test;

namespace {

Qt::Key keyNamed(const QString& name)
{
    static const QHash<QString, Qt::Key> keys{{QStringLiteral("Up"), Qt::Key_Up},
                                              {QStringLiteral("Down"), Qt::Key_Down},
                                              {QStringLiteral("Left"), Qt::Key_Left},
                                              {QStringLiteral("Right"), Qt::Key_Right},
                                              {QStringLiteral("Tab"), Qt::Key_Tab},
                                              {QStringLiteral("Backtab"), Qt::Key_Backtab},
                                              {QStringLiteral("F2"), Qt::Key_F2},
                                              {QStringLiteral("Return"), Qt::Key_Return},
                                              {QStringLiteral("Escape"), Qt::Key_Escape}};
    return keys.value(name, Qt::Key_Down);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vanrik-grid-check"));
    // Readers hear the program's German texts (a header's sort state among them).
    QLocale::setDefault(QLocale(QLocale::German));
    Resources::InstallTranslator();

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new DataGridView(&window);
    view->setObjectName(QStringLiteral("MainDataGrid"));
    view->setAccessibleName(QStringLiteral("Melderliste"));
    layout->addWidget(view);
    auto* after = new QPushButton(QStringLiteral("Weiter"), &window);
    layout->addWidget(after);
    const QStringList headers{QStringLiteral("Nummer"), QStringLiteral("Typ"), QStringLiteral("Ort")};
    for (int c = 0; c < headers.size(); ++c) {
        auto column = writableRecordColumn(c, DataGridLength(160));
        column->SetHeader(headers[c]);
        view->grid().Columns().Add(column);
    }
    view->grid().Columns().Item(1)->SetSortDirection(DataGridSortDirection::Ascending);
    auto records = std::make_shared<RecordList>(makeRecords(500));
    view->grid().SetItemsSource(records);
    window.resize(640, 460);
    window.show();
    window.activateWindow();
    view->setFocus();

    QTimer::singleShot(300, view, [view] {
        view->layoutNow();
        PeerCommands::Answer(QStringLiteral("ready"));
    });

    const auto report = [view, after, records, headers] {
        DataGrid& grid = view->grid();
        const int row = grid.RowIndexFromSlot(grid.CurrentSlot());
        const int column = grid.CurrentColumnIndex();
        QWidget* focus = QApplication::focusWidget();
        QString where = QStringLiteral("outside");
        QString name = focus ? focus->accessibleName() : QString();
        if (focus == after)
            name = after->text();
        if (focus == view && grid.ColumnHeaderHasFocus() && grid.FocusedColumn()) {
            where = QStringLiteral("header");
            name = grid.FocusedColumn()->Header();
        } else if (focus == view) {
            where = QStringLiteral("cell");
            name = grid.Columns().Item(column)->GetCellText(records->GetAt(row));
        } else if (focus && view->isAncestorOf(focus)) {
            where = QStringLiteral("editor");
            name = grid.EditingColumnIndex() >= 0 ? headers.value(grid.EditingColumnIndex()) : QString();
        }
        PeerCommands::Answer(QStringLiteral("focus %1 %2 %3 %4").arg(where).arg(row).arg(column).arg(name));
    };

    PeerCommands commands(view, [&](const QString& command) {
        if (!command.startsWith(QLatin1String("key ")))
            return;
        const Qt::Key key = keyNamed(command.mid(4).trimmed());
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
        target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &release);
        view->layoutNow();
        report();
    });
    return app.exec();
}
