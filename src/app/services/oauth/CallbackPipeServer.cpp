#include "app/services/oauth/CallbackPipeServer.h"

#include "app/LoginRedirect.h"
#include "platform/FileLock.h"
#include "utility/Errors.h"

#include <QFile>

namespace vanrik {

namespace {
constexpr int kProbeTimeoutMs = 200;
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
} // namespace

CallbackPipeServer::CallbackPipeServer(QString path, std::unique_ptr<FileLock> lock)
    : m_path(std::move(path)), m_lock(std::move(lock)), m_server(std::make_unique<QLocalServer>())
{
}

CallbackPipeServer::~CallbackPipeServer()
{
    if (m_socket)
        m_socket->abort();
    delete m_socket.data();
    // Closing removes our own socket file; the lock goes last, so no other login replaces it meanwhile.
    m_server->close();
    m_server.reset();
    m_lock.reset();
}

std::unique_ptr<CallbackPipeServer> CallbackPipeServer::CreateCurrentUserPipeServer()
{
    const QString path = LoginRedirect::CallbackSocketPath();
    std::unique_ptr<FileLock> lock = FileLock::TryLock(path + QStringLiteral(".lock"));
    if (!lock)
        throw IOError(QStringLiteral("Another login is waiting for its callback."));
    // With the lock held no login of ours listens; a server that still answers belongs to some other process,
    // whose socket is never removed.
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kProbeTimeoutMs)) {
            probe.abort();
            throw IOError(QStringLiteral("Another process listens at the login callback socket."));
        }
    }
    QLocalServer::removeServer(path);
    std::unique_ptr<CallbackPipeServer> server(new CallbackPipeServer(path, std::move(lock)));
    server->m_server->setSocketOptions(QLocalServer::UserAccessOption);
    server->m_server->setMaxPendingConnections(1);
    if (!server->m_server->listen(path))
        throw IOError(QStringLiteral("The login callback socket could not be created: %1")
                          .arg(server->m_server->errorString()));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return server;
}

void CallbackPipeServer::AcceptOneLine(std::function<void(QString)> onLine,
                                       std::function<void(std::exception_ptr)> onFailure)
{
    m_onLine = std::move(onLine);
    m_onFailure = std::move(onFailure);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { onConnection(); });
    if (m_server->hasPendingConnections())
        onConnection();
}

void CallbackPipeServer::onConnection()
{
    if (m_socket || m_done)
        return;
    m_socket = m_server->nextPendingConnection();
    if (!m_socket)
        return;
    // One connection per login: nobody else gets through once it is in.
    m_server->close();
    QObject::connect(m_socket, &QLocalSocket::readyRead, m_server.get(), [this] { onReadable(); });
    QObject::connect(m_socket, &QLocalSocket::disconnected, m_server.get(), [this] { finish(true); });
    QObject::connect(m_socket, &QLocalSocket::errorOccurred, m_server.get(), [this](QLocalSocket::LocalSocketError e) {
        if (e == QLocalSocket::PeerClosedError)
            finish(true);
        else if (!m_done) {
            m_done = true;
            if (m_onFailure)
                m_onFailure(std::make_exception_ptr(IOError(m_socket->errorString())));
        }
    });
    onReadable();
    if (m_socket && m_socket->state() == QLocalSocket::UnconnectedState)
        finish(true);
}

void CallbackPipeServer::onReadable()
{
    if (!m_socket || m_done)
        return;
    m_buffer += m_socket->readAll();
    finish(false);
}

void CallbackPipeServer::finish(bool atEnd)
{
    if (m_done)
        return;
    if (atEnd && m_socket)
        m_buffer += m_socket->readAll();
    qsizetype end = m_buffer.indexOf('\n');
    if (end < 0 && m_buffer.size() > kMaxLine) {
        m_done = true;
        if (m_onFailure)
            m_onFailure(std::make_exception_ptr(FormatError(QStringLiteral("The login callback line is too long."))));
        return;
    }
    if (end < 0 && !atEnd)
        return;
    m_done = true;
    QByteArray line = end < 0 ? m_buffer : m_buffer.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith(kByteOrderMark))
        line.remove(0, kByteOrderMark.size());
    if (!line.isEmpty() && m_onLine)
        m_onLine(QString::fromUtf8(line));
}

} // namespace vanrik
