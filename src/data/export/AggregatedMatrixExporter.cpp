#include "data/export/AggregatedMatrixExporter.h"

#include "data/export/ExportCell.h"
#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/Floor.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "opendocument/GridWritingCursor.h"
#include "utility/Errors.h"
#include "utility/LinqExtensions.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <map>
#include <unordered_map>

namespace vanrik {

using namespace opendocument;

namespace {

int firstFloorSortIndex(const PlanElement& element)
{
    const auto floors = element.GetFloors();
    return floors.isEmpty() ? 0 : floors.front()->SortIndex();
}

// The sensor's zones in the order of their natural-sort names.
QList<std::shared_ptr<Zone>> orderedZones(const PlanElement& element)
{
    std::vector<std::pair<QString, std::shared_ptr<Zone>>> keyed;
    for (const auto& z : element.Zones())
        keyed.emplace_back(CommonStringFormatters::ToOrderable(z->Name()), z);
    QCollator collator{QLocale()};
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    QList<std::shared_ptr<Zone>> out;
    for (const auto& k : keyed)
        out.append(k.second);
    return out;
}

QString zoneText(const PlanElement& element)
{
    QStringList names;
    for (const auto& z : orderedZones(element))
        names.append(z->Name());
    return names.join(QStringLiteral(", "));
}

// Groups in the order of their first member; equal keys share a group.
template <typename Group, typename Item, typename Key>
std::vector<Group> groupByKey(const std::vector<Item>& items, const Key& key, std::vector<Item> Group::*members)
{
    std::vector<Group> groups;
    std::unordered_map<EqualElementsHolder, std::size_t> index;
    for (const auto& item : items) {
        EqualElementsHolder k = key(item);
        if (const auto it = index.find(k); it != index.end()) {
            (groups[it->second].*members).push_back(item);
            continue;
        }
        index.emplace(k, groups.size());
        groups.push_back({std::move(k), {item}});
    }
    return groups;
}

} // namespace

AggregatedMatrixExporter::AggregatedMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                                                   std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                                   IElementRepository* elementRepository,
                                                   IZoneRepository* zoneRepository, IAppSettings* settings,
                                                   IProjectRepository* projectRepository, ExportSortOrder sortOrder,
                                                   std::shared_ptr<IClock> clock)
    : MatrixExporter(std::move(selectedCategories), std::nullopt, std::move(design), tagRepository, std::move(clock)),
      ElementRepository(elementRepository), ZoneRepository(zoneRepository), Settings(settings),
      ProjectRepository(projectRepository), SortOrder(sortOrder)
{
}

// ---- grouping helpers

void AggregatedMatrixExporter::SortByFirstFloorAndTypeName(std::vector<SensorPtr>& sensors)
{
    QCollator collator{QLocale()};
    std::vector<std::tuple<int, QString, SensorPtr>> keyed;
    for (const auto& s : sensors)
        keyed.emplace_back(firstFloorSortIndex(*s), s->OrderableTypeNameAndName(), s);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        if (std::get<0>(a) != std::get<0>(b))
            return std::get<0>(a) < std::get<0>(b);
        return collator.compare(std::get<1>(a), std::get<1>(b)) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        sensors[i] = std::get<2>(keyed[i]);
}

void AggregatedMatrixExporter::SortByZoneFirstFloorAndTypeName(std::vector<SensorPtr>& sensors)
{
    QCollator collator{QLocale()};
    std::vector<std::tuple<QString, int, QString, SensorPtr>> keyed;
    for (const auto& s : sensors)
        keyed.emplace_back(zoneText(*s), firstFloorSortIndex(*s), s->OrderableTypeNameAndName(), s);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        if (const int z = collator.compare(std::get<0>(a), std::get<0>(b)); z != 0)
            return z < 0;
        if (std::get<1>(a) != std::get<1>(b))
            return std::get<1>(a) < std::get<1>(b);
        return collator.compare(std::get<2>(a), std::get<2>(b)) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        sensors[i] = std::get<3>(keyed[i]);
}

