#pragma once

#include "data/export/ColumnsAvailable.h"
#include "data/export/ExportType.h"
#include "data/export/ListColumn.h"
#include "data/export/MatrixExporter.h"

namespace vanrik {

class IProjectRepository;

// The sensor, actuator and marked-element lists: one sheet "Liste" with the design's title block, a row per
// element in the columns the user shows (empty columns left out) and a legend of the abbreviations used.
class ElementListExporter : public MatrixExporter
{
public:
    using ElementPtr = std::shared_ptr<PlanElement>;

    // SensorList, ActuatorList or FavoriteList.
    vanrik::ExportType Kind;
    // Absent: every column is shown.
    std::optional<std::vector<ColumnsAvailable>> VisibleColumns;
    IAppSettings* Settings = nullptr;
    IProjectRepository* ProjectRepository = nullptr;
    IElementRepository* ElementRepository = nullptr;

    ElementListExporter(vanrik::ExportType kind, std::optional<std::vector<ColumnsAvailable>> visibleColumns,
                        std::shared_ptr<IMatrixDesign> design, IAppSettings* settings,
                        IProjectRepository* projectRepository, IElementRepository* elementRepository,
                        std::shared_ptr<IClock> clock = systemClock());

    void CreateDocumentContent(opendocument::OpenDocumentSpreadsheet* c) override;
    // The listed elements in repository order; in the marked list the sensors first.
    std::vector<ElementPtr> Elements() const;
    std::vector<ListColumn> CreateContentTablePart(const std::vector<ElementPtr>& elements, bool favoriteList) const;
    // Abbreviation and description of every detector type and wiring type the elements use, in that order.
    std::vector<std::pair<QString, QString>> CreateIndexEntries(const std::vector<ElementPtr>& elements) const;
    bool IsVisible(ColumnsAvailable column) const;

    // Writes the header cells of the output columns from column 0 of row y.
    static void WriteHeaderRow(opendocument::OpenDocument& c, opendocument::IGridWriter& grid, int y,
                               const std::vector<ListColumn>& columns);
};

} // namespace vanrik
