#pragma once

#include "api/ApiServices.h"
#include "api/Route.h"
#include "data/export/ExportType.h"

#include <memory>

namespace vanrik {
class MatrixExportPageVM;
class MatrixExporter;
} // namespace vanrik

namespace vanrik::api {

// The preview of an export as HTML: the sheets the latest export page's exporter builds for the kind (built, not
// saved). The optional second segment (zone number or sensor id of the page address) is the page's own; the
// export page's choices decide.
class GetPreviewGrid final : public Route
{
public:
    explicit GetPreviewGrid(ApiServices services) : m_services(std::move(services)) {}

    QString RequestRegex() const override
    {
        return QStringLiteral("^/api/preview/(?<id>[^/]+)(/(?<arg>[^/]+))?/?$");
    }
    QCoro::Task<ApiResponse> Execute(RequestContext& context) override;

    // The exporter of an effective export kind: the Quillet matrix is the complete matrix with fixed choices
    // under its own title; the minimal inspection plan is the minimal matrix in inspection form.
    std::unique_ptr<MatrixExporter> ExporterFor(MatrixExportPageVM& viewModel, ExportType type) const;
    // The HTML of the sheets.
    QString Render(MatrixExportPageVM& viewModel, ExportType type) const;

private:
    ApiServices m_services;
};

} // namespace vanrik::api
