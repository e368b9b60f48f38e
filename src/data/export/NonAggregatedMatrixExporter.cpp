#include "data/export/NonAggregatedMatrixExporter.h"

#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "opendocument/AutoGrid.h"

#include <algorithm>

namespace vanrik {

NonAggregatedMatrixExporter::NonAggregatedMatrixExporter(std::optional<std::vector<CategoryPtr>> categoryFilter,
                                                         std::optional<std::vector<SystemPtr>> systemFilter,
                                                         std::shared_ptr<IMatrixDesign> design,
                                                         ITagRepository* tagRepository,
                                                         IElementRepository* elementRepository, bool rowsBySystem,
                                                         bool groupBySystem, std::shared_ptr<IClock> clock)
    : MatrixExporter(std::move(categoryFilter), std::move(systemFilter), std::move(design), tagRepository,
                     std::move(clock)),
      ElementRepository(elementRepository), RowsBySystem(rowsBySystem), GroupBySystem(groupBySystem)
{
}

std::vector<MatrixExporter::OutputRow> NonAggregatedMatrixExporter::CalculateOutputRows(
    const std::vector<ActorPtr>& actuators, ExportSortOrder sortOrder) const
{
    std::vector<OutputRow> rows;
    if (RowsBySystem) {
        CalculateOutputFlatActuatorListRows(actuators, sortOrder, rows);
        return rows;
    }
    struct Group
    {
        CategoryPtr category;
        std::vector<ActorPtr> members;
    };
    std::vector<Group> groups;
    for (const auto& a : actuators) {
        const auto type = a->ActorType();
        const CategoryPtr category = type ? type->ActorCategory() : nullptr;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.category == category; });
        if (it == groups.end())
            groups.push_back({category, {a}});
        else
            it->members.push_back(a);
    }
    // The group without category first, then by sort index; equal indexes keep the order of their first actuator.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) {
        if (!x.category || !y.category)
            return !x.category && y.category;
        return x.category->SortIndex() < y.category->SortIndex();
    });
    for (const auto& g : groups) {
        rows.push_back(OutputCategoryHeaderRow{g.category ? g.category->Name().value_or(QString()) : QString()});
        for (const auto& a : GeneratorActuatorDetails()->SortActuators(g.members, sortOrder))
            rows.push_back(OutputActuatorContentRow{a});
    }
    return rows;
}

int NonAggregatedMatrixExporter::OutputActuatorRows(opendocument::OpenDocumentSpreadsheet* c,
                                                    const std::vector<ZoneSensorHolder>& groupedSensors,
                                                    opendocument::AutoGrid& table, bool inspection, int rowIndex,
                                                    int columns, ExportSortOrder sortOrder)
{
    const auto actuators = GetFilteredActuators(*ElementRepository, RowsBySystem);
    int r = rowIndex;
    for (const auto& row : CalculateOutputRows(actuators, sortOrder)) {
        if (const auto* system = std::get_if<OutputSystemHeaderRow>(&row)) {
            const Row header = CreateCategoryHeaderRow(*c, columns, system->Name, true, system->IsSubSystem,
                                                       groupedSensors);
            table.WriteRow(0, ++r, header);
        } else if (const auto* category = std::get_if<OutputCategoryHeaderRow>(&row)) {
            const Row header = CreateCategoryHeaderRow(*c, columns, category->Name, false, false, groupedSensors);
            table.WriteRow(0, ++r, header);
        } else if (const auto* content = std::get_if<OutputActuatorContentRow>(&row)) {
            r = OutputActuatorRow(c, groupedSensors, table, inspection, r, content->Actuator);
        }
    }
    return r;
}

} // namespace vanrik
