#include "api/routes/GetVisibleProperties.h"

#include "api/ExportTypeParameter.h"
#include "data/service/MatrixExportPageVMRegistry.h"
#include "data/viewmodel/export/MatrixExportPageVM.h"
#include "utility/Errors.h"

#include <QStringList>

namespace vanrik::api {

QCoro::Task<ApiResponse> GetVisibleProperties::Execute(RequestContext& context)
{
    const auto type = ExportTypeParameter::Parse(context.Parameter(QStringLiteral("id")));
    if (!type)
        co_return ApiResponse::Status(400, context.Uri());
    const auto viewModel = m_services.registry ? m_services.registry->TryGetLatestInstance() : nullptr;
    if (!viewModel)
        throw InvalidOperationError(QStringLiteral("ViewModel not found."));
    QStringList names;
    if (const auto* entry = viewModel->PreviewVisiblePropertiesOf(*type))
        names = QStringList(entry->begin(), entry->end());
    co_return ApiResponse::Text(200, QStringLiteral("text/plain"), names.join(QLatin1Char(',')), context.Uri());
}

} // namespace vanrik::api
