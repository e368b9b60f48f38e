#pragma once

#include <QString>
#include <QUrl>

namespace vanrik {

class ILogger;

// Credentials and passwords go only to https addresses, or to this machine (loopback), so that a configured
// plain-http endpoint never carries a sign-in over the network.
class ApiEndpointGuard
{
public:
    static bool AllowsCredentials(const QUrl& address);
    // The endpoint when credentials may go there; otherwise logs it and gives the empty address, which callers
    // treat as unreachable.
    static QUrl Checked(const QString& endpoint, ILogger& logger);
};

} // namespace vanrik
