#pragma once

#include <QByteArray>
#include <QString>

namespace vanrik {

// A response made in the process for a request of a web view: status, reason, the raw header text (which may
// start with the status line) and the body.
struct WebResourceResponse
{
    int StatusCode = 200;
    QString ReasonPhrase;
    QString Headers;
    QByteArray Body;
    // Why a request failed, for a page that shows it; "" when it did not fail or gave no reason.
    QString Failure;

    // The media type named by the header text's "Content-Type" line; "" when it names none.
    QByteArray ContentType() const;
};

} // namespace vanrik
