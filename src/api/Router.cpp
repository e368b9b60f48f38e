#include "api/Router.h"

namespace vanrik::api {

Router::Router(std::vector<std::unique_ptr<Route>> routes) : m_routes(std::move(routes)) {}

QString Router::PathOf(const QUrl& uri)
{
    QString path = uri.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

std::pair<Route*, RequestContext::Dictionary> Router::FindRoute(const RequestContext& context) const
{
    const QString path = PathOf(context.Uri());
    for (const auto& route : m_routes)
        if (auto parameters = route->MatchesUrl(path, context.Method()))
            return {route.get(), std::move(*parameters)};
    return {nullptr, {}};
}

QCoro::Task<ApiResponse> Router::RouteRequest(RequestContext& context)
{
    auto [route, parameters] = FindRoute(context);
    if (!route)
        co_return ApiResponse::Status(400);
    context.setRouteParameters(std::move(parameters));
    co_return co_await route->Execute(context);
}

} // namespace vanrik::api
