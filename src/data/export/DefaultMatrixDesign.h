#pragma once

#include "data/export/IMatrixDesign.h"

namespace vanrik {

// The normal look of the exports: "Calibri", the export colour scheme of the settings (else #FFDD00) and the
// generated system and sub-system colours, the standard titles (VDI, or VKF for Swiss projects), the company and
// project block and the product's line.
class DefaultMatrixDesign : public IMatrixDesign
{
public:
    // The maker's web address of the link beside the as-of date.
    static constexpr const char16_t* kMakerWebAddress = u"https://vanrik.example/";

    explicit DefaultMatrixDesign(IAppSettings& settings);

    QString FontName() const override { return QStringLiteral("Calibri"); }
    VanrikColor BaseColor() const override { return m_base; }
    VanrikColor SystemColor() const override { return m_system; }
    VanrikColor SubSystemColor() const override { return m_subSystem; }

    QString GetExportTitle(ExportType type, bool partial, const NText& extraTitle,
                           const QString& culture) const override;
    std::vector<opendocument::Row> PrintHeader(opendocument::OpenDocument& document, IAppSettings& settings,
                                               MatrixExporter& exporter, opendocument::AutoGrid& grid,
                                               const Project* project, ExportType type, const NText& extraTitle,
                                               int width, bool partial) override;
    void PrintTableClosingRow(opendocument::OpenDocument& document, opendocument::AutoGrid& grid, int columns,
                              int& row) override;

    // The titles of this design; shared with the inspection body's design for the kinds it has no title of its own.
    static QString DefaultExportTitle(ExportType type, bool partial, const NText& extraTitle, const QString& culture);

private:
    VanrikColor m_base;
    VanrikColor m_system;
    VanrikColor m_subSystem;
};

} // namespace vanrik
