#include "data/export/CompleteMatrixExporter.h"

#include "data/export/ExportCell.h"
#include "data/model/Actor.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/Floor.h"
#include "data/model/PositionInRoomExtensions.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneFormatters.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "opendocument/GridWritingCursor.h"
#include "utility/Errors.h"

#include <algorithm>
#include <map>

namespace vanrik {

using namespace opendocument;

CompleteMatrixExporter::CompleteMatrixExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                                               std::optional<std::vector<SystemPtr>> selectedSystemsAndSubsystems,
                                               std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                               IElementRepository* elementRepository, bool groupBySystem,
                                               bool hideUnconnectedSensors, IAppSettings* settings,
                                               IProjectRepository* projectRepository, std::shared_ptr<Zone> selectedZone,
                                               ExportSortOrder sortOrder, std::shared_ptr<IClock> clock)
    : NonAggregatedMatrixExporter(std::move(selectedCategories), std::move(selectedSystemsAndSubsystems),
                                  std::move(design), tagRepository, elementRepository, groupBySystem, groupBySystem,
                                  std::move(clock)),
      HideUnconnectedSensors(hideUnconnectedSensors), Settings(settings), ProjectRepository(projectRepository),
      SelectedZone(std::move(selectedZone)), SortOrder(sortOrder)
{
    if (SystemFilter && !groupBySystem)
        throw ArgumentError(QStringLiteral("selectedSystemsAndSubsystems can only be used if groupBySystem is true"));
}

int CompleteMatrixExporter::BlockWidth(const Sensor& sensor, bool inspection) const
{
    const int n = sensor.Children().Count() + 1;
    return inspection ? 2 * n : n;
}

std::shared_ptr<AutoGrid> CompleteMatrixExporter::CreateMatrixTable(OpenDocumentSpreadsheet& c, const QString& name,
                                                                    const std::vector<ZoneSensorHolder>& groupedSensors,
                                                                    bool inspection, std::size_t actuatorCount) const
{
    return std::make_shared<AutoGrid>(name, c, CalculateTotalColumns(&groupedSensors, inspection) + 10,
                                      int(actuatorCount) + 99, QStringLiteral("50mm"));
}

void CompleteMatrixExporter::CreateDocumentContent(OpenDocumentSpreadsheet* c)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    const auto actuators = GetFilteredActuators(*ElementRepository, RowsBySystem);
    auto sensors = ElementRepository->GetListOfSensors();
    if (SelectedZone)
        std::erase_if(sensors, [&](const SensorPtr& s) { return !s->Zones().Contains(SelectedZone); });
    if (HideUnconnectedSensors)
        sensors = FilterSensorsConnectedTo(&sensors, &actuators);
    const auto grouped = GroupSensors(sensors);
    const bool partial = ElementRepository->GetListOfActuators().size() != actuators.size();
    auto table = CreateMatrixTable(*c, QStringLiteral("Matrix"), grouped, false, actuators.size());
    const auto project = ProjectRepository ? ProjectRepository->Project() : nullptr;
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project on model is null"));
    if (!sensors.empty())
        GenerateTable(c, &grouped, table.get(), project.get(), false, partial);
    else
        WriteEmptyTable(*table);
    c->Tables.push_back(table);
}

OpenDocumentCell CompleteMatrixExporter::SensorCell(OpenDocument& c, const Sensor& sensor, bool inspection,
                                                    const QString& text) const
{
    return ExportCell::Text(
        text, c.GetStyleByName(IsWaterRelated(sensor) && !inspection ? QStringLiteral("ce4_blue") : QStringLiteral("ce4")),
        BlockWidth(sensor, inspection));
}

