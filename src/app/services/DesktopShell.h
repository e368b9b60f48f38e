#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace vanrik {

// What the explorer service asks of the desktop; tests record the calls instead.
struct DesktopShell
{
    // The file manager's "show these items selected" request (freedesktop FileManager1 over D-Bus); false when no
    // file manager answered.
    std::function<QCoro::Task<bool>(QStringList fileUris)> showItems;
    // Opens a folder or file with its default application.
    std::function<bool(const QUrl& url)> openUrl;
    // The desktop's list of recently used files and the moment written into it.
    std::function<QString()> recentListPath;
    std::function<QDateTime()> nowUtc;

    static DesktopShell platform();
};

} // namespace vanrik
