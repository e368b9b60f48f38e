#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// The list columns the latest export page shows for a kind, joined by ",".
class GetVisibleProperties final : public Route
{
public:
    explicit GetVisibleProperties(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/visible-props/(?<id>[^/]+)/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
