#include "app/services/DesktopExplorerService.h"

#include <QDesktopServices>
#include <QUrl>

namespace vanrik {

QCoro::Task<void> DesktopExplorerService::OpenFolder(QString path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    co_return;
}

QCoro::Task<void> DesktopExplorerService::AddPathToWindowsMostRecent(QString)
{
    co_return;
}

} // namespace vanrik
