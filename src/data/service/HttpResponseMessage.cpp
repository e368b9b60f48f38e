#include "data/service/HttpResponseMessage.h"

#include <QBuffer>

namespace vanrik {

QCoro::Task<HttpResponse> HttpResponseMessage::ReadToEndAsync()
{
    if (Completion)
        co_await Completion();
    HttpResponse response;
    response.StatusCode = StatusCode;
    response.ReasonPhrase = ReasonPhrase;
    response.Headers = Headers;
    if (Body)
        response.Body = Body->readAll();
    co_return response;
}

HttpResponseMessage HttpResponseMessage::FromBytes(int statusCode, QString reasonPhrase, HttpHeaders headers,
                                                   QByteArray body)
{
    HttpResponseMessage m;
    m.StatusCode = statusCode;
    m.ReasonPhrase = std::move(reasonPhrase);
    m.Headers = std::move(headers);
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(std::move(body));
    buffer->open(QIODevice::ReadOnly);
    m.Body = std::move(buffer);
    return m;
}

} // namespace vanrik
