#include "data/service/ApiEndpointGuard.h"

#include "utility/ILogger.h"

#include <QHostAddress>

namespace vanrik {

bool ApiEndpointGuard::AllowsCredentials(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    const QString host = address.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

QUrl ApiEndpointGuard::Checked(const QString& endpoint, ILogger& logger)
{
    const QUrl address(endpoint, QUrl::StrictMode);
    if (AllowsCredentials(address))
        return address;
    // Only scheme and host: the endpoint may carry a query meant for the server alone.
    logger.LogWarning(QStringLiteral("The web service address {Scheme}://{Host} is not https; it is not used."),
                      {address.scheme(), address.host()});
    return QUrl();
}

} // namespace vanrik
