#include "app/services/ExplorerService.h"

#include "platform/RecentlyUsedXbel.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QDir>
#include <QFileInfo>

namespace vanrik {

namespace {

// The list is written through to the disk, which the window does not wait for: on a thread of its own, one write
// after the other. Out of the coroutine: the compiler mishandles lambdas with captured values in coroutine frames.
QFuture<void> addToRecentList(QString list, QString path, QString exec, QDateTime now)
{
    static QThreadPool writer;
    static const bool single = [] {
        writer.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(single);
    return QtConcurrent::run(&writer, [list, path, exec, now] {
        RecentlyUsedXbel::AddFile(list, path, QStringLiteral("application/x-vanrik"), QStringLiteral("vanrik"), exec,
                                  now);
    });
}

} // namespace

ExplorerService::ExplorerService(DesktopShell shell) : m_shell(std::move(shell)) {}

QCoro::Task<bool> ExplorerService::OpenFolder(QString path)
{
    QFileInfo info(path);
    QString folder = path;
    QString select;
    // Anything with an extension is taken for a file, a folder with a dot in its name too.
    if (!info.suffix().isEmpty()) {
        folder = info.absolutePath();
        if (info.isFile())
            select = info.absoluteFilePath();
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        co_return false;
    if (!select.isEmpty() && m_shell.showItems) {
        const QStringList items{QUrl::fromLocalFile(select).toString(QUrl::FullyEncoded)};
        const bool shown = co_await m_shell.showItems(items);
        if (shown)
            co_return true;
    }
    co_return m_shell.openUrl && m_shell.openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

QCoro::Task<void> ExplorerService::AddPathToWindowsMostRecent(QString path)
{
    if (!QFileInfo(path).isFile() || !m_shell.recentListPath)
        co_return;
    const QString exec = QStringLiteral("'") + QCoreApplication::applicationFilePath() + QStringLiteral("' %f");
    // A list that cannot be read or written is skipped, like a file that is gone.
    co_await addToRecentList(m_shell.recentListPath(), path, exec,
                             m_shell.nowUtc ? m_shell.nowUtc() : QDateTime::currentDateTimeUtc());
}

} // namespace vanrik
