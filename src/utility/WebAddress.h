#pragma once

#include <QString>
#include <QUrl>

namespace vanrik {

// Addresses on the maker's web site, built from the configured endpoint.
class WebAddress
{
public:
    // The endpoint with the path appended under its own path, with exactly one "/" between them; the endpoint's
    // query stays. An endpoint that is empty, not absolute or without a host gives an empty address: nothing is
    // configured.
    static QUrl Join(const QString& endpoint, const QString& path);
    static QUrl Join(const QUrl& endpoint, const QString& path);
    // A mail address keeps of its query only the fields of the message: "subject", "body", "cc" and "bcc" (any
    // letter case). Others, such as attachments a mail program may honour, are dropped. Other addresses stay.
    static QUrl WithMailFieldsOnly(const QUrl& address);
};

} // namespace vanrik
