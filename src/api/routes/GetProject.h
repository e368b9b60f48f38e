#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// The whole project as the internal form of the JSON export.
class GetProject final : public Route
{
public:
    explicit GetProject(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/project/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
