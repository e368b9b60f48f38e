#pragma once

#include "api/ApiResponse.h"
#include "api/RequestContext.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <optional>

namespace vanrik::api {

// One answer of the local web API: the method and path pattern it answers, and what it does.
class Route
{
public:
    virtual ~Route() = default;

    virtual QString Method() const { return QStringLiteral("GET"); }
    // Matched against the request path ignoring case.
    virtual QString RequestRegex() const = 0;
    virtual QCoro::Task<ApiResponse> Execute(RequestContext& context) = 0;

    // The named groups of the match (name -> captured text, "" for a group that took no part), or none when
    // the method or the path differ.
    std::optional<RequestContext::Dictionary> MatchesUrl(const QString& path, const QString& method) const;

private:
    mutable std::optional<QRegularExpression> m_regex;
};

} // namespace vanrik::api
