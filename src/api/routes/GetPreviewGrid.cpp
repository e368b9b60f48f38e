#include "api/routes/GetPreviewGrid.h"

#include "api/ExportTypeParameter.h"
#include "api/QuilletMatrixDesign.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/service/MatrixExportPageVMRegistry.h"
#include "data/viewmodel/MatrixExportPageVM.h"
#include "opendocument/GridHtmlRenderer.h"
#include "utility/Errors.h"

namespace vanrik::api {

std::unique_ptr<MatrixExporter> GetPreviewGrid::ExporterFor(MatrixExportPageVM& viewModel, ExportType type) const
{
    switch (type) {
    case ExportType::QuilletMatrix:
        return std::make_unique<CompleteMatrixExporter>(
            std::nullopt, std::nullopt, std::make_shared<QuilletMatrixDesign>(viewModel.Design()),
            m_services.tags.get(), &required(m_services.elements, "elements"), false, false,
            &required(m_services.settings, "settings"), m_services.project.get(), nullptr, ExportSortOrder::Standard);
    case ExportType::MinimalPruefplan:
        return viewModel.Export(ExportType::MinimalMatrix);
    default:
        return viewModel.Export(type);
    }
}

QString GetPreviewGrid::Render(MatrixExportPageVM& viewModel, ExportType type) const
{
    const auto exporter = ExporterFor(viewModel, type);
    const auto document = exporter->CreateDocument();
    exporter->CreateDocumentContent(document.get());
    return opendocument::GridHtmlRenderer::Render(*document, viewModel.Design()->FontName());
}

QCoro::Task<ApiResponse> GetPreviewGrid::Execute(RequestContext& context)
{
    const auto type = ExportTypeParameter::Parse(context.Parameter(QStringLiteral("id")));
    if (!type || static_cast<int>(*type) < 0 || *type > ExportType::MinimalPruefplan)
        co_return ApiResponse::Status(400, context.Uri());
    const auto viewModel = m_services.registry ? m_services.registry->TryGetLatestInstance() : nullptr;
    if (!viewModel)
        throw InvalidOperationError(QStringLiteral("ViewModel not found."));
    co_return ApiResponse::Text(200, QStringLiteral("text/html"), Render(*viewModel, *type), context.Uri());
}

} // namespace vanrik::api
