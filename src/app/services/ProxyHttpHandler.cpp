#include "app/services/ProxyHttpHandler.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <coroutine>

namespace vanrik {

namespace {

class SystemProxyFactory final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

// An error that comes with the server's answer (a status the server sent) rather than instead of it.
bool isAnswerError(QNetworkReply::NetworkError error)
{
    // 400 comes as ProtocolInvalidOperationError; OAuth servers send their error answers with it.
    return error == QNetworkReply::NoError || error == QNetworkReply::ProxyAuthenticationRequiredError
           || error == QNetworkReply::ProtocolInvalidOperationError
           || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

bool hasStatus(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Resumes once the reply has its headers or has ended; queued, so the coroutine never runs inside the reply's own
// signal.
struct ReplyAwaiter
{
    QNetworkReply* reply;
    bool untilFinished;

    bool await_ready() const { return reply->isFinished() || (!untilFinished && hasStatus(reply)); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        struct Links
        {
            QMetaObject::Connection headers, finished;
            bool resumed = false;
        };
        auto links = std::make_shared<Links>();
        auto resume = [handle, links] {
            if (links->resumed)
                return;
            links->resumed = true;
            QObject::disconnect(links->headers);
            QObject::disconnect(links->finished);
            handle.resume();
        };
        if (!untilFinished)
            links->headers = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, resume] {
                if (hasStatus(reply))
                    resume();
            }, Qt::QueuedConnection);
        links->finished = QObject::connect(reply, &QNetworkReply::finished, reply, resume, Qt::QueuedConnection);
    }
    void await_resume() const {}
};

// Owns a reply for as long as its body may be read, aborting it when the caller cancels.
struct ReplyHolder
{
    std::shared_ptr<QNetworkAccessManager> manager; // outlives the reply
    std::unique_ptr<QNetworkReply> reply;
    std::shared_ptr<QIODevice> upload;
    // Destroyed first: a cancellation running on another thread is waited for before the reply goes.
    std::optional<std::stop_callback<std::function<void()>>> onCancel;
    std::stop_token cancel;

    ~ReplyHolder() { onCancel.reset(); }
};

QString failureText(QNetworkReply* reply)
{
    return reply->errorString();
}

// Failures of the connection itself rather than of the protocol spoken over it.
bool isSocketError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void throwRequestError(QNetworkReply* reply)
{
    if (isSocketError(reply->error()))
        throw HttpSocketError(failureText(reply), int(reply->error()));
    throw HttpRequestError(failureText(reply));
}

void throwIfFailed(ReplyHolder& holder)
{
    if (holder.cancel.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
    QNetworkReply* reply = holder.reply.get();
    if (reply->isFinished() && !isAnswerError(reply->error()))
        throwRequestError(reply);
    if (reply->isFinished() && !hasStatus(reply))
        throwRequestError(reply);
}

QNetworkReply* start(QNetworkAccessManager& manager, const QNetworkRequest& request, const HttpRequest& message,
                     std::shared_ptr<QIODevice>& upload)
{
    const QByteArray method = message.Method.toUpper();
    if (!message.Content) {
        if (method == "GET")
            return manager.get(request);
        if (method == "HEAD")
            return manager.head(request);
        if (method == "DELETE")
            return manager.deleteResource(request);
        return manager.sendCustomRequest(request, message.Method);
    }
    if (message.Content->IsStream()) {
        upload = message.Content->Stream();
        return manager.sendCustomRequest(request, message.Method, upload.get());
    }
    return manager.sendCustomRequest(request, message.Method, message.Content->Bytes());
}

} // namespace

ProxyHttpHandler::ProxyHttpHandler(std::optional<std::pair<QString, QString>> proxyCredentials)
    : m_manager(std::make_shared<QNetworkAccessManager>())
{
    m_manager->setProxyFactory(new SystemProxyFactory);
    m_manager->setAutoDeleteReplies(false);
    if (proxyCredentials) {
        // Only this handler's proxy gets them, offered once, so a proxy that refuses them answers
        // with its refusal instead of asking forever.
        // Each of the manager's connections asks with an authenticator of its own; the second question on one
        // means the proxy refused the credentials.
        auto offered = std::make_shared<QSet<QAuthenticator*>>();
        QObject::connect(m_manager.get(), &QNetworkAccessManager::proxyAuthenticationRequired, m_manager.get(),
                         [credentials = *proxyCredentials, offered](const QNetworkProxy&, QAuthenticator* authenticator) {
                             if (offered->contains(authenticator))
                                 return;
                             offered->insert(authenticator);
                             authenticator->setUser(credentials.first);
                             authenticator->setPassword(credentials.second);
                         });
    }
}

ProxyHttpHandler::~ProxyHttpHandler() = default;

QCoro::Task<HttpResponseMessage> ProxyHttpHandler::SendAsync(HttpRequest request, std::stop_token cancel)
{
    if (cancel.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
    QNetworkRequest networkRequest(request.Url);
    // Joined per name: Qt keeps one value per header.
    auto apply = [&networkRequest](const HttpHeaders& headers) {
        for (const auto& [name, value] : headers.Entries()) {
            const QByteArray old = networkRequest.rawHeader(name);
            networkRequest.setRawHeader(name, networkRequest.hasRawHeader(name) ? old + ", " + value : value);
        }
    };
    apply(request.Headers);
    if (request.Content) {
        apply(request.Content->Headers);
        if (const auto length = request.Content->Length())
            networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, *length);
    }

    auto holder = std::make_shared<ReplyHolder>();
    holder->manager = m_manager;
    holder->cancel = cancel;
    holder->reply.reset(start(*m_manager, networkRequest, request, holder->upload));
    QPointer<QNetworkReply> target(holder->reply.get());
    holder->onCancel.emplace(cancel, std::function<void()>([target] {
        QMetaObject::invokeMethod(
            target, [target] { if (target) target->abort(); }, Qt::QueuedConnection);
    }));

    co_await ReplyAwaiter{holder->reply.get(), false};
    throwIfFailed(*holder);

    QNetworkReply* reply = holder->reply.get();
    HttpResponseMessage message;
    message.StatusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    message.ReasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        message.Headers.Add(name, value);
    // The device stays readable while the holder lives; the message keeps it.
    message.Body = std::shared_ptr<QIODevice>(holder, reply);
    message.Completion = [holder]() -> QCoro::Task<void> {
        co_await ReplyAwaiter{holder->reply.get(), true};
        throwIfFailed(*holder);
    };
    co_return message;
}

} // namespace vanrik
