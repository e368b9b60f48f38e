#include "api/routes/GetProject.h"

#include "data/export/JsonExporter.h"
#include "data/repositories/ModelSnapshot.h"

#include <QtConcurrent>
#include <QCoroFuture>

namespace vanrik::api {

namespace {

// The document of the copy, written on a worker, where the copy then goes too: freeing a large project's copy takes
// about as long as making it. Out of the coroutine: the compiler mishandles lambdas with captured values in
// coroutine frames.
QFuture<QString> writeOnWorker(std::shared_ptr<ModelSnapshot> snapshot)
{
    return QtConcurrent::run([snapshot = std::move(snapshot)]() mutable {
        QString json;
        {
            const JsonExporter exporter(snapshot->Elements(), snapshot->Types(), snapshot->Tags(), snapshot->Floors(),
                                        snapshot->Zones());
            json = exporter.CreateElementsJson(true);
        }
        snapshot.reset();
        return json;
    });
}

} // namespace

QCoro::Task<ApiResponse> GetProject::Execute(RequestContext& context)
{
    // The document is written on a worker while the user may go on editing: from a copy of the model.
    ModelSnapshot::Sources sources;
    sources.elements = m_services.elements.get();
    sources.types = m_services.types.get();
    sources.tags = m_services.tags.get();
    sources.floors = m_services.floors.get();
    sources.zones = m_services.zones.get();
    const QString json = co_await writeOnWorker(ModelSnapshot::Take(sources));
    co_return ApiResponse::Text(200, QStringLiteral("text/plain"), json, context.Uri());
}

} // namespace vanrik::api
