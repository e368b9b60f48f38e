#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// Shows a plan element on the plan and selects it.
class JumpToElement final : public Route
{
public:
    explicit JumpToElement(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/elements/jump/(?<id>[^/]+)/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
