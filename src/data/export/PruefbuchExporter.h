#pragma once

#include "data/export/CompleteMatrixExporter.h"

namespace vanrik {

class IZoneRepository;

// The inspection book: the complete matrix in inspection mode, one sheet per zone (and one first sheet for the
// sensors outside every zone), with a check-box column per sensor element and a remarks column.
class PruefbuchExporter : public CompleteMatrixExporter
{
public:
    IZoneRepository* ZoneRepository = nullptr;
    // When set, only this zone gets a zone sheet.
    std::shared_ptr<Zone> SelectedZoneSheet;

    PruefbuchExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                      std::optional<std::vector<SystemPtr>> selectedSystemsAndSubsystems,
                      std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                      IElementRepository* elementRepository, IZoneRepository* zoneRepository, bool groupBySystem,
                      IAppSettings* settings, IProjectRepository* projectRepository, std::shared_ptr<Zone> selectedZone,
                      ExportSortOrder sortOrder, std::shared_ptr<IClock> clock = systemClock());

    void CreateDocumentContent(opendocument::OpenDocumentSpreadsheet* c) override;
    std::vector<SheetPlan> PlanSheets(opendocument::OpenDocumentSpreadsheet& c) override;
};

} // namespace vanrik