void CompleteMatrixExporter::GenerateTable(OpenDocumentSpreadsheet* c,
                                           const std::vector<ZoneSensorHolder>* groupedSensors, AutoGrid* table,
                                           const Project* project, bool inspection, bool partial)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!groupedSensors)
        throw ArgumentNullError(QStringLiteral("groupedSensors"));
    if (!table)
        throw ArgumentNullError(QStringLiteral("table"));
    auto* details = GeneratorActuatorDetails();
    if (!details)
        throw InvalidOperationError(QStringLiteral("Document was not created yet, GeneratorActuatorDetails is null"));
    if (groupedSensors->empty())
        return;
    const auto& groups = *groupedSensors;
    // Another table may hold its groups where an earlier one held its own.
    m_columnsOf = nullptr;
    const bool tuev = IsTuevDesign();
    const auto sensors = LoopOverSensors(groups);

    details->ShowSystemColumn = !GroupBySystem;
    const int w = details->ActuatorBlockWidth();
    const int columns = GenerateColumns(groups, *table, inspection);

    const auto header = Design->PrintHeader(*c, *Settings, *this, *table, project,
                                            inspection ? ExportType::Pruefbuch : ExportType::CompleteMatrix,
                                            groups.front().GroupName(), columns, partial);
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
    const auto lead = c->GetStyleByName(tuev ? QStringLiteral("ce1_border_fat_left") : QStringLiteral("ce1_border"));
    {
        Row row;
        row.Style = c->GetStyleByName(QStringLiteral("ro_medium"));
        row.InsertCell(ExportCell::Text(QString(), lead, w - 1));
        row.InsertCell(ExportCell::Text(Resources::Text(u"Export_Col_TriggerArea"), centered));
        OutputZoneCells(c, inspection, &row, groups);
        WriteEndOfRowDesign(*c, row, inspection);
        table->WriteRow(0, ++r, row);
    }
    if (HasSensorsInMoreThanOneSystem(groups))
        WriteAdditionalInfoRowForSensors(*c, groups, *table, inspection, ++r, Resources::Text(u"Export_Col_System"),
                                         [&](const Sensor& s) {
                                             const auto system = s.MainSystem();
                                             return SensorCell(*c, s, inspection,
                                                               system ? system->BeautifulName() : QString());
                                         });
    {
        Row row = details->GenerateActuatorHeaderBlock(3, tuev);
        row.InsertCell(ExportCell::Text(Resources::Text(u"Export_Col_InstallationLocation"), centered));
        for (const auto& s : sensors)
            row.InsertCell(SensorCell(*c, *s, inspection, GenerateLocationString(*s)));
        WriteEndOfRowDesign(*c, row, inspection);
        table->WriteRow(0, ++r, row);
    }
    {
        Row row;
        row.Style = c->GetStyleByName(QStringLiteral("ro_high"));
        details->GenerateActuatorHeaderBlockCovered(row);
        row.InsertCell(ExportCell::Text(QStringLiteral("Meldergruppen"), centered));
        for (const auto& s : sensors) {
            const auto type = s->SensorType();
            row.InsertCell(SensorCell(*c, *s, inspection,
                                      QStringLiteral("%1 %2").arg(type ? type->Name().value_or(QString()) : QString(),
                                                                  s->Number().value_or(QString()))));
        }
        WriteEndOfRowDesign(*c, row, inspection);
        table->WriteRow(0, ++r, row);
    }
    {
        ++r;
        for (int x = 0; x < w - 1; ++x)
            table->WriteCell(x, r, ExportCell::Covered());
        table->WriteCell(w - 1, r, QStringLiteral("Melderart"), centered);
        GridWritingCursor cursor(*table, w, r);
        WriteMelderartRow(*c, groups, inspection, cursor);
    }
    {
        Row row = details->GenerateFirstTitleRowForActuators(tuev);
        for (const auto& s : sensors)
            OutputAlarmStateForSensor(c, inspection, &row, {s});
        if (inspection)
            row.InsertCell(ExportCell::Text(QStringLiteral("Bemerkungen"), centered, 1, 2));
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }
    {
        Row row = details->GenerateSecondTitleRowForActuators();
        WriteSensorCheckBoxes(*c, groups, inspection, nullptr, row);
        if (inspection) {
            OpenDocumentCell covered = ExportCell::Covered(centered);
            covered.Text = QString();
            row.InsertCell(covered);
        }
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }
    r = OutputActuatorRows(c, groups, *table, inspection, r, columns, SortOrder);
    Design->PrintTableClosingRow(*c, *table, columns, r);
    OutputSignatureBlock(*c, *table, *Settings, project, r + 1, columns - 1);
    GridWritingCursor legend(*table, 0, r + 3);
    OutputIndexTable(*c, sensors, GetFilteredActuators(*ElementRepository, RowsBySystem), legend);
    m_columnsOf = nullptr;
}

