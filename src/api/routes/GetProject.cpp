#include "api/routes/GetProject.h"

#include "data/export/JsonExporter.h"

#include <QtConcurrent>
#include <QCoroFuture>

namespace vanrik::api {

QCoro::Task<ApiResponse> GetProject::Execute(RequestContext& context)
{
    const JsonExporter exporter(m_services.elements, m_services.types, m_services.tags, m_services.floors,
                                m_services.zones);
    const QString json = co_await QtConcurrent::run([&exporter] { return exporter.CreateElementsJson(true); });
    co_return ApiResponse::Text(200, QStringLiteral("text/plain"), json, context.Uri());
}

} // namespace vanrik::api
