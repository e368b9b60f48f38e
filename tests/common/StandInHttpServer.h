#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <optional>

namespace vanrik::test {

// One request as the stand-in received it.
struct RecordedRequest
{
    QByteArray Method;
    QByteArray Target; // as on the request line: a path, or a whole address when the stand-in acts as proxy
    QString Path;
    QString Query;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;

    // The first value of the header (names without regard to case), trimmed.
    std::optional<QByteArray> Header(const QByteArray& name) const;
    int HeaderCount(const QByteArray& name) const;
};

// What the stand-in answers.
struct CannedReply
{
    int Status = 200;
    QByteArray Reason = "OK";
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    int DelayMs = 0;                // the answer waits this long
    int BodyDelayMs = 0;            // the headers go out at once, the body this much later
    bool WithoutContentLength = false; // the body ends when the connection closes
    bool Drop = false;              // the connection closes without an answer
    bool DropInBody = false;        // headers and half the body, then the connection closes

    static CannedReply Text(int status, QByteArray reason, QByteArray body = {},
                            QByteArray contentType = "text/plain; charset=utf-8");
};

// An HTTP/1.1 server on 127.0.0.1 for tests: records every request and answers with canned replies per path (or
// from a handler), over TLS when given a certificate. It runs on the thread's event loop.
class StandInHttpServer : public QObject
{
public:
    using Handler = std::function<CannedReply(const RecordedRequest&)>;

    StandInHttpServer();
    // TLS with this certificate and key.
    StandInHttpServer(QSslCertificate certificate, QSslKey key);
    ~StandInHttpServer() override;

    quint16 Port() const;
    // "http://127.0.0.1:<port>" + path (https with TLS).
    QUrl Url(const QString& pathAndQuery = QStringLiteral("/")) const;

    // The answers for a path (without query): the first request gets the first, and so on; the last repeats.
    void SetReply(const QString& path, CannedReply reply);
    void SetReplies(const QString& path, QList<CannedReply> replies);
    // Asked for every request whose path has no canned reply; without it such requests get 404.
    void SetHandler(Handler handler);

    const QList<RecordedRequest>& Requests() const { return m_requests; }
    QList<RecordedRequest> RequestsTo(const QString& path) const;
    void ClearRequests() { m_requests.clear(); }

private:
    class Server;
    struct Connection;
    void accept(qintptr descriptor);
    void onReadable(Connection* connection);
    CannedReply replyFor(const RecordedRequest& request);
    void answer(Connection* connection, const CannedReply& reply);

    Server* m_server = nullptr;
    std::optional<std::pair<QSslCertificate, QSslKey>> m_tls;
    QMap<QString, QList<CannedReply>> m_replies;
    QMap<QString, int> m_served;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
};

} // namespace vanrik::test
