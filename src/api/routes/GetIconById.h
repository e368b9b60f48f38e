#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"

namespace vanrik::api {

// The icon of an element type: its stored picture, else the program picture its icon path names.
class GetIconById final : public Route
{
public:
    explicit GetIconById(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override { return QStringLiteral("^/api/icons/(?<id>[^/]+)/?$"); }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
