#pragma once

#include "api/Route.h"

#include <memory>
#include <vector>

namespace vanrik::api {

// Hands a request to the first route, in their order, that answers its method and path.
class Router
{
public:
    explicit Router(std::vector<std::unique_ptr<Route>> routes);

    // 400 without content when no route matches.
    QCoro::Task<ApiResponse> RouteRequest(RequestContext& context);
    // The route that answers, with its parameters; none when no route matches.
    std::pair<Route*, RequestContext::Dictionary> FindRoute(const RequestContext& context) const;
    const std::vector<std::unique_ptr<Route>>& Routes() const noexcept { return m_routes; }

    // The request's path with its escapes and without trailing "/".
    static QString PathOf(const QUrl& uri);

private:
    std::vector<std::unique_ptr<Route>> m_routes;
};

} // namespace vanrik::api