void AggregatedMatrixExporter::SortByFullName(std::vector<ActorPtr>& actuators)
{
    QCollator collator{QLocale()};
    std::vector<std::pair<QString, ActorPtr>> keyed;
    for (const auto& a : actuators)
        keyed.emplace_back(a->OrderableFullName(), a);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        actuators[i] = keyed[i].second;
}

std::vector<MatrixExporter::ActorPtr> AggregatedMatrixExporter::KeepSelectedCategories(
    const std::vector<ActorPtr>& actuators) const
{
    if (!CategoryFilter)
        return actuators;
    std::vector<ActorPtr> out;
    for (const auto& a : actuators) {
        const auto type = a->ActorType();
        const CategoryPtr category = type ? type->ActorCategory() : nullptr;
        if (!category || std::find(CategoryFilter->begin(), CategoryFilter->end(), category) != CategoryFilter->end())
            out.push_back(a);
    }
    return out;
}

std::vector<AggregatedMatrixExporter::SensorGroup> AggregatedMatrixExporter::GroupSensorsByKey(
    const std::vector<SensorPtr>& sensors, const SensorKey& key)
{
    return groupByKey(sensors, key, &SensorGroup::Sensors);
}

std::vector<AggregatedMatrixExporter::ActuatorGroup> AggregatedMatrixExporter::GroupActuatorsByKey(
    const std::vector<ActorPtr>& actuators, const ActuatorKey& key)
{
    return groupByKey(actuators, key, &ActuatorGroup::Actuators);
}

std::vector<AggregatedMatrixExporter::CategoryGroup> AggregatedMatrixExporter::GroupByCategory(
    const std::vector<ActuatorGroup>& groups)
{
    std::vector<CategoryGroup> out;
    for (const auto& g : groups) {
        const auto type = std::dynamic_pointer_cast<Actortype>(g.Key.ElementType);
        const CategoryPtr category = type ? type->ActorCategory() : nullptr;
        auto it = std::find_if(out.begin(), out.end(), [&](const CategoryGroup& c) { return c.Category == category; });
        if (it == out.end())
            out.push_back({category, {g}});
        else
            it->Groups.push_back(g);
    }
    std::stable_sort(out.begin(), out.end(), [](const CategoryGroup& x, const CategoryGroup& y) {
        if (!x.Category || !y.Category)
            return !x.Category && y.Category;
        return x.Category->SortIndex() < y.Category->SortIndex();
    });
    return out;
}

// ---- the document

void AggregatedMatrixExporter::CreateDocumentContent(OpenDocumentSpreadsheet* c)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    BuildSheets(*c, PlanSheets(*c));
}

