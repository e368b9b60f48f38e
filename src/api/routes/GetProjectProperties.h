#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// The creator's and the project's header data of the exports.
class GetProjectProperties final : public Route
{
public:
    explicit GetProjectProperties(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/project-props/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
