#pragma once

#include "utility/NText.h"

#include <QCoroTask>
#include <QUrl>

namespace vanrik {

// Hands addresses to the system: web pages to the browser, "mailto:" addresses to the mail program.
class IVanrikWebLauncher
{
public:
    virtual ~IVanrikWebLauncher() = default;
    // A launch the system refuses is only traced.
    virtual QCoro::Task<void> OpenWebsiteStatic(QUrl uri) = 0;
    // A file with the application of its type; false when it was not opened. FileNotFoundError for a missing file.
    virtual QCoro::Task<bool> OpenWithDefaultApplication(QString path);
    // "mailto:" + address, then "?subject=..." and/or "body=..." escaped and joined by "&".
    virtual QCoro::Task<void> OpenMail(QString address, NText subject, NText body);

    static QUrl MailUri(const QString& address, const NText& subject, const NText& body);
};

} // namespace vanrik
