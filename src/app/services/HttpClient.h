#pragma once

#include "data/service/IHttpClient.h"
#include "data/service/IHttpHandler.h"

#include <memory>

namespace vanrik {

// A client over a chain of handlers: adds the default headers to each request, keeps the time-out and reads
// whole answers.
class HttpClient final : public IHttpClient
{
public:
    explicit HttpClient(std::unique_ptr<IHttpHandler> handler);

    HttpHeaders& DefaultRequestHeaders() override { return m_defaultHeaders; }
    std::chrono::milliseconds Timeout() const override { return m_timeout; }
    void SetTimeout(std::chrono::milliseconds timeout) override { m_timeout = timeout; }

    QCoro::Task<HttpResponse> Send(HttpRequest request, std::stop_token cancel) override;
    QCoro::Task<HttpResponseMessage> SendStreamed(HttpRequest request, std::stop_token cancel) override;

private:
    QCoro::Task<HttpResponse> send(HttpRequest request, std::stop_token cancel, bool whole,
                                   std::optional<HttpResponseMessage>* streamed);
    HttpRequest withDefaults(HttpRequest request) const;

    std::shared_ptr<IHttpHandler> m_handler;
    HttpHeaders m_defaultHeaders;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

} // namespace vanrik
