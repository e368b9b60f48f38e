#include "app/AppInstanceHelper.h"

#include "app/RuntimeFolder.h"
#include "utility/Errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <qcorolocalsocket.h>

namespace vanrik {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 5000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kAcknowledge = QByteArrayLiteral("ok\n");

QString hashOf(const QString& key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}
} // namespace

AppInstanceHelper& AppInstanceHelper::Instance()
{
    static AppInstanceHelper* instance = new AppInstanceHelper();
    return *instance;
}

QString AppInstanceHelper::PathToKeyNormalization(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString AppInstanceHelper::ServerPathFor(const QString& key)
{
    return RuntimeFolder::File(QStringLiteral("project-") + hashOf(key));
}

AppInstanceHelper::Holder AppInstanceHelper::findOrRegister(const QString& key)
{
    if (key == m_heldKey && m_server)
        return Holder::This;
    const QString serverPath = ServerPathFor(key);
    QLockFile lock(serverPath + QStringLiteral(".lock"));
    if (!lock.tryLock(10000))
        return Holder::Failed;

    QLocalSocket probe;
    probe.connectToServer(serverPath);
    if (probe.waitForConnected(kConnectTimeoutMs)) {
        probe.disconnectFromServer();
        return Holder::Other;
    }
    // Nobody answers: a socket file left by a dead holder goes.
    QLocalServer::removeServer(serverPath);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverPath)) {
        delete server;
        return Holder::Failed;
    }
    // A process holds one key at a time.
    release();
    m_server = server;
    m_heldKey = key;
    connect(server, &QLocalServer::newConnection, this, &AppInstanceHelper::onConnection);
    return Holder::This;
}

void AppInstanceHelper::release()
{
    if (!m_server)
        return;
    m_server->close();
    m_server->deleteLater();
    m_server = nullptr;
    m_heldKey.clear();
}

void AppInstanceHelper::UnregisterKey(const QString& key)
{
    if (!key.isEmpty() && key == m_heldKey)
        release();
}

bool AppInstanceHelper::IsProjectAlreadyOpen(const QString& path)
{
    if (path.isEmpty())
        return false;
    return findOrRegister(PathToKeyNormalization(path)) == Holder::Other;
}

QCoro::Task<bool> AppInstanceHelper::RedirectIfProjectIsAlreadyOpen(QString path)
{
    if (path.isEmpty())
        co_return false;
    const QString key = PathToKeyNormalization(path);
    if (findOrRegister(key) != Holder::Other)
        co_return false;

    QLocalSocket socket;
    socket.connectToServer(ServerPathFor(key));
    if (!co_await qCoro(socket).waitForConnected(kConnectTimeoutMs))
        throw TimeoutError(QStringLiteral("The process that has the project open did not answer."));
    socket.write(kActivate);
    socket.flush();
    QByteArray answer;
    while (!answer.endsWith('\n')) {
        if (!co_await qCoro(socket).waitForReadyRead(kAnswerTimeoutMs))
            throw TimeoutError(QStringLiteral("The process that has the project open did not confirm the activation."));
        answer += socket.readAll();
    }
    socket.disconnectFromServer();
    co_return true;
}

void AppInstanceHelper::onConnection()
{
    while (QLocalSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine(64);
            if (line != kActivate) {
                socket->disconnectFromServer();
                return;
            }
            socket->write(kAcknowledge);
            socket->flush();
            Q_EMIT Activated();
        });
    }
}

} // namespace vanrik
