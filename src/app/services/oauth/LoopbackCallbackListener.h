#pragma once

#include "app/services/oauth/CallbackSlot.h"
#include "utility/NText.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <memory>

namespace vanrik {

// The loopback channel of a browser login: an HTTP listener on 127.0.0.1 that waits for the browser's request
// for the callback path. Every other request gets 404. The browser's callback request stays open until the login
// knows its outcome, so the browser is told "success" only when the sign-in really succeeded. Any local process or
// web page can reach the port: a callback without the login's state gets the failure page and the listener goes on
// waiting for the real one.
class LoopbackCallbackListener
{
public:
    // The request head a browser sends is small; a longer one is not a callback.
    static constexpr int kMaxRequestHead = 16 * 1024;

    LoopbackCallbackListener();
    ~LoopbackCallbackListener();
    LoopbackCallbackListener(const LoopbackCallbackListener&) = delete;
    LoopbackCallbackListener& operator=(const LoopbackCallbackListener&) = delete;

    // Listens on 127.0.0.1 at the port; false (with the reason in Error()) when the port is taken.
    bool Start(quint16 port);
    QString Error() const { return m_error; }
    quint16 Port() const;
    void Close();

    // Only a callback whose "state" parameter is exactly this one counts; none: a callback without "state".
    void ExpectState(NText state) { m_expectedState = std::move(state); }

    // The complete address of the callback request, query included. A stop closes the listener and ends the
    // wait with OperationCanceledError.
    QCoro::Task<QUrl> AcceptCallbackAsync(std::stop_token stop);

    // The answer to the browser's callback request; once, and only after the callback arrived.
    void SendSuccessPage();
    void SendFailurePage();

    static QByteArray SuccessPage();
    static QByteArray FailurePage();

    // The request target of an HTTP request head ("GET /path?q HTTP/1.1"), or empty when the head is not one.
    static QByteArray RequestTarget(const QByteArray& head);

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    static void answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body);
    static void SendNotFound(QTcpSocket* socket);
    bool carriesExpectedState(const QUrl& address) const;

    std::unique_ptr<QTcpServer> m_server;
    QHash<QTcpSocket*, QByteArray> m_heads;
    QPointer<QTcpSocket> m_callback;
    CallbackSlot m_slot;
    NText m_expectedState;
    QString m_error;
};

} // namespace vanrik
