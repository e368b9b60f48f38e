#include "api/QuilletMatrixDesign.h"

namespace vanrik::api {

QString QuilletMatrixDesign::GetExportTitle(ExportType type, bool partial, const NText& extraTitle,
                                            const QString& culture) const
{
    return m_inner->GetExportTitle(titled(type), partial, extraTitle, culture);
}

std::vector<opendocument::Row> QuilletMatrixDesign::PrintHeader(opendocument::OpenDocument& document,
                                                                IAppSettings& settings, MatrixExporter& exporter,
                                                                opendocument::AutoGrid& grid, const Project* project,
                                                                ExportType type, const NText& extraTitle, int width,
                                                                bool partial)
{
    return m_inner->PrintHeader(document, settings, exporter, grid, project, titled(type), extraTitle, width, partial);
}

} // namespace vanrik::api
