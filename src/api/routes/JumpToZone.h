#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// Shows a zone, by its number, on the plan and selects it.
class JumpToZone final : public Route
{
public:
    explicit JumpToZone(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/zones/jump/(?<id>[^/]+)/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
