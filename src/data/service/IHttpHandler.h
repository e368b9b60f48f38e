#pragma once

#include "data/service/HttpRequest.h"
#include "data/service/HttpRequestError.h"
#include "data/service/HttpResponseMessage.h"

#include <QCoroTask>
#include <stop_token>

namespace vanrik {

// One link of a client's chain: sends a request and completes when the answer's headers are in. A request that
// gets no answer fails with HttpRequestError; a cancelled one with OperationCanceledError. Used on the thread
// that created it.
class IHttpHandler
{
public:
    virtual ~IHttpHandler() = default;
    virtual QCoro::Task<HttpResponseMessage> SendAsync(HttpRequest request, std::stop_token cancel) = 0;
};

} // namespace vanrik
