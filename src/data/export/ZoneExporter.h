#pragma once

#include "data/export/ColumnsAvailable.h"
#include "data/export/ListColumn.h"
#include "data/export/MatrixExporter.h"

namespace vanrik {

class IProjectRepository;
class IZoneRepository;

// The zone list: one sheet "Liste" with the design's title block and a row per zone, its colour as a swatch.
class ZoneExporter : public MatrixExporter
{
public:
    // Absent: every column is shown.
    std::optional<std::vector<ColumnsAvailable>> VisibleColumns;
    IAppSettings* Settings = nullptr;
    IProjectRepository* ProjectRepository = nullptr;
    IZoneRepository* ZoneRepository = nullptr;

    ZoneExporter(std::optional<std::vector<ColumnsAvailable>> visibleColumns, std::shared_ptr<IMatrixDesign> design,
                 IAppSettings* settings, IProjectRepository* projectRepository, IZoneRepository* zoneRepository,
                 std::shared_ptr<IClock> clock = systemClock());

    void CreateDocumentContent(opendocument::OpenDocumentSpreadsheet* c) override;
    // The zones of every floor, by their natural-sort names.
    std::vector<std::shared_ptr<Zone>> Zones() const;
    std::vector<ListColumn> CreateContentTablePart(const std::vector<std::shared_ptr<Zone>>& zones) const;
    // A frame showing a swatch of the colour ("#RRGGBBAA").
    static std::shared_ptr<opendocument::OpenDocumentFrame> ImageCreator(opendocument::OpenDocument& c,
                                                                         const QString& color);
};

} // namespace vanrik
