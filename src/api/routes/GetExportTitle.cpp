#include "api/routes/GetExportTitle.h"

#include "api/ExportTypeParameter.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/export/TuevDesign.h"
#include "platform/IPolicySettingsService.h"

namespace vanrik::api {

QCoro::Task<ApiResponse> GetExportTitle::Execute(RequestContext& context)
{
    const auto type = ExportTypeParameter::Parse(context.Parameter(QStringLiteral("id")));
    if (!type)
        co_return ApiResponse::Status(400, context.Uri());
    const QString region = context.Query(QStringLiteral("region"), QStringLiteral("de-DE"));
    const bool partial =
        context.Query(QStringLiteral("partial")).trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    const QString zone = context.Query(QStringLiteral("zone"));
    std::unique_ptr<IMatrixDesign> design;
    if (m_services.policies && m_services.policies->UseTuevDesign())
        design = std::make_unique<TuevDesign>();
    else
        design = std::make_unique<DefaultMatrixDesign>(required(m_services.settings, "settings"));
    co_return ApiResponse::Text(200, QStringLiteral("text/plain"), design->GetExportTitle(*type, partial, zone, region),
                                context.Uri());
}

} // namespace vanrik::api
