#include "app/LoginRedirect.h"

#include "app/RuntimeFolder.h"
#include "app/services/oauth/OAuthConstants.h"

#include <QLocalSocket>

namespace vanrik {

std::optional<QUrl> LoginRedirect::FromArguments(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    const QUrl url(arguments.at(1), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    if (url.scheme().compare(OAuthConstants::UriScheme, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return url;
}

QString LoginRedirect::CallbackSocketPath()
{
    return RuntimeFolder::File(OAuthConstants::PipeName);
}

void LoginRedirect::TryForwardCallbackViaPipe(const QUrl& uri, int timeoutMs) noexcept
{
    try {
        QLocalSocket socket;
        socket.connectToServer(CallbackSocketPath(), QIODevice::WriteOnly);
        if (!socket.waitForConnected(timeoutMs))
            return;
        socket.write(QByteArrayLiteral("\xEF\xBB\xBF") + uri.toString(QUrl::FullyEncoded).toUtf8() + "\r\n");
        socket.flush();
        socket.waitForBytesWritten(timeoutMs);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(timeoutMs);
    } catch (...) {
        // The second process has nothing to report to: the waiting login times out on its own.
    }
}

} // namespace vanrik
