#include "common/StandInHttpServer.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace vanrik::test {

std::optional<QByteArray> RecordedRequest::Header(const QByteArray& name) const
{
    for (const auto& [n, v] : Headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

int RecordedRequest::HeaderCount(const QByteArray& name) const
{
    int count = 0;
    for (const auto& [n, v] : Headers)
        count += n.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

CannedReply CannedReply::Text(int status, QByteArray reason, QByteArray body, QByteArray contentType)
{
    CannedReply r;
    r.Status = status;
    r.Reason = std::move(reason);
    r.Body = std::move(body);
    if (!contentType.isEmpty())
        r.Headers.append({"Content-Type", contentType});
    return r;
}

class StandInHttpServer::Server final : public QTcpServer
{
public:
    explicit Server(StandInHttpServer* owner) : QTcpServer(owner), m_owner(owner) {}

protected:
    void incomingConnection(qintptr descriptor) override { m_owner->accept(descriptor); }

private:
    StandInHttpServer* m_owner;
};

struct StandInHttpServer::Connection
{
    QTcpSocket* socket = nullptr;
    QByteArray buffer;
    bool busy = false; // an answer is pending (delayed); later requests wait
};

StandInHttpServer::StandInHttpServer() : m_server(new Server(this))
{
    m_server->listen(QHostAddress::LocalHost);
}

StandInHttpServer::StandInHttpServer(QSslCertificate certificate, QSslKey key) : StandInHttpServer()
{
    m_tls = std::pair{std::move(certificate), std::move(key)};
}

StandInHttpServer::~StandInHttpServer() = default;

quint16 StandInHttpServer::Port() const
{
    return m_server->serverPort();
}

QUrl StandInHttpServer::Url(const QString& pathAndQuery) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(Port())
                    .arg(pathAndQuery));
}

void StandInHttpServer::SetReply(const QString& path, CannedReply reply)
{
    SetReplies(path, {std::move(reply)});
}

void StandInHttpServer::SetReplies(const QString& path, QList<CannedReply> replies)
{
    m_replies[path] = std::move(replies);
    m_served[path] = 0;
}

void StandInHttpServer::SetHandler(Handler handler)
{
    m_handler = std::move(handler);
}

QList<RecordedRequest> StandInHttpServer::RequestsTo(const QString& path) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : m_requests)
        if (r.Path == path)
            out.append(r);
    return out;
}

void StandInHttpServer::accept(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (m_tls) {
        auto* ssl = new QSslSocket(this);
        ssl->setSocketDescriptor(descriptor);
        ssl->setLocalCertificate(m_tls->first);
        ssl->setPrivateKey(m_tls->second);
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    // The connection lives as long as the socket's handlers hold it.
    auto connection = std::make_shared<Connection>(Connection{socket, {}, false});
    connect(socket, &QTcpSocket::readyRead, this, [this, connection] { onReadable(connection.get()); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void StandInHttpServer::onReadable(Connection* connection)
{
    connection->buffer += connection->socket->readAll();
    while (!connection->busy) {
        const qsizetype end = connection->buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = connection->buffer.left(end).split('\n');
        RecordedRequest request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.Method = first.value(0);
        request.Target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        qsizetype bodyStart = end + 4;
        if (request.Header("Transfer-Encoding").value_or(QByteArray()).toLower().contains("chunked")) {
            QByteArray body;
            qsizetype at = bodyStart;
            for (;;) {
                const qsizetype lineEnd = connection->buffer.indexOf("\r\n", at);
                if (lineEnd < 0)
                    return;
                bool ok = false;
                const qsizetype size = connection->buffer.mid(at, lineEnd - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok)
                    return;
                if (connection->buffer.size() < lineEnd + 2 + size + 2)
                    return;
                if (size == 0) {
                    const qsizetype trailerEnd = connection->buffer.indexOf("\r\n", lineEnd + 2);
                    if (trailerEnd < 0)
                        return;
                    at = trailerEnd + 2;
                    break;
                }
                body += connection->buffer.mid(lineEnd + 2, size);
                at = lineEnd + 2 + size + 2;
            }
            request.Body = body;
            connection->buffer.remove(0, at);
        } else {
            const qsizetype length = request.Header("Content-Length").value_or("0").toLongLong();
            if (connection->buffer.size() < bodyStart + length)
                return;
            request.Body = connection->buffer.mid(bodyStart, length);
            connection->buffer.remove(0, bodyStart + length);
        }
        const QUrl url = request.Target.startsWith('/') ? QUrl(QStringLiteral("http://stand-in") + QString::fromUtf8(request.Target))
                                                        : QUrl(QString::fromUtf8(request.Target));
        request.Path = url.path();
        request.Query = url.query(QUrl::FullyEncoded);
        m_requests.append(request);
        const CannedReply reply = replyFor(request);
        if (reply.DelayMs > 0) {
            connection->busy = true;
            QPointer<QTcpSocket> socket(connection->socket);
            QTimer::singleShot(reply.DelayMs, socket, [this, socket, connection, reply] {
                connection->busy = false;
                answer(connection, reply);
                if (socket && socket->state() == QAbstractSocket::ConnectedState)
                    onReadable(connection);
            });
            return;
        }
        answer(connection, reply);
        if (connection->socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

CannedReply StandInHttpServer::replyFor(const RecordedRequest& request)
{
    if (m_replies.contains(request.Path)) {
        const QList<CannedReply>& replies = m_replies[request.Path];
        int& served = m_served[request.Path];
        const CannedReply reply = replies.value(std::min<qsizetype>(served, replies.size() - 1));
        ++served;
        return reply;
    }
    if (m_handler)
        return m_handler(request);
    return CannedReply::Text(404, "Not Found");
}

void StandInHttpServer::answer(Connection* connection, const CannedReply& reply)
{
    QTcpSocket* socket = connection->socket;
    if (reply.Drop) {
        socket->abort();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' + reply.Reason + "\r\n";
    for (const auto& [name, value] : reply.Headers)
        head += name + ": " + value + "\r\n";
    const bool closing = reply.WithoutContentLength || reply.DropInBody;
    if (reply.WithoutContentLength)
        head += "Connection: close\r\n";
    else
        head += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n";
    head += "\r\n";
    socket->write(head);
    const QByteArray body = reply.DropInBody ? reply.Body.left(reply.Body.size() / 2) : reply.Body;
    auto finish = [socket, body, closing, abort = reply.DropInBody] {
        socket->write(body);
        if (abort) {
            socket->flush();
            socket->abort();
        } else if (closing) {
            socket->disconnectFromHost();
        }
    };
    if (reply.BodyDelayMs > 0) {
        socket->flush();
        QTimer::singleShot(reply.BodyDelayMs, socket, finish);
    } else {
        finish();
    }
}

} // namespace vanrik::test
