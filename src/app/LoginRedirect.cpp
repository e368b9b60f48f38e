#include "app/LoginRedirect.h"

#include "app/RuntimeFolder.h"
#include "utility/Errors.h"

#include <QLocalSocket>

namespace vanrik {

std::optional<QUrl> LoginRedirect::FromArguments(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    const QUrl url(arguments.at(1), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    if (url.scheme().compare(u"vanrik-oauth-login", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return url;
}

QString LoginRedirect::CallbackSocketPath()
{
    return RuntimeFolder::File(QStringLiteral("vanrik-oauth-callback"));
}

void LoginRedirect::TryForwardCallbackViaPipe(const QUrl& uri, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(CallbackSocketPath(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        throw TimeoutError(QStringLiteral("The login callback was not accepted in time."));
    socket.write(uri.toString(QUrl::FullyEncoded).toUtf8() + '\n');
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
}

} // namespace vanrik
