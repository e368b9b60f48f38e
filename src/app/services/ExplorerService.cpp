#include "app/services/ExplorerService.h"

#include "platform/RecentlyUsedXbel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vanrik {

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
    RecentlyUsedXbel::AddFile(m_shell.recentListPath(), path, QStringLiteral("application/x-vanrik"),
                              QStringLiteral("vanrik"), exec,
                              m_shell.nowUtc ? m_shell.nowUtc() : QDateTime::currentDateTimeUtc());
    co_return;
}

} // namespace vanrik
