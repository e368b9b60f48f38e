#include "app/services/oauth/LoopbackCallbackListener.h"

#include "app/services/oauth/OAuthConstants.h"
#include "utility/Errors.h"

#include <QHostAddress>
#include <QUrlQuery>

namespace vanrik {

LoopbackCallbackListener::LoopbackCallbackListener() : m_server(std::make_unique<QTcpServer>())
{
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { onConnection(); });
}

LoopbackCallbackListener::~LoopbackCallbackListener()
{
    Close();
}

bool LoopbackCallbackListener::Start(quint16 port)
{
    if (m_server->listen(QHostAddress::LocalHost, port))
        return true;
    m_error = m_server->errorString();
    m_server->close();
    return false;
}

quint16 LoopbackCallbackListener::Port() const
{
    return m_server->serverPort();
}

void LoopbackCallbackListener::Close()
{
    m_server->close();
    // A browser still waiting for its answer is told that the sign-in did not complete.
    SendFailurePage();
    for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>())
        socket->abort();
    m_heads.clear();
}

QCoro::Task<QUrl> LoopbackCallbackListener::AcceptCallbackAsync(std::stop_token stop)
{
    try {
        co_return co_await m_slot.WaitAsync(stop);
    } catch (const OperationCanceledError&) {
        m_server->close();
        throw;
    }
}

void LoopbackCallbackListener::onConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(m_server.get());
        m_heads.insert(socket, QByteArray());
        QObject::connect(socket, &QTcpSocket::readyRead, m_server.get(), [this, socket] { onReadable(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, m_server.get(), [this, socket] {
            m_heads.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            onReadable(socket);
    }
}

QByteArray LoopbackCallbackListener::RequestTarget(const QByteArray& head)
{
    const qsizetype lineEnd = head.indexOf("\r\n");
    const QList<QByteArray> parts = head.left(lineEnd < 0 ? head.size() : lineEnd).split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/1."))
        return {};
    return parts[1];
}

void LoopbackCallbackListener::onReadable(QTcpSocket* socket)
{
    if (!m_heads.contains(socket))
        return;
    QByteArray& head = m_heads[socket];
    head += socket->read(kMaxRequestHead + 4 - head.size());
    const bool complete = head.contains("\r\n\r\n");
    if (!complete && head.size() <= kMaxRequestHead)
        return;
    const QByteArray target = complete ? RequestTarget(head) : QByteArray();
    m_heads.remove(socket);
    QObject::disconnect(socket, nullptr, m_server.get(), nullptr);

    const QUrl address(QStringLiteral("http://127.0.0.1:%1").arg(Port()) + QString::fromLatin1(target),
                       QUrl::StrictMode);
    // Only the first callback counts; a repeated one (a reload) has nothing left to sign in.
    if (target.isEmpty() || !address.isValid() || address.path() != OAuthConstants::CallbackPath || m_slot.IsSet()) {
        SendNotFound(socket);
        return;
    }
    if (!carriesExpectedState(address)) {
        answer(socket, 400, "Bad Request", FailurePage());
        return;
    }
    m_callback = socket;
    m_slot.Complete(address);
}

bool LoopbackCallbackListener::carriesExpectedState(const QUrl& address) const
{
    const QUrlQuery query(address);
    const QString name = QStringLiteral("state");
    if (!m_expectedState)
        return !query.hasQueryItem(name);
    // One state only: a second one could make the check and the sign-in read different values.
    const QStringList states = query.allQueryItemValues(name, QUrl::FullyDecoded);
    return states.size() == 1 && states.front() == *m_expectedState;
}

void LoopbackCallbackListener::answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body)
{
    if (!socket)
        return;
    // The answer outlives the listener: the socket goes once everything is written.
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->setParent(nullptr);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!body.isEmpty())
        response += "Content-Type: text/html; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    socket->write(response);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void LoopbackCallbackListener::SendNotFound(QTcpSocket* socket)
{
    answer(socket, 404, "Not Found", {});
}

void LoopbackCallbackListener::SendSuccessPage()
{
    answer(m_callback, 200, "OK", SuccessPage());
    m_callback.clear();
}

void LoopbackCallbackListener::SendFailurePage()
{
    answer(m_callback, 400, "Bad Request", FailurePage());
    m_callback.clear();
}

QByteArray LoopbackCallbackListener::SuccessPage()
{
    return QStringLiteral("<html><body style=\"font-family:sans-serif;text-align:center;padding-top:3em\">"
                          "<h2>Anmeldung erfolgreich</h2>"
                          "<p>Sie können diesen Tab schließen und zu vanrik zurückkehren.</p></body></html>")
        .toUtf8();
}

QByteArray LoopbackCallbackListener::FailurePage()
{
    return QStringLiteral("<html><body style=\"font-family:sans-serif;text-align:center;padding-top:3em\">"
                          "<h2>Anmeldung fehlgeschlagen</h2>"
                          "<p>Bitte kehren Sie zu vanrik zurück und versuchen Sie es erneut.</p></body></html>")
        .toUtf8();
}

} // namespace vanrik