std::vector<MatrixExporter::SheetPlan> AggregatedMatrixExporter::PlanSheets(OpenDocumentSpreadsheet& c)
{
    const auto sensors = ElementRepository->GetListOfSensors();
    const std::size_t all = ElementRepository->GetListOfActuators().size();
    const auto actuators = GetFilteredActuators(*ElementRepository, false);
    const bool partial = all != actuators.size();
    // The grouping serves every sheet: made once, shared by the sheets whenever they are built.
    const auto grouping = std::make_shared<const Grouping>(GroupElements(sensors, actuators));
    const auto categoryGroups = std::make_shared<const std::vector<CategoryGroup>>(GroupByCategory(grouping->Actuators));
    const auto project = ProjectRepository ? ProjectRepository->Project() : nullptr;
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project in ProjectRepository not loaded."));

    const int columns = CalculateTotalColumns(grouping->Sensors) + 10;
    const bool anySensor = !sensors.empty();
    std::vector<SheetPlan> sheets;
    const auto addTable = [&](const QString& name, std::function<std::vector<SensorGroup>()> groupsOfSheet, int rows) {
        sheets.push_back({OpenDocumentTable::WrittenName(name.left(31)), [=, this](OpenDocumentSpreadsheet& c) {
                              auto table = std::make_shared<AutoGrid>(name, c, columns, rows, QStringLiteral("50mm"));
                              if (anySensor)
                                  GenerateOverviewTable(&c, groupsOfSheet(), table.get(), *categoryGroups, project.get(),
                                                        partial, SortOrder);
                              else
                                  WriteEmptyTable(*table);
                              c.Tables.push_back(table);
                          }});
    };

    if (!SeparateSheetPerZone()) {
        addTable(QStringLiteral("Matrix"), [grouping] { return grouping->Sensors; },
                 int(categoryGroups->size() + grouping->Actuators.size()) + 99);
        return sheets;
    }
    const int rows = int(actuators.size()) + 99;
    QSet<QString> taken = c.TableNames();
    if (std::any_of(grouping->Sensors.begin(), grouping->Sensors.end(),
                    [](const SensorGroup& g) { return g.Sensors.front()->Zones().Count() == 0; })) {
        const QString name = Resources::Text(u"AggregatedMatrixExporter_AdditionalSources");
        taken.insert(OpenDocumentTable::WrittenName(name.left(31)));
        addTable(name, [grouping] {
            std::vector<SensorGroup> outside;
            for (const auto& g : grouping->Sensors)
                if (g.Sensors.front()->Zones().Count() == 0)
                    outside.push_back(g);
            return outside;
        }, rows);
    }
    QList<std::shared_ptr<Zone>> zones;
    if (const auto selected = SelectedZone())
        zones = {selected};
    else
        zones = ZoneRepository->GetList(nullptr);
    for (const auto& zone : zones) {
        const QString name = OpenDocumentSpreadsheet::UniqueTableName(
            Resources::Text(u"AggregatedMatrixExporter_AreaPrefix") + zone->Name(), taken);
        taken.insert(OpenDocumentTable::WrittenName(name));
        addTable(name, [grouping, zone] {
            std::vector<SensorGroup> inZone;
            for (const auto& g : grouping->Sensors)
                if (g.Sensors.front()->Zones().Contains(zone))
                    inZone.push_back(g);
            return inZone;
        }, rows);
    }
    return sheets;
}

OpenDocumentCell AggregatedMatrixExporter::GroupCell(OpenDocument& c, const SensorGroup& group,
                                                     const QString& text) const
{
    const bool blue = IsWaterRelated(*group.Sensors.front()) && !ShowInspectionCheckboxColumns();
    return ExportCell::Text(text, c.GetStyleByName(blue ? QStringLiteral("ce4_blue") : QStringLiteral("ce4")),
                            GroupWidth(group));
}

