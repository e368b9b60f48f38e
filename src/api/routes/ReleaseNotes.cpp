#include "api/routes/ReleaseNotes.h"

#include "platform/IPolicySettingsService.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> ReleaseNotes::Execute(RequestContext& context)
{
    const QString json = QStringLiteral("application/json");
    if (m_services.policies && !m_services.policies->AreReleaseNotesEnabled())
        co_return ApiResponse::Text(200, json, QStringLiteral("{}"), context.Uri());
    // No feed is fetched yet: the page gets what a failed download gives it.
    co_return ApiResponse::Text(404, json, QString(), context.Uri());
}

} // namespace vanrik::api