int CompleteMatrixExporter::OutputActuatorRow(OpenDocumentSpreadsheet* c,
                                              const std::vector<ZoneSensorHolder>& groupedSensors, AutoGrid& table,
                                              bool inspection, int rowIndex, const ActorPtr& actuator)
{
    Row row = GeneratorActuatorDetails()->GenerateActuatorDescriptionRow(actuator, IsTuevDesign());
    WriteSensorCheckBoxes(*c, groupedSensors, inspection, actuator, row);
    WriteEndOfRowDesign(*c, row, inspection);
    table.WriteRow(0, rowIndex + 1, row);
    return rowIndex + 1;
}

const std::vector<CompleteMatrixExporter::SensorColumn>& CompleteMatrixExporter::SensorColumns(
    const std::vector<ZoneSensorHolder>& groupedSensors) const
{
    if (m_columnsOf == &groupedSensors)
        return m_columns;
    m_columns.clear();
    m_columnsTriggering.clear();
    for (const auto& group : groupedSensors)
        for (const auto& sensor : group.List)
            for (auto& e : sensor->GetChildrenAndSelf()) {
                for (const auto& actuator : e->RelatedElements().toVector())
                    m_columnsTriggering[actuator.get()].push_back(int(m_columns.size()));
                const bool water = IsWaterRelated(*e);
                m_columns.push_back({std::move(e), water});
            }
    // Each row writes the unmarked columns a stretch of one colour at a time: the stretches are found once.
    m_stretchEnd.assign(m_columns.size(), 0);
    for (std::size_t i = m_columns.size(); i-- > 0;)
        m_stretchEnd[i] = i + 1 < m_columns.size() && m_columns[i + 1].waterRelated == m_columns[i].waterRelated
            ? m_stretchEnd[i + 1]
            : i + 1;
    m_columnsOf = &groupedSensors;
    return m_columns;
}

