#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// Opens the properties window of a plan element.
class OpenPropertiesPage final : public Route
{
public:
    explicit OpenPropertiesPage(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/elements/settings/(?<id>[^/]+)/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