void AggregatedMatrixExporter::GenerateOverviewTable(OpenDocumentSpreadsheet* c,
                                                     const std::vector<SensorGroup>& groupedSensors, AutoGrid* table,
                                                     const std::vector<CategoryGroup>& categoryGroups,
                                                     const Project* project, bool partial, ExportSortOrder sortOrder)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!table)
        throw ArgumentNullError(QStringLiteral("table"));
    auto* details = GeneratorActuatorDetails();
    if (!details)
        throw InvalidOperationError(QStringLiteral("Document was not created yet, GeneratorActuatorDetails is null"));
    if (groupedSensors.empty() || categoryGroups.empty())
        return;
    const bool tuev = IsTuevDesign();
    const bool comments = ShowCommentsColumn();
    const bool checkboxes = ShowInspectionCheckboxColumns();

    details->ShowSystemColumn = !ShowSystemHeaders();
    const int columns = GenerateColumns(groupedSensors, *table);

    NText zoneTitle = QString();
    if (SeparateSheetPerZone()) {
        const auto& first = groupedSensors.front().Sensors.front();
        if (first->Zones().Count() > 0)
            zoneTitle = first->Zones().at(0)->Name();
    }
    const auto header =
        Design->PrintHeader(*c, *Settings, *this, *table, project, ExportType(), zoneTitle, columns, partial);
    table->WriteRows(0, 0, header);
    int r = int(header.size()) - 1;

    if (tuev) {
        Row frame;
        OpenDocumentCell cell = ExportCell::Text(QString(), c->GetStyleByName(QStringLiteral("big_border_bottom")));
        cell.ColumnsRepeated = columns;
        frame.InsertCell(cell);
        table->WriteRow(0, ++r, frame);
    }

    const auto centered = c->GetStyleByName(QStringLiteral("ce1_border_all_center"));
    const bool multiSystem = HasSensorsInMoreThanOneSystem(groupedSensors);
    const int k = 3 + (ShowZones() ? 1 : 0) + (ShowSensorNumbering() ? 1 : 0) + (multiSystem ? 1 : 0);
    bool blockStarted = false;
    bool afterMediumRow = false;
    // A header-block row: the corner cell in the first, covered cells in the others, then the caption.
    const auto startRow = [&](const char16_t* captionKey, const QString& caption) {
        Row row;
        if (!blockStarted) {
            row = details->GenerateActuatorHeaderBlock(k, tuev);
            blockStarted = true;
        } else {
            details->GenerateActuatorHeaderBlockCovered(row);
        }
        if (afterMediumRow)
            row.Style = c->GetStyleByName(QStringLiteral("ro_medium"));
        afterMediumRow = false;
        row.InsertCell(ExportCell::Text(captionKey ? Resources::Text(captionKey) : caption, centered));
        return row;
    };
    const auto endRow = [&](Row& row) {
        WriteEndOfRowDesign(*c, row, comments);
        table->WriteRow(0, ++r, row);
    };

    if (ShowSensorNumbering()) {
        Row row = startRow(nullptr, QStringLiteral("Szenario"));
        row.Style = nullptr;
        OutputSensorNumberAggregated(c, &row, groupedSensors);
        endRow(row);
        afterMediumRow = true;
    }
    if (ShowZones()) {
        Row row = startRow(u"Export_Col_TriggerArea", QString());
        OutputZoneCellsAggregated(c, &row, groupedSensors);
        endRow(row);
        afterMediumRow = true;
    }
    {
        Row row = startRow(u"Export_Col_InstallationLocation", QString());
        GeneratePositionRowForSensorGroups(c, &groupedSensors, &row);
        endRow(row);
    }
    if (multiSystem) {
        Row row = startRow(u"Export_Col_System", QString());
        if (checkboxes)
            row.Style = c->GetStyleByName(QStringLiteral("ro_medium"));
        GenerateSystemRowForSensorGroups(c, &groupedSensors, &row);
        endRow(row);
    }
    {
        Row row = startRow(u"PruefplanExporter_DetectorGroups", QString());
        row.Style = c->GetStyleByName(QStringLiteral("ro_extra_high"));
        GenerateNameRowForSensorGroups(c, &groupedSensors, &row, ShowSelectedSensorFieldForChosenSensor());
        endRow(row);
    }
    {
        Row row = startRow(u"Export_Col_DetectorType", QString());
        GenerateDetectorTypeRowForSensorGroups(c, &groupedSensors, &row);
        endRow(row);
    }
    {
        Row row = details->GenerateFirstTitleRowForActuators(tuev);
        for (const auto& g : groupedSensors)
            OutputAlarmStateForSensor(c, checkboxes, &row, g.Sensors);
        if (comments)
            row.InsertCell(ExportCell::Text(QStringLiteral("Bemerkungen"), centered, 1, 2));
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }
    {
        Row row = details->GenerateSecondTitleRowForActuators();
        for (const auto& g : groupedSensors)
            InsertCoveredCells(&row, GroupWidth(g));
        if (comments) {
            OpenDocumentCell covered = ExportCell::Covered(centered);
            covered.Text = QString();
            row.InsertCell(covered);
        }
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }

    const BodyColumns body = ColumnsOfBody(groupedSensors);
    for (const auto& output : CalculateOutputRows(categoryGroups, sortOrder)) {
        if (const auto* category = std::get_if<OutputCategoryHeaderRow>(&output)) {
            table->WriteRow(0, ++r, CreateCategoryHeaderRow(*c, columns, category->Name, false, false, {}));
        } else if (const auto* system = std::get_if<OutputSystemHeaderRow>(&output)) {
            table->WriteRow(0, ++r,
                            CreateCategoryHeaderRow(*c, columns, system->Name, true, system->IsSubSystem, {}));
        } else if (const auto* single = std::get_if<OutputActuatorContentRow>(&output)) {
            Row row = details->GenerateActuatorDescriptionRow(single->Actuator, tuev);
            OutputAggregatedBodyRow(*c, body, single->Actuator, row);
            table->WriteRow(0, ++r, row);
        } else if (const auto* group = std::get_if<OutputAggregatedActuatorContentRow>(&output)) {
            Row row = details->GenerateAccumulatingActuatorDescriptionRow(group->Key, group->Actuators, tuev);
            OutputAggregatedBodyRow(*c, body, group->Actuators.front(), row);
            table->WriteRow(0, ++r, row);
        }
    }

    // One empty row between the body and the closing row.
    ++r;
    Design->PrintTableClosingRow(*c, *table, columns, r);
    OutputSignatureBlock(*c, *table, *Settings, project, r + 1, columns - 1);
    std::vector<SensorPtr> allSensors;
    for (const auto& g : groupedSensors)
        allSensors.insert(allSensors.end(), g.Sensors.begin(), g.Sensors.end());
    std::vector<ActorPtr> allActuators;
    for (const auto& cg : categoryGroups)
        for (const auto& g : cg.Groups)
            allActuators.insert(allActuators.end(), g.Actuators.begin(), g.Actuators.end());
    GridWritingCursor legend(*table, 0, r + 3);
    OutputIndexTable(*c, allSensors, allActuators, legend);
}

