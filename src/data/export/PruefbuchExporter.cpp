#include "data/export/PruefbuchExporter.h"

#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "opendocument/AutoGrid.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

using namespace opendocument;

PruefbuchExporter::PruefbuchExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                                     std::optional<std::vector<SystemPtr>> selectedSystemsAndSubsystems,
                                     std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                     IElementRepository* elementRepository, IZoneRepository* zoneRepository,
                                     bool groupBySystem, IAppSettings* settings, IProjectRepository* projectRepository,
                                     std::shared_ptr<Zone> selectedZone, ExportSortOrder sortOrder,
                                     std::shared_ptr<IClock> clock)
    : CompleteMatrixExporter(std::move(selectedCategories), std::move(selectedSystemsAndSubsystems),
                             std::move(design), tagRepository, elementRepository, groupBySystem, false, settings,
                             projectRepository, nullptr, sortOrder, std::move(clock)),
      ZoneRepository(zoneRepository), SelectedZoneSheet(std::move(selectedZone))
{
}

void PruefbuchExporter::CreateDocumentContent(OpenDocumentSpreadsheet* c)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    BuildSheets(*c, PlanSheets(*c));
}

std::vector<MatrixExporter::SheetPlan> PruefbuchExporter::PlanSheets(OpenDocumentSpreadsheet& c)
{
    const auto project = ProjectRepository ? ProjectRepository->Project() : nullptr;
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project on model is null"));
    QList<std::shared_ptr<Zone>> zones = ZoneRepository->GetList(nullptr);
    // Read once, shared by the sheets whenever they are built.
    const auto actuators = std::make_shared<const std::vector<ActorPtr>>(GetFilteredActuators(*ElementRepository, RowsBySystem));
    const bool partial = ElementRepository->GetListOfActuators().size() != actuators->size();
    const auto allSensors = std::make_shared<const std::vector<SensorPtr>>(ElementRepository->GetListOfSensors());

    std::vector<SheetPlan> sheets;
    QSet<QString> taken = c.TableNames();
    const auto addSheet = [&](const QString& name, std::function<std::vector<SensorPtr>()> sensorsOfSheet) {
        const QString unique = OpenDocumentSpreadsheet::UniqueTableName(name, taken);
        taken.insert(OpenDocumentTable::WrittenName(unique));
        sheets.push_back({OpenDocumentTable::WrittenName(unique), [this, unique, sensorsOfSheet, actuators, project, partial](OpenDocumentSpreadsheet& c) {
                              const auto sensors = sensorsOfSheet();
                              const auto groups = GroupSensors(sensors);
                              auto table = CreateMatrixTable(c, unique, groups, true, actuators->size());
                              if (!sensors.empty())
                                  GenerateTable(&c, &groups, table.get(), project.get(), true, partial);
                              else
                                  WriteEmptyTable(*table);
                              c.Tables.push_back(table);
                          }});
    };

    if (std::any_of(allSensors->begin(), allSensors->end(), [](const SensorPtr& s) { return s->Zones().Count() == 0; }))
        addSheet(QStringLiteral("Weitere Quellen (Sensoren)"), [allSensors] {
            std::vector<SensorPtr> outside;
            for (const auto& s : *allSensors)
                if (s->Zones().Count() == 0)
                    outside.push_back(s);
            return outside;
        });

    if (SelectedZoneSheet)
        zones = {SelectedZoneSheet};
    for (const auto& zone : zones)
        addSheet(QStringLiteral("Bereich ") + zone->Name(), [allSensors, zone] {
            std::vector<SensorPtr> inZone;
            for (const auto& s : *allSensors)
                if (s->Zones().Contains(zone))
                    inZone.push_back(s);
            return inZone;
        });
    return sheets;
}

} // namespace vanrik
