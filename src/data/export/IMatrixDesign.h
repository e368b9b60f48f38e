#pragma once

#include "data/export/ExportType.h"
#include "data/model/VanrikColor.h"
#include "opendocument/Row.h"
#include "utility/NText.h"

#include <QString>
#include <vector>

namespace vanrik {

namespace opendocument {
class AutoGrid;
class OpenDocument;
} // namespace opendocument

class IAppSettings;
class MatrixExporter;
class Project;

// The look of the exported sheets: font, the three fills of category and system rows, the titles per export kind
// and the rows above and below the matrix.
class IMatrixDesign
{
public:
    virtual ~IMatrixDesign() = default;

    virtual QString FontName() const = 0;
    virtual VanrikColor BaseColor() const = 0;
    virtual VanrikColor SystemColor() const = 0;
    virtual VanrikColor SubSystemColor() const = 0;

    // `culture` is the project's region ("de-DE" when it has none).
    virtual QString GetExportTitle(ExportType type, bool partial, const NText& extraTitle,
                                   const QString& culture) const = 0;
    // Writes the rows above the matrix into the grid from row 0 and returns them; `project` may be none.
    virtual std::vector<opendocument::Row> PrintHeader(opendocument::OpenDocument& document, IAppSettings& settings,
                                                       MatrixExporter& exporter, opendocument::AutoGrid& grid,
                                                       const Project* project, ExportType type,
                                                       const NText& extraTitle, int width, bool partial) = 0;
    // Advances `row` and writes the row that closes the table there.
    virtual void PrintTableClosingRow(opendocument::OpenDocument& document, opendocument::AutoGrid& grid, int columns,
                                      int& row) = 0;
};

} // namespace vanrik
