#include "api/Route.h"

namespace vanrik::api {

std::optional<RequestContext::Dictionary> Route::MatchesUrl(const QString& path, const QString& method) const
{
    if (method.compare(Method(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (!m_regex)
        m_regex.emplace(RequestRegex(),
                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = m_regex->match(path);
    if (!match.hasMatch())
        return std::nullopt;
    RequestContext::Dictionary parameters;
    for (const QString& name : m_regex->namedCaptureGroups())
        if (!name.isEmpty())
            parameters.emplace(name, match.captured(name));
    return parameters;
}

} // namespace vanrik::api
