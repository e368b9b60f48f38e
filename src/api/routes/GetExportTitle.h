#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// The title of an export kind in the design the export pages use.
class GetExportTitle final : public Route
{
public:
    explicit GetExportTitle(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/title/(?<id>[^/]+)/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
