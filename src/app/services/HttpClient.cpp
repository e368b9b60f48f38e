#include "app/services/HttpClient.h"

#include "data/service/ApiEndpointGuard.h"

#include <QTimer>
#include <optional>
#include <utility>

namespace vanrik {

namespace {

// The caller's cancellation joined with the client's time-out.
class Deadline
{
public:
    Deadline(std::stop_token caller, std::chrono::milliseconds timeout)
        : m_link(caller, [this] { m_source.request_stop(); })
    {
        if (timeout.count() > 0 && timeout != std::chrono::milliseconds::max()) {
            m_timer.setSingleShot(true);
            QObject::connect(&m_timer, &QTimer::timeout, [this] {
                m_expired = true;
                m_source.request_stop();
            });
            m_timer.start(timeout);
        }
    }
    std::stop_token token() const { return m_source.get_token(); }
    bool expired() const { return m_expired; }
    void stopTimer() { m_timer.stop(); }

private:
    std::stop_source m_source;
    std::stop_callback<std::function<void()>> m_link;
    QTimer m_timer;
    bool m_expired = false;
};

HttpRequestTimeoutError timeoutError(std::chrono::milliseconds timeout)
{
    return HttpRequestTimeoutError(
        QStringLiteral("The request was canceled due to the configured timeout of %1 seconds elapsing.")
            .arg(double(timeout.count()) / 1000.0));
}

} // namespace

HttpClient::HttpClient(std::unique_ptr<IHttpHandler> handler) : m_handler(std::move(handler)) {}

HttpRequest HttpClient::withDefaults(HttpRequest request) const
{
    QList<QByteArray> named;
    for (const auto& [name, value] : request.Headers.Entries())
        named.append(name.toLower());
    for (const auto& [name, value] : m_defaultHeaders.Entries())
        if (!named.contains(name.toLower()))
            request.Headers.Add(name, value);
    if (!ApiEndpointGuard::AllowsCredentials(request.Url)) {
        request.Headers.Remove(QByteArrayLiteral("Authorization"));
        request.Headers.Remove(QByteArrayLiteral("X-AUTH-TOKEN"));
    }
    return request;
}

QCoro::Task<HttpResponse> HttpClient::Send(HttpRequest request, std::stop_token cancel)
{
    const auto timeout = m_timeout;
    Deadline deadline(cancel, timeout);
    try {
        HttpResponseMessage message = co_await m_handler->SendAsync(withDefaults(std::move(request)), deadline.token());
        HttpResponse response = co_await message.ReadToEndAsync();
        co_return response;
    } catch (const OperationCanceledError&) {
        if (deadline.expired() && !cancel.stop_requested())
            throw timeoutError(timeout);
        throw;
    }
}

QCoro::Task<HttpResponseMessage> HttpClient::SendStreamed(HttpRequest request, std::stop_token cancel)
{
    const auto timeout = m_timeout;
    // The time-out ends at the headers; the caller's own cancellation keeps reaching the body, so the link from it
    // lives as long as the body.
    struct Link
    {
        std::stop_source source;
        std::optional<std::stop_callback<std::function<void()>>> byCaller;
    };
    auto link = std::make_shared<Link>();
    link->byCaller.emplace(cancel, [source = link->source]() mutable { source.request_stop(); });
    Deadline deadline({}, timeout);
    std::stop_callback byDeadline(deadline.token(), [source = link->source]() mutable { source.request_stop(); });
    try {
        HttpResponseMessage message =
            co_await m_handler->SendAsync(withDefaults(std::move(request)), link->source.get_token());
        deadline.stopTimer();
        auto body = std::make_shared<std::pair<std::shared_ptr<QIODevice>, std::shared_ptr<Link>>>(message.Body, link);
        message.Body = std::shared_ptr<QIODevice>(body, body->first.get());
        if (message.Completion)
            message.Completion = [inner = std::move(message.Completion), link] { return inner(); };
        co_return message;
    } catch (const OperationCanceledError&) {
        if (deadline.expired() && !cancel.stop_requested())
            throw timeoutError(timeout);
        throw;
    }
}

} // namespace vanrik
