// A window with one data grid for the accessibility check over a session bus: a list of elements whose current
// cell moves one key at a time when the checker asks, so that what a reader hears can be matched to each move.
// Standard input takes "move <Down|Up|Left|Right>" and "quit"; standard output answers "ready", then
// "moved <row> <column> <text of the new current cell>" for each move.
#include "datagrid/DataGridTextColumn.h"
#include "uicomponents/datagrid/DataGridView.h"
#include "uicomponents/datagrid/RecordSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

void answer(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

Qt::Key keyNamed(const QString& name)
{
    if (name == u"Up")
        return Qt::Key_Up;
    if (name == u"Left")
        return Qt::Key_Left;
    if (name == u"Right")
        return Qt::Key_Right;
    return Qt::Key_Down;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vanrik-grid-check"));

    DataGridView view;
    view.setObjectName(QStringLiteral("MainDataGrid"));
    view.setAccessibleName(QStringLiteral("Melderliste"));
    const QStringList headers{QStringLiteral("Nummer"), QStringLiteral("Typ"), QStringLiteral("Ort")};
    for (int c = 0; c < headers.size(); ++c) {
        auto column = recordColumn(c, DataGridLength(160));
        column->SetHeader(headers[c]);
        view.grid().Columns().Add(column);
    }
    auto records = std::make_shared<RecordList>(makeRecords(500));
    view.grid().SetItemsSource(records);
    view.resize(640, 420);
    view.show();
    view.activateWindow();
    view.setFocus();

    QTimer::singleShot(300, &view, [&view] {
        view.layoutNow();
        answer(QStringLiteral("ready"));
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &view, [&] {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (read <= 0) {
            QApplication::quit();
            return;
        }
        for (const QString& command : QString::fromUtf8(buffer, int(read)).split(u'\n', Qt::SkipEmptyParts)) {
            if (command.trimmed() == u"quit") {
                QApplication::quit();
                return;
            }
            if (!command.startsWith(QLatin1String("move ")))
                continue;
            view.setFocus();
            const Qt::Key key = keyNamed(command.mid(5).trimmed());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&view, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(&view, &release);
            view.layoutNow();
            DataGrid& grid = view.grid();
            const int row = grid.RowIndexFromSlot(grid.CurrentSlot());
            const int column = grid.CurrentColumnIndex();
            answer(QStringLiteral("moved %1 %2 %3")
                       .arg(row)
                       .arg(column)
                       .arg(grid.Columns().Item(column)->GetCellText(records->GetAt(row))));
        }
    });
    return app.exec();
}