AggregatedMatrixExporter::BodyColumns AggregatedMatrixExporter::ColumnsOfBody(
    const std::vector<SensorGroup>& groupedSensors) const
{
    BodyColumns columns;
    const bool checkboxes = ShowInspectionCheckboxColumns();
    for (const auto& g : groupedSensors)
        for (const auto& e : g.Sensors.front()->GetChildrenAndSelf()) {
            for (const auto& actuator : e->RelatedElements().toVector())
                columns.Triggering[actuator.get()].push_back(int(columns.Blue.size()));
            columns.Blue.push_back(IsWaterRelated(*e) && !checkboxes);
        }
    // Each row writes the unmarked columns a stretch of one colour at a time: the stretches are found once.
    columns.StretchEnd.resize(columns.Blue.size());
    for (std::size_t i = columns.Blue.size(); i-- > 0;)
        columns.StretchEnd[i] = i + 1 < columns.Blue.size() && columns.Blue[i + 1] == columns.Blue[i]
            ? columns.StretchEnd[i + 1]
            : i + 1;
    return columns;
}

void AggregatedMatrixExporter::OutputAggregatedBodyRow(OpenDocument& c, const BodyColumns& columns,
                                                       const ActorPtr& actuator, Row& row) const
{
    const bool checkboxes = ShowInspectionCheckboxColumns();
    const auto x = c.GetStyleByName(QStringLiteral("ce_X"));
    const auto xBlue = c.GetStyleByName(QStringLiteral("ce_X_blue"));
    const OpenDocumentCell empty = ExportCell::Text(QString(), x);
    const OpenDocumentCell emptyBlue = ExportCell::Text(QString(), xBlue);
    const OpenDocumentCell green = ExportCell::Text(QString(), c.GetStyleByName(QStringLiteral("ce_X_green")));
    const OpenDocumentCell gray = ExportCell::Text(QString(), c.GetStyleByName(QStringLiteral("ce_X_gray")));
    // The marked columns only: "X" where the column triggers the actuator; for an actuator with children the mark
    // of the first of the actuator and its children that the column triggers. The other cells of a row are alike.
    std::map<int, QString> marks;
    const auto markColumns = [&](const PlanElement* element, const QString& mark) {
        ++m_connectionLookups;
        const auto it = columns.Triggering.find(element);
        if (it == columns.Triggering.end())
            return;
        for (const int index : it->second)
            marks.emplace(index, mark);
    };
    if (actuator->Children().Count() == 0)
        markColumns(actuator.get(), QStringLiteral("X"));
    else
        for (const auto& member : actuator->SelfAndChildren())
            if (std::dynamic_pointer_cast<Actor>(member))
                markColumns(member.get(), GetActorCharMark(*member));
    const std::size_t count = columns.Blue.size();
    auto next = marks.begin();
    for (std::size_t i = 0; i < count;) {
        if (next != marks.end() && std::size_t(next->first) == i) {
            ++m_colourLookups;
            row.InsertCell(ExportCell::Text(next->second, columns.Blue[i] ? xBlue : x));
            if (checkboxes)
                row.InsertCell(green);
            ++next;
            ++i;
            continue;
        }
        // The unmarked columns up to the next mark, a stretch of one colour at a time.
        const std::size_t stop = next == marks.end() ? count : std::size_t(next->first);
        ++m_colourLookups;
        const bool blue = columns.Blue[i];
        const std::size_t end = std::min(stop, columns.StretchEnd[i]);
        if (checkboxes) {
            for (; i < end; ++i) {
                row.InsertCell(blue ? emptyBlue : empty);
                row.InsertCell(gray);
            }
        } else {
            row.Append(blue ? emptyBlue : empty, qsizetype(end - i));
            i = end;
        }
    }
    WriteEndOfRowDesign(c, row, ShowCommentsColumn());
}

