#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// Opens a web or mail address (percent-encoded as a whole) in the user's browser or mail program.
class OpenExternalLink final : public Route
{
public:
    explicit OpenExternalLink(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/open-link/(?<link>[^/]+)/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
