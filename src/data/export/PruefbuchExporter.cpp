#include "data/export/PruefbuchExporter.h"

#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "opendocument/AutoGrid.h"
#include "utility/Errors.h"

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
    const auto project = ProjectRepository ? ProjectRepository->Project() : nullptr;
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project on model is null"));
    QList<std::shared_ptr<Zone>> zones = ZoneRepository->GetList(nullptr);
    const auto actuators = GetFilteredActuators(*ElementRepository, RowsBySystem);
    const bool partial = ElementRepository->GetListOfActuators().size() != actuators.size();
    const auto allSensors = ElementRepository->GetListOfSensors();

    const auto addSheet = [&](const QString& name, const std::vector<SensorPtr>& sensors) {
        const auto groups = GroupSensors(sensors);
        auto table = CreateMatrixTable(*c, c->GetUniqueTableName(name), groups, true, actuators.size());
        if (!sensors.empty())
            GenerateTable(c, &groups, table.get(), project.get(), true, partial);
        else
            WriteEmptyTable(*table);
        c->Tables.push_back(table);
    };

    std::vector<SensorPtr> outside;
    for (const auto& s : allSensors)
        if (s->Zones().Count() == 0)
            outside.push_back(s);
    if (!outside.empty())
        addSheet(QStringLiteral("Weitere Quellen (Sensoren)"), outside);

    if (SelectedZoneSheet)
        zones = {SelectedZoneSheet};
    for (const auto& zone : zones) {
        std::vector<SensorPtr> inZone;
        for (const auto& s : allSensors)
            if (s->Zones().Contains(zone))
                inZone.push_back(s);
        addSheet(QStringLiteral("Bereich ") + zone->Name(), inZone);
    }
}

} // namespace vanrik