// ---- cells above the sensor columns

void AggregatedMatrixExporter::GeneratePositionRowForSensorGroups(OpenDocument* c,
                                                                  const std::vector<SensorGroup>* groupedSensors,
                                                                  Row* row) const
{
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!groupedSensors)
        throw ArgumentNullError(QStringLiteral("groupedSensors"));
    for (const auto& g : *groupedSensors) {
        std::vector<std::shared_ptr<Floor>> floors;
        for (const auto& s : g.Sensors)
            for (const auto& f : s->GetFloors())
                if (std::find(floors.begin(), floors.end(), f) == floors.end())
                    floors.push_back(f);
        std::stable_sort(floors.begin(), floors.end(),
                         [](const auto& a, const auto& b) { return a->SortIndex() < b->SortIndex(); });
        QStringList names;
        for (const auto& f : floors)
            names.append(f->ShortName().trimmed());
        row->InsertCell(GroupCell(*c, g, names.join(QStringLiteral(", "))));
    }
}

void AggregatedMatrixExporter::GenerateSystemRowForSensorGroups(OpenDocument* c,
                                                                const std::vector<SensorGroup>* groupedSensors,
                                                                Row* row) const
{
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!groupedSensors)
        throw ArgumentNullError(QStringLiteral("groupedSensors"));
    for (const auto& g : *groupedSensors) {
        QList<NText> systems;
        for (const auto& s : g.Sensors) {
            const auto system = s->MainSystem();
            systems.append(system ? system->BeautifulName() : QStringLiteral("keine"));
        }
        QStringList texts;
        for (const auto& t : LinqExtensions::SingleIfAllSame(systems))
            texts.append(t.value_or(QString()));
        row->InsertCell(GroupCell(*c, g, LinqExtensions::CommaAggregate(texts)));
    }
}

