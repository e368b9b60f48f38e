#pragma once

#include "data/service/HttpHeaders.h"
#include "data/service/HttpResponse.h"

#include <QCoroTask>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace vanrik {

// An answer as it arrives: status and headers are there, the body is read from Body while it comes in.
// Dropping the message ends the transfer.
class HttpResponseMessage
{
public:
    int StatusCode = 0;
    QString ReasonPhrase;
    HttpHeaders Headers;
    // Readable; what has arrived so far. Never null in a message a handler returns.
    std::shared_ptr<QIODevice> Body;
    // Completes once the whole body has arrived; fails with HttpRequestError when the transfer broke off and with
    // OperationCanceledError when the caller cancelled. Unset: the body is already complete.
    std::function<QCoro::Task<void>()> Completion;

    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
    // Waits for the rest of the body and returns the whole answer.
    QCoro::Task<HttpResponse> ReadToEndAsync();
    // A message whose body is complete already.
    static HttpResponseMessage FromBytes(int statusCode, QString reasonPhrase, HttpHeaders headers, QByteArray body);
};

} // namespace vanrik