void CompleteMatrixExporter::WriteSensorCheckBoxes(OpenDocument& c, const std::vector<ZoneSensorHolder>& groupedSensors,
                                                   bool inspection, const ActorPtr& actuator, Row& row) const
{
    const auto x = c.GetStyleByName(QStringLiteral("ce_X"));
    const auto xBlue = c.GetStyleByName(QStringLiteral("ce_X_blue"));
    const auto& columns = SensorColumns(groupedSensors);
    if (!actuator) {
        for (const auto& column : columns) {
            row.InsertCell(ExportCell::Covered(column.waterRelated && !inspection ? xBlue : x));
            if (inspection)
                row.InsertCell(ExportCell::Covered(x));
        }
        return;
    }
    // Cells made once and copied: a row has a cell per sensor column.
    const OpenDocumentCell empty = ExportCell::Text(QString(), x);
    const OpenDocumentCell emptyBlue = ExportCell::Text(QString(), xBlue);
    const OpenDocumentCell green = ExportCell::Text(QString(), c.GetStyleByName(QStringLiteral("ce_X_green")));
    const OpenDocumentCell gray = ExportCell::Text(QString(), c.GetStyleByName(QStringLiteral("ce_X_gray")));
    const QString cross = QStringLiteral("X");
    // The marked columns only, by column: "X" where the column triggers the actuator; for an actuator with
    // children the mark of the first of the actuator and its children that the column triggers.
    std::map<int, QString> marks;
    const auto markColumns = [&](const PlanElement* element, const QString& mark) {
        const auto it = m_columnsTriggering.find(element);
        if (it == m_columnsTriggering.end())
            return;
        for (const int index : it->second)
            marks.emplace(index, mark);
    };
    if (actuator->Children().Count() == 0)
        markColumns(actuator.get(), cross);
    else
        for (const auto& e : actuator->SelfAndChildren())
            if (std::dynamic_pointer_cast<Actor>(e))
                markColumns(e.get(), GetActorCharMark(*e));
    const auto blueAt = [&](std::size_t i) { return columns[i].waterRelated && !inspection; };
    auto next = marks.begin();
    for (std::size_t i = 0; i < columns.size();) {
        if (next != marks.end() && std::size_t(next->first) == i) {
            const QString& mark = next->second;
            if (mark.isEmpty()) {
                row.InsertCell(blueAt(i) ? emptyBlue : empty);
            } else {
                OpenDocumentCell cell = blueAt(i) ? emptyBlue : empty;
                cell.Text = mark;
                row.InsertCell(cell);
            }
            if (inspection)
                row.InsertCell(green);
            ++next;
            ++i;
            continue;
        }
        // The unmarked columns up to the next mark, a stretch of one colour at a time.
        const std::size_t stop = next == marks.end() ? columns.size() : std::size_t(next->first);
        const bool blue = blueAt(i);
        // In inspection form no column is blue: one stretch up to the next mark.
        const std::size_t end = inspection ? stop : std::min(stop, m_stretchEnd[i]);
        if (inspection) {
            for (; i < end; ++i) {
                row.InsertCell(empty);
                row.InsertCell(gray);
            }
        } else {
            row.Append(blue ? emptyBlue : empty, qsizetype(end - i));
            i = end;
        }
    }
}

void CompleteMatrixExporter::WriteAdditionalInfoRowForSensors(OpenDocument& c,
                                                              const std::vector<ZoneSensorHolder>& groupedSensors,
                                                              AutoGrid& table, bool inspection, int rowIndex,
                                                              const QString& caption,
                                                              const CellFactory& cellFactory) const
{
    const int w = GeneratorActuatorDetails()->ActuatorBlockWidth();
    Row row;
    row.Style = c.GetStyleByName(QStringLiteral("ro_medium"));
    row.InsertCell(ExportCell::Text(
        QString(), c.GetStyleByName(IsTuevDesign() ? QStringLiteral("ce1_border_fat_left") : QStringLiteral("ce1_border")),
        w - 1));
    row.InsertCell(ExportCell::Text(caption, c.GetStyleByName(QStringLiteral("ce1_border_all_center"))));
    for (const auto& s : LoopOverSensors(groupedSensors)) {
        OpenDocumentCell cell = cellFactory(*s);
        cell.ColumnsSpanned = BlockWidth(*s, inspection);
        row.InsertCell(cell);
    }
    WriteEndOfRowDesign(c, row, inspection);
    table.WriteRow(0, rowIndex, row);
}

void CompleteMatrixExporter::WriteMelderartRow(OpenDocument& c, const std::vector<ZoneSensorHolder>& groupedSensors,
                                               bool inspection, GridWritingCursor& cursor) const
{
    const auto plain = c.GetStyleByName(QStringLiteral("ce_small_centered"));
    const auto blue = c.GetStyleByName(QStringLiteral("ce_small_centered_blue"));
    Row row;
    for (const auto& s : LoopOverSensors(groupedSensors))
        row.InsertCell(ExportCell::Text(DetectorTypesExtensions::ShortLabels().value(s->DetectorType()),
                                        IsWaterRelated(*s) && !inspection ? blue : plain, BlockWidth(*s, inspection)));
    if (inspection)
        row.InsertCell(ExportCell::Text(QString(), c.GetStyleByName(QStringLiteral("ce1_border_all_center"))));
    if (IsTuevDesign())
        row.InsertCell(ExportCell::Text(QString(), c.GetStyleByName(QStringLiteral("big_border_left"))));
    cursor.WriteRow(0, 0, row);
}