void AggregatedMatrixExporter::GenerateNameRowForSensorGroups(OpenDocument* c,
                                                              const std::vector<SensorGroup>* groupedSensors, Row* row,
                                                              bool selectedSourceField) const
{
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!groupedSensors)
        throw ArgumentNullError(QStringLiteral("groupedSensors"));
    for (const auto& g : *groupedSensors) {
        OpenDocumentCell cell = GroupCell(*c, g, SensorGroupName(g));
        if (selectedSourceField && g.Sensors.size() > 1) {
            cell.ColumnsSpanned -= 1;
            row->InsertCell(cell);
            row->InsertCell(ExportCell::Text(Resources::Text(u"AggregatedMatrixExporter_SelectedSource"),
                                             c->GetStyleByName(QStringLiteral("ce4_light_highlight"))));
        } else {
            row->InsertCell(cell);
        }
    }
}

void AggregatedMatrixExporter::GenerateDetectorTypeRowForSensorGroups(OpenDocument* c,
                                                                      const std::vector<SensorGroup>* groupedSensors,
                                                                      Row* row) const
{
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!groupedSensors)
        throw ArgumentNullError(QStringLiteral("groupedSensors"));
    const auto plain = c->GetStyleByName(QStringLiteral("ce_small_centered"));
    const auto blue = c->GetStyleByName(QStringLiteral("ce_small_centered_blue"));
    for (const auto& g : *groupedSensors) {
        const auto& first = g.Sensors.front();
        const bool same = std::all_of(g.Sensors.begin(), g.Sensors.end(),
                                      [&](const SensorPtr& s) { return s->DetectorType() == first->DetectorType(); });
        const QString text = same ? DetectorTypesExtensions::ShortLabels().value(first->DetectorType()) : QString();
        row->InsertCell(ExportCell::Text(text, IsWaterRelated(*first) && !ShowInspectionCheckboxColumns() ? blue : plain,
                                         GroupWidth(g)));
    }
}

void AggregatedMatrixExporter::OutputZoneCellsAggregated(OpenDocument* c, Row* row,
                                                         const std::vector<SensorGroup>& groupedSensors) const
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    struct Gathering
    {
        QString id;
        std::vector<const SensorGroup*> groups;
    };
    std::vector<Gathering> gatherings;
    for (const auto& g : groupedSensors) {
        QStringList ids;
        for (const auto& z : orderedZones(*g.Sensors.front()))
            ids.append(QString::number(z->Id().value_or(-1)));
        const QString id = ids.join(QStringLiteral(", "));
        auto it = std::find_if(gatherings.begin(), gatherings.end(), [&](const Gathering& x) { return x.id == id; });
        if (it == gatherings.end())
            gatherings.push_back({id, {&g}});
        else
            it->groups.push_back(&g);
    }
    const int factor = ShowInspectionCheckboxColumns() ? 2 : 1;
    for (const auto& gathering : gatherings) {
        const auto& first = gathering.groups.front()->Sensors.front();
        QStringList names;
        for (const auto& z : first->Zones())
            names.append(z->Name());
        int span = 0;
        for (const auto* g : gathering.groups)
            span += 1 + g->Sensors.front()->Children().Count();
        const auto color = GetZoneBackgroundColor(*first);
        const auto style = color ? GetCE4ColorStyle(*c, *color) : c->GetStyleByName(QStringLiteral("ce4"));
        row->InsertCell(ExportCell::Text(names.join(QStringLiteral(", ")), style, span * factor));
    }
}

void AggregatedMatrixExporter::OutputSensorNumberAggregated(OpenDocument* c, Row* row,
                                                            const std::vector<SensorGroup>& groupedSensors) const
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    const auto centered = c->GetStyleByName(QStringLiteral("ce1_border_all_center"));
    int number = 0;
    for (const auto& g : groupedSensors)
        row->InsertCell(ExportCell::Text(QLocale().toString(++number), centered, GroupWidth(g)));
}

// ---- sizes and names

