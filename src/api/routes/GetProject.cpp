#include "api/routes/GetProject.h"

#include "data/export/JsonExporter.h"
#include "data/repositories/ModelSnapshot.h"

#include <QtConcurrent>
#include <QCoroFuture>

namespace vanrik::api {

QCoro::Task<ApiResponse> GetProject::Execute(RequestContext& context)
{
    // The document is written on a worker while the user may go on editing: from a copy of the model.
    ModelSnapshot::Sources sources;
    sources.elements = m_services.elements.get();
    sources.types = m_services.types.get();
    sources.tags = m_services.tags.get();
    sources.floors = m_services.floors.get();
    sources.zones = m_services.zones.get();
    const auto snapshot = ModelSnapshot::Take(sources);
    const JsonExporter exporter(snapshot->Elements(), snapshot->Types(), snapshot->Tags(), snapshot->Floors(),
                                snapshot->Zones());
    const QString json = co_await QtConcurrent::run([&exporter] { return exporter.CreateElementsJson(true); });
    co_return ApiResponse::Text(200, QStringLiteral("text/plain"), json, context.Uri());
}

} // namespace vanrik::api
