#pragma once

#include "data/service/HttpHeaders.h"
#include "data/service/HttpRequest.h"
#include "data/service/HttpRequestError.h"
#include "data/service/HttpResponse.h"
#include "data/service/HttpResponseMessage.h"

#include <QCoroTask>
#include <chrono>
#include <stop_token>

namespace vanrik {

// One client of the web; it lives until the caller drops it, which also ends its handler chain. Used on the
// thread that created it.
class IHttpClient
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{100'000};

    virtual ~IHttpClient() = default;
    // Sent with every request unless the request names the header itself.
    virtual HttpHeaders& DefaultRequestHeaders() = 0;
    virtual std::chrono::milliseconds Timeout() const = 0;
    virtual void SetTimeout(std::chrono::milliseconds timeout) = 0;

    // The whole answer, whatever its status. HttpRequestError when there is none (HttpRequestTimeoutError after
    // the time-out), OperationCanceledError when the caller cancelled.
    virtual QCoro::Task<HttpResponse> Send(HttpRequest request, std::stop_token cancel = {}) = 0;
    // Completes at the answer's headers; the body follows through the message. The time-out covers the wait for
    // the headers; the caller's cancellation also ends the body.
    virtual QCoro::Task<HttpResponseMessage> SendStreamed(HttpRequest request, std::stop_token cancel = {}) = 0;
};

} // namespace vanrik
