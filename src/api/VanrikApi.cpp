#include "api/VanrikApi.h"

#include "api/routes/GetExportTitle.h"
#include "api/routes/GetIconById.h"
#include "api/routes/GetPreviewGrid.h"
#include "api/routes/GetProject.h"
#include "api/routes/GetProjectProperties.h"
#include "api/routes/GetVisibleProperties.h"
#include "api/routes/JumpToElement.h"
#include "api/routes/JumpToZone.h"
#include "api/routes/OpenExternalLink.h"
#include "api/routes/OpenPropertiesPage.h"
#include "api/routes/ReleaseNotes.h"

namespace vanrik::api {

VanrikApi::VanrikApi(std::unique_ptr<Router> router) : m_router(std::move(router)) {}

std::unique_ptr<VanrikApi> VanrikApi::Create(const ApiServices& services)
{
    std::vector<std::unique_ptr<Route>> routes;
    routes.push_back(std::make_unique<GetIconById>(services));
    routes.push_back(std::make_unique<JumpToElement>(services));
    routes.push_back(std::make_unique<JumpToZone>(services));
    routes.push_back(std::make_unique<ReleaseNotes>(services));
    routes.push_back(std::make_unique<OpenExternalLink>(services));
    routes.push_back(std::make_unique<OpenPropertiesPage>(services));
    routes.push_back(std::make_unique<GetExportTitle>(services));
    routes.push_back(std::make_unique<GetProjectProperties>(services));
    routes.push_back(std::make_unique<GetProject>(services));
    routes.push_back(std::make_unique<GetVisibleProperties>(services));
    // The system's own preview client.
    routes.push_back(std::make_unique<GetPreviewGrid>(services));
    return std::make_unique<VanrikApi>(std::make_unique<Router>(std::move(routes)));
}

QCoro::Task<ApiResponse> VanrikApi::HandleApiRequestAsync(RequestContext& context)
{
    co_return co_await m_router->RouteRequest(context);
}

} // namespace vanrik::api
