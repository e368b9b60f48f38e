#include "api/routes/GetProjectProperties.h"

#include "data/json/api/VanrikJsonContext.h"
#include "data/model/Project.h"
#include "data/repositories/IProjectRepository.h"
#include "data/settings/IAppSettings.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> GetProjectProperties::Execute(RequestContext& context)
{
    ProjectInfoResponse::Values v;
    IAppSettings& settings = required(m_services.settings, "settings");
    v.CreatorName = settings.Get(QStringLiteral("CreatorName"), NText());
    v.CreatorCompanyName = settings.Get(QStringLiteral("CreatorCompanyName"), NText());
    v.CreatorCompanyAddress = settings.Get(QStringLiteral("CreatorCompanyAddress"), NText());
    if (const auto logo = settings.CompanyLogo())
        v.CompanyLogo = logo->RawData();
    if (const auto project = m_services.project ? m_services.project->Project() : nullptr) {
        v.ClientAddress = project->ClientAddress();
        v.ClientName = project->ClientName();
        v.ObjectName = project->ObjectName();
        v.ObjectAddress = project->ObjectAddress();
        v.OperatorAddress = project->OperatorAddress();
        v.OperatorName = project->OperatorName();
        v.UserVersion = project->UserVersion();
        v.Region = project->Region();
    }
    const QByteArray json = VanrikJsonContext::ToUtf8(ProjectInfoResponse::From(v));
    co_return ApiResponse::Text(200, QStringLiteral("application/json"), QString::fromUtf8(json), context.Uri());
}

} // namespace vanrik::api
