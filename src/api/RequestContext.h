#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <map>
#include <optional>
#include <stop_token>

namespace vanrik::api {

// One request to the local web API. Dictionaries compare their keys exactly.
class RequestContext
{
public:
    using Dictionary = std::map<QString, QString>;

    // ArgumentNullError "requestUri" for a missing or relative address, "method" for a blank method.
    RequestContext(const QUrl& requestUri, const QString& method, std::optional<Dictionary> headers = std::nullopt,
                   QByteArray body = {});

    const QUrl& Uri() const noexcept { return m_uri; }
    // As sent: method names compare ignoring case.
    const QString& Method() const noexcept { return m_method; }
    const Dictionary& RouteParameters() const noexcept { return m_routeParameters; }
    void setRouteParameters(Dictionary value) { m_routeParameters = std::move(value); }
    const Dictionary& QueryParameters() const noexcept { return m_queryParameters; }
    const Dictionary& Headers() const noexcept { return m_headers; }
    const QByteArray& Body() const noexcept { return m_body; }
    // Requested when the caller no longer waits for the answer (the page that asked went away).
    const std::stop_token& Cancellation() const noexcept { return m_cancellation; }
    void setCancellation(std::stop_token value) { m_cancellation = std::move(value); }

    // URL query syntax: a leading "?" is skipped, "+" is a blank, escapes are UTF-8; a pair without "=" is
    // skipped and a name given twice gets its values joined by ",".
    static Dictionary ParseQueryParameters(const QString& query);

    // The query parameter, or the fallback when absent.
    QString Query(const QString& name, const QString& fallback = {}) const;
    // The route parameter, "" when absent.
    QString Parameter(const QString& name) const;

private:
    QUrl m_uri;
    QString m_method;
    Dictionary m_routeParameters;
    Dictionary m_queryParameters;
    Dictionary m_headers;
    QByteArray m_body;
    std::stop_token m_cancellation;
};

} // namespace vanrik::api
