#pragma once

#include "api/ApiServices.h"
#include "api/Router.h"

namespace vanrik::api {

// The local web API of the system's own pages: requests under "/api/" that never leave the process.
class VanrikApi
{
public:
    explicit VanrikApi(std::unique_ptr<Router> router);

    // The routes in their order, over the open project's services.
    static std::unique_ptr<VanrikApi> Create(const ApiServices& services);

    QCoro::Task<ApiResponse> HandleApiRequestAsync(RequestContext& context);
    Router& router() const noexcept { return *m_router; }

private:
    std::unique_ptr<Router> m_router;
};

} // namespace vanrik::api
