#include "app/services/DesktopShell.h"

#include "platform/RecentlyUsedXbel.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDesktopServices>

namespace vanrik {

namespace {

QCoro::Task<bool> showItemsOverDBus(QStringList fileUris)
{
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return false;
    QDBusInterface manager(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                           QStringLiteral("org.freedesktop.FileManager1"), bus);
    if (!manager.isValid())
        co_return false;
    QDBusPendingCall call = manager.asyncCall(QStringLiteral("ShowItems"), fileUris, QString());
    co_await call;
    co_return !call.isError();
}

} // namespace

DesktopShell DesktopShell::platform()
{
    DesktopShell shell;
    shell.showItems = showItemsOverDBus;
    shell.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    shell.recentListPath = [] { return RecentlyUsedXbel::DefaultPath(); };
    shell.nowUtc = [] { return QDateTime::currentDateTimeUtc(); };
    return shell;
}

} // namespace vanrik
