#pragma once

#include "data/export/IMatrixDesign.h"
#include "data/model/VanrikImage.h"
#include "opendocument/OpenDocumentCell.h"

namespace vanrik {

namespace opendocument {
class OpenDocumentTextBox;
} // namespace opendocument

// The inspection body's look: "Arial Narrow", blue fills, short titles, a header of two text frames and the
// company logo, and thick frames around the table.
class TuevDesign : public IMatrixDesign
{
public:
    QString FontName() const override { return QStringLiteral("Arial Narrow"); }
    VanrikColor BaseColor() const override { return VanrikColor(0x8D, 0xB4, 0xE2, 0xFF); }
    VanrikColor SystemColor() const override { return VanrikColor(0xBA, 0xCD, 0xE3, 0xFF); }
    VanrikColor SubSystemColor() const override { return VanrikColor(0xB5, 0xBE, 0xC9, 0xFF); }

    // The culture is not used. The aggregated book and the minimal inspection plan take the default design's
    // titles, so they export under this design too.
    QString GetExportTitle(ExportType type, bool partial, const NText& extraTitle,
                           const QString& culture) const override;
    std::vector<opendocument::Row> PrintHeader(opendocument::OpenDocument& document, IAppSettings& settings,
                                               MatrixExporter& exporter, opendocument::AutoGrid& grid,
                                               const Project* project, ExportType type, const NText& extraTitle,
                                               int width, bool partial) override;
    void PrintTableClosingRow(opendocument::OpenDocument& document, opendocument::AutoGrid& grid, int columns,
                              int& row) override;

    opendocument::OpenDocumentCell CreateCompanyLogo(opendocument::OpenDocument& document, const VanrikImagePtr& logo,
                                                     ExportType type) const;
    // One paragraph without style per piece of the text between carriage returns, empty pieces kept.
    static void AddMultilineParagraphs(const QString& text, opendocument::OpenDocumentTextBox& textBox);
};

} // namespace vanrik