QString AggregatedMatrixExporter::SensorGroupName(const SensorGroup& group)
{
    QCollator collator{QLocale()};
    std::vector<std::pair<QString, SensorPtr>> ordered;
    for (const auto& s : group.Sensors)
        ordered.emplace_back(s->OrderableTypeNameAndName(), s);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    QStringList numbers;
    for (const auto& o : ordered)
        numbers.append(o.second->Number().value_or(QString()).trimmed());
    const auto type = group.Sensors.front()->ElementType();
    QString name = QStringLiteral("%1 %2").arg(type ? type->Name().value_or(QString()) : QString(),
                                               numbers.join(QStringLiteral(", ")));
    // Numbers such as "1-2" must not break at their hyphen.
    return name.replace(u'-', QChar(0x2011));
}

int AggregatedMatrixExporter::GroupWidth(const SensorGroup& group) const
{
    const int n = group.Sensors.front()->Children().Count() + 1;
    return ShowInspectionCheckboxColumns() ? 2 * n : n;
}

int AggregatedMatrixExporter::CalculateTotalColumns(const std::vector<SensorGroup>& groupedSensors) const
{
    auto* details = GeneratorActuatorDetails();
    if (!details)
        throw InvalidOperationError(QStringLiteral("GeneratorActuatorDetails is null"));
    details->ShowAddressingColumns = ShowAccessDetails();
    int total = details->ActuatorBlockWidth();
    for (const auto& g : groupedSensors)
        total += GroupWidth(g);
    return total;
}

int AggregatedMatrixExporter::GenerateColumns(const std::vector<SensorGroup>& groupedSensors, AutoGrid& table) const
{
    const int total = CalculateTotalColumns(groupedSensors);
    const QStringList blockStyles = GeneratorActuatorDetails()->GenerateActuatorColumnStyles();
    QStringList styles = blockStyles;
    for (const auto& g : groupedSensors) {
        const QString style = AddColumnForStringLength(SensorGroupName(g));
        for (int i = 0; i <= g.Sensors.front()->Children().Count(); ++i) {
            styles.append(style);
            if (ShowInspectionCheckboxColumns())
                styles.append(QStringLiteral("co2"));
        }
    }
    if (ShowCommentsColumn())
        styles << QStringLiteral("co1") << QStringLiteral("co2");
    else
        styles << QStringLiteral("co2");
    table.SetColumnsStyle(0, styles);
    return ShowCommentsColumn() ? total + 1 : total;
}

bool AggregatedMatrixExporter::HasSensorsInMoreThanOneSystem(const std::vector<SensorGroup>& groupedSensors)
{
    if (groupedSensors.empty())
        return false;
    const auto first = groupedSensors.front().Sensors.front()->MainSystem();
    for (const auto& g : groupedSensors)
        for (const auto& s : g.Sensors)
            if (s->MainSystem() != first)
                return true;
    return false;
}

std::vector<MatrixExporter::OutputRow> AggregatedMatrixExporter::CalculateOutputRows(
    const std::vector<CategoryGroup>& categoryGroups, ExportSortOrder sortOrder) const
{
    std::vector<OutputRow> rows;
    if (ShowSystemHeaders()) {
        std::vector<ActorPtr> flat;
        for (const auto& cg : categoryGroups)
            for (const auto& g : cg.Groups)
                flat.insert(flat.end(), g.Actuators.begin(), g.Actuators.end());
        CalculateOutputFlatActuatorListRows(flat, sortOrder, rows);
        return rows;
    }
    for (const auto& cg : categoryGroups) {
        rows.push_back(OutputCategoryHeaderRow{cg.Category ? cg.Category->Name().value_or(QString()) : QString()});
        // Groups by the sort index of the first floor their actuators lie on; groups on no floor first.
        std::vector<std::pair<std::optional<int>, const ActuatorGroup*>> keyed;
        for (const auto& g : cg.Groups) {
            std::optional<int> index;
            for (const auto& a : g.Actuators) {
                const auto floors = a->GetFloors();
                if (!floors.isEmpty()) {
                    index = floors.front()->SortIndex();
                    break;
                }
            }
            keyed.emplace_back(index, &g);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& k : keyed)
            rows.push_back(*k.second);
    }
    return rows;
}

} // namespace vanrik