int CompleteMatrixExporter::GenerateColumns(const std::vector<ZoneSensorHolder>& groupedSensors, AutoGrid& table,
                                            bool inspection) const
{
    const int total = CalculateTotalColumns(&groupedSensors, inspection);
    const int w = GeneratorActuatorDetails()->ActuatorBlockWidth();
    const QStringList blockStyles = GeneratorActuatorDetails()->GenerateActuatorColumnStyles();
    table.SetColumnsStyle(0, blockStyles);
    const int k = int(blockStyles.size());
    int last = k - 1;
    if (inspection) {
        if (w < total) {
            table.SetColumnsStyle(k, QStringList(total - w, QStringLiteral("co2")));
            last = k + total - w;
        }
        table.SetColumnsStyle(last, {QStringLiteral("co1"), QStringLiteral("co2")});
        return total + 1;
    }
    for (const auto& s : LoopOverSensors(groupedSensors)) {
        const QString style = AddColumnForStringLength(GenerateLocationString(*s));
        for (int i = 0; i < BlockWidth(*s, false); ++i)
            table.SetColumnsStyle(++last, {style});
    }
    table.SetColumnsStyle(last + 1, {QStringLiteral("co2")});
    return total;
}

int CompleteMatrixExporter::CalculateTotalColumns(const std::vector<ZoneSensorHolder>* groupedSensors,
                                                  bool inspection) const
{
    if (!groupedSensors)
        throw ArgumentNullError(QStringLiteral("groupedSensors"));
    if (!GeneratorActuatorDetails())
        throw InvalidOperationError(QStringLiteral("GeneratorActuatorDetails is null"));
    int total = GeneratorActuatorDetails()->ActuatorBlockWidth();
    for (const auto& g : *groupedSensors)
        for (const auto& s : g.List)
            total += BlockWidth(*s, inspection);
    return total;
}

QString CompleteMatrixExporter::GenerateLocationString(const Sensor& sensor)
{
    QStringList floors;
    for (const auto& f : sensor.GetFloors())
        floors.append(f->ShortName());
    const QString floorText = floors.join(QStringLiteral(", "));
    const QString position = PositionInRoomExtensions::ShortLabels().value(sensor.PositionInRoom());
    const QString location = sensor.LocationInRoom().value_or(QString());
    if (!position.isEmpty())
        return QStringLiteral("%1: %2 (%3)").arg(floorText, location, position);
    return QStringLiteral("%1: %2").arg(floorText, location);
}

std::vector<MatrixExporter::SensorPtr> CompleteMatrixExporter::FilterSensorsConnectedTo(
    const std::vector<SensorPtr>* sensors, const std::vector<ActorPtr>* actuators)
{
    if (!sensors)
        throw ArgumentNullError(QStringLiteral("sensors"));
    if (!actuators)
        throw ArgumentNullError(QStringLiteral("actuators"));
    std::vector<std::shared_ptr<PlanElement>> all;
    for (const auto& a : *actuators)
        for (const auto& e : a->SelfAndChildren())
            if (std::find(all.begin(), all.end(), e) == all.end())
                all.push_back(e);
    std::vector<SensorPtr> out;
    if (all.empty())
        return out;
    for (const auto& s : *sensors) {
        const auto family = s->GetChildrenAndSelf();
        if (std::any_of(family.begin(), family.end(), [&](const auto& e) { return e->IsConnected(all); }))
            out.push_back(s);
    }
    return out;
}

bool CompleteMatrixExporter::HasSensorsInMoreThanOneSystem(const std::vector<ZoneSensorHolder>& groupedSensors)
{
    const auto sensors = LoopOverSensors(groupedSensors);
    if (sensors.empty())
        return false;
    const auto first = sensors.front()->MainSystem();
    return std::any_of(sensors.begin() + 1, sensors.end(), [&](const SensorPtr& s) { return s->MainSystem() != first; });
}

} // namespace vanrik
