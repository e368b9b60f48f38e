#pragma once

#include "data/export/IMatrixDesign.h"

#include <memory>

namespace vanrik::api {

// The design of the export pages, with the Quillet matrix's title in place of the complete matrix's: the Quillet
// matrix is the complete matrix under its own title.
class QuilletMatrixDesign final : public IMatrixDesign
{
public:
    explicit QuilletMatrixDesign(std::shared_ptr<IMatrixDesign> inner) : m_inner(std::move(inner)) {}

    QString FontName() const override { return m_inner->FontName(); }
    VanrikColor BaseColor() const override { return m_inner->BaseColor(); }
    VanrikColor SystemColor() const override { return m_inner->SystemColor(); }
    VanrikColor SubSystemColor() const override { return m_inner->SubSystemColor(); }
    QString GetExportTitle(ExportType type, bool partial, const NText& extraTitle,
                           const QString& culture) const override;
    std::vector<opendocument::Row> PrintHeader(opendocument::OpenDocument& document, IAppSettings& settings,
                                               MatrixExporter& exporter, opendocument::AutoGrid& grid,
                                               const Project* project, ExportType type, const NText& extraTitle,
                                               int width, bool partial) override;
    void PrintTableClosingRow(opendocument::OpenDocument& document, opendocument::AutoGrid& grid, int columns,
                              int& row) override
    {
        m_inner->PrintTableClosingRow(document, grid, columns, row);
    }

private:
    static ExportType titled(ExportType type)
    {
        return type == ExportType::CompleteMatrix ? ExportType::QuilletMatrix : type;
    }

    std::shared_ptr<IMatrixDesign> m_inner;
};

} // namespace vanrik::api
