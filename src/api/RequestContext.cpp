#include "api/RequestContext.h"

#include "utility/Errors.h"

namespace vanrik::api {

namespace {

QString decode(QString text)
{
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

RequestContext::RequestContext(const QUrl& requestUri, const QString& method, std::optional<Dictionary> headers,
                               QByteArray body)
    : m_uri(requestUri), m_method(method), m_headers(headers ? std::move(*headers) : Dictionary()),
      m_body(std::move(body))
{
    if (!m_uri.isValid() || m_uri.isRelative())
        throw ArgumentNullError(QStringLiteral("requestUri"));
    if (m_method.trimmed().isEmpty())
        throw ArgumentNullError(QStringLiteral("method"));
    m_queryParameters = ParseQueryParameters(m_uri.query(QUrl::FullyEncoded));
}

RequestContext::Dictionary RequestContext::ParseQueryParameters(const QString& query)
{
    Dictionary result;
    if (query.trimmed().isEmpty())
        return result;
    QStringView rest(query);
    if (rest.startsWith(QLatin1Char('?')))
        rest = rest.mid(1);
    for (const QStringView pair : rest.split(QLatin1Char('&'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = decode(pair.left(equals).toString());
        const QString value = decode(pair.mid(equals + 1).toString());
        auto [it, inserted] = result.emplace(name, value);
        if (!inserted)
            it->second += QLatin1Char(',') + value;
    }
    return result;
}

QString RequestContext::Query(const QString& name, const QString& fallback) const
{
    const auto it = m_queryParameters.find(name);
    return it == m_queryParameters.end() ? fallback : it->second;
}

QString RequestContext::Parameter(const QString& name) const
{
    const auto it = m_routeParameters.find(name);
    return it == m_routeParameters.end() ? QString() : it->second;
}

} // namespace vanrik::api
