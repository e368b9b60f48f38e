#pragma once

#include "data/service/HttpHeaders.h"

#include <QByteArray>
#include <QString>

namespace vanrik {

// A whole answer: status, headers and the complete body.
struct HttpResponse
{
    int StatusCode = 0;
    QString ReasonPhrase;
    HttpHeaders Headers;
    QByteArray Body;
    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
};

} // namespace vanrik
