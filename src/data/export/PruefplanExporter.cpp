#include "data/export/PruefplanExporter.h"

#include "data/export/ElementAggregation.h"
#include "data/export/ExportCell.h"
#include "data/model/Actor.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "opendocument/GridWritingCursor.h"
#include "utility/Errors.h"

#include <QCollator>
#include <QLocale>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vanrik {

using namespace opendocument;

namespace {

void sortBy(std::vector<MatrixExporter::SensorPtr>& sensors,
            const std::function<QString(const Sensor&)>& key)
{
    QCollator collator{QLocale()};
    std::vector<std::pair<QString, MatrixExporter::SensorPtr>> keyed;
    for (const auto& s : sensors)
        keyed.emplace_back(key(*s), s);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        sensors[i] = keyed[i].second;
}

QString threeDigits(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

} // namespace

PruefplanExporter::PruefplanExporter(std::optional<std::vector<CategoryPtr>> selectedCategories,
                                     std::optional<std::vector<SystemPtr>> selectedSystemsAndSubsystems,
                                     std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                                     IElementRepository* elementRepository, bool groupBySystem,
                                     SensorPtr selectedSensor, IAppSettings* settings,
                                     IProjectRepository* projectRepository, ExportSortOrder sortOrder,
                                     std::shared_ptr<IClock> clock)
    : NonAggregatedMatrixExporter(std::move(selectedCategories), std::move(selectedSystemsAndSubsystems),
                                  std::move(design), tagRepository, elementRepository, true, groupBySystem,
                                  std::move(clock)),
      SelectedSensor(std::move(selectedSensor)), Settings(settings), ProjectRepository(projectRepository),
      SortOrder(sortOrder)
{
}

std::vector<PruefplanExporter::Scenario> PruefplanExporter::GroupScenarios(const std::vector<SensorPtr>& sensors)
{
    std::vector<Scenario> scenarios;
    std::unordered_map<EqualElementsHolder, std::size_t> index;
    for (const auto& s : sensors) {
        auto key = ElementAggregation::GroupSensorsBySameTypeSameAlarmStateSameRelatedElements(s);
        const auto it = index.find(key);
        if (it != index.end()) {
            scenarios[it->second].push_back(s);
            continue;
        }
        index.emplace(std::move(key), scenarios.size());
        scenarios.push_back({s});
    }
    return scenarios;
}

std::vector<QString> PruefplanExporter::ScenarioSheetNames(const std::vector<Scenario>& scenarios)
{
    std::vector<QString> names;
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const QString raw = scenarios[i].size() == 1 ? scenarios[i].front()->FullName()
                                                     : QStringLiteral("Sc ") + threeDigits(int(i + 1));
        const QString escaped = OpenDocumentTable::EscapeTableName(raw);
        QString candidate = escaped.left(31);
        for (int j = 2; std::find(names.begin(), names.end(), candidate) != names.end(); ++j)
            candidate = QString::number(j) + u'_' + escaped.left(29 - int(std::floor(std::log10(double(j)))));
        names.push_back(candidate);
    }
    return names;
}

void PruefplanExporter::CreateDocumentContent(OpenDocumentSpreadsheet* c)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    BuildSheets(*c, PlanSheets(*c));
}

std::vector<MatrixExporter::SheetPlan> PruefplanExporter::PlanSheets(OpenDocumentSpreadsheet& c)
{
    if (!GeneratorActuatorDetails())
        throw InvalidOperationError(QStringLiteral("GeneratorActuatorDetails is null"));
    std::vector<SensorPtr> ordered;
    if (SelectedSensor)
        ordered.push_back(SelectedSensor);
    else
        ordered = ElementRepository->GetListOfSensors();
    sortBy(ordered, [](const Sensor& s) { return s.OrderableFullName(); });
    // Made once, shared by the sheets whenever they are built.
    const auto sensors = std::make_shared<const std::vector<SensorPtr>>(std::move(ordered));
    const auto scenarios = std::make_shared<const std::vector<Scenario>>(GroupScenarios(*sensors));
    auto names = ScenarioSheetNames(*scenarios);

    // The index comes first; a scenario named like it gets another name, and its links point at the names the
    // sheets are written with.
    std::vector<SheetPlan> sheets;
    QSet<QString> taken = c.TableNames();
    const bool withIndex = scenarios->size() > 3;
    const QString indexName = Resources::Text(u"PruefplanExporter_ScenarioIndex");
    if (withIndex)
        taken.insert(OpenDocumentTable::WrittenName(indexName.left(31)));
    std::vector<QString> written;
    for (QString& name : names) {
        name = OpenDocumentSpreadsheet::UniqueTableName(name, taken);
        written.push_back(OpenDocumentTable::WrittenName(name));
        taken.insert(written.back());
    }
    const auto sheetNames = std::make_shared<const std::vector<QString>>(written);
    if (withIndex)
        sheets.push_back({OpenDocumentTable::WrittenName(indexName.left(31)),
                          [this, indexName, sensors, scenarios, sheetNames](OpenDocumentSpreadsheet& c) {
                              auto index = std::make_shared<AutoGrid>(indexName, c, 3, 9, QStringLiteral("50mm"));
                              CreateScenarioIndex(&c, *index, *sensors, *scenarios, *sheetNames);
                              c.Tables.push_back(index);
                          }});
    for (std::size_t i = 0; i < scenarios->size(); ++i)
        sheets.push_back({written[i], [this, i, name = names[i], scenarios](OpenDocumentSpreadsheet& c) {
                              const Scenario& scenario = (*scenarios)[i];
                              const auto actuators = GetFilteredActuators(*ElementRepository, true);
                              const bool partial = ElementRepository->GetListOfActuators().size() != actuators.size();
                              const int e = int(scenario.front()->GetChildrenAndSelf().size());
                              auto table = std::make_shared<AutoGrid>(
                                  name, c, GeneratorActuatorDetails()->ActuatorBlockWidth() + 4 * e + 5 + 10,
                                  int(actuators.size()) + 99, QStringLiteral("50mm"));
                              const auto project = ProjectRepository ? ProjectRepository->Project() : nullptr;
                              if (!project)
                                  throw InvalidOperationError(QStringLiteral("Project is null"));
                              GenerateTable(&c, scenario, table.get(), actuators, threeDigits(int(i + 1)),
                                            project.get(), partial);
                              c.Tables.push_back(table);
                          }});
    return sheets;
}

void PruefplanExporter::CreateScenarioIndex(OpenDocumentSpreadsheet* c, AutoGrid& table,
                                            const std::vector<SensorPtr>& sensors,
                                            const std::vector<Scenario>& scenarios,
                                            const std::vector<QString>& sheetNames) const
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    table.WriteCell(0, 0, Resources::Text(u"PruefplanExporter_ScenarioIndex"),
                    c->GetStyleByName(QStringLiteral("ce1_index_header")));
    const auto head = c->GetStyleByName(QStringLiteral("ce_index_head"));
    table.WriteCell(0, 1, Resources::Text(u"PruefplanExporter_SourceColumn"), head);
    table.WriteCell(1, 1, Resources::Text(u"PruefplanExporter_SheetColumn"), head);
    auto ordered = sensors;
    sortBy(ordered, [](const Sensor& s) { return s.OrderableFullName(); });
    const auto link = c->GetStyleByName(QStringLiteral("link_style_left"));
    int y = 2;
    for (const auto& s : ordered) {
        const auto it = std::find_if(scenarios.begin(), scenarios.end(), [&](const Scenario& scenario) {
            return std::find(scenario.begin(), scenario.end(), s) != scenario.end();
        });
        if (it == scenarios.end())
            continue;
        const QString& name = sheetNames[std::size_t(it - scenarios.begin())];
        table.WriteCell(0, y, s->FullName());
        OpenDocumentCell cell = ExportCell::Text(name, link);
        cell.Link = QUrl(QStringLiteral("sheet://#'") + name + QStringLiteral("'!A1"));
        table.WriteCell(1, y, cell);
        ++y;
    }
}

void PruefplanExporter::GenerateTable(OpenDocumentSpreadsheet* c, const Scenario& scenarioSensors, AutoGrid* table,
                                      const std::vector<ActorPtr>& actuators, const QString& scenarioNumber,
                                      const Project* project, bool partial)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!table)
        throw ArgumentNullError(QStringLiteral("table"));
    auto* details = GeneratorActuatorDetails();
    if (!details)
        throw InvalidOperationError(QStringLiteral("GeneratorActuatorDetails is null"));
    if (scenarioSensors.empty())
        return;
    const bool tuev = IsTuevDesign();
    const SensorPtr& representative = scenarioSensors.front();
    const auto elements = representative->GetChildrenAndSelf();
    const int e = int(elements.size());

    details->ShowSystemColumn = !GroupBySystem;
    QStringList styles = details->GenerateActuatorColumnStyles();
    const int k = int(styles.size());
    for (int i = 0; i < e; ++i)
        styles << QStringLiteral("co2") << QStringLiteral("co_slim") << QStringLiteral("co_10mm")
               << QStringLiteral("co_10mm");
    styles << QStringLiteral("co1") << QStringLiteral("co_10mm") << QStringLiteral("co3") << QStringLiteral("co_90mm")
           << QStringLiteral("co2");
    table->SetColumnsStyle(0, styles);
    const int b = k + 4 * e + 4;

    const auto header =
        Design->PrintHeader(*c, *Settings, *this, *table, project, ExportType::Pruefplan, scenarioNumber, b, partial);
    table->WriteRows(0, 0, header);
    int r = int(header.size()) - 1;
    {
        Row row;
        row.InsertCell(ExportCell::Text(QString(), c->GetStyleByName(QStringLiteral("ce1")), 16));
        table->WriteRow(0, ++r, row);
    }

    // The form to fill in on site.
    const auto titleRow = c->GetStyleByName(QStringLiteral("row_title"));
    const auto label = c->GetStyleByName(QStringLiteral("head_input"));
    const auto value = c->GetStyleByName(QStringLiteral("head_input_value"));
    const auto formRow = [&](const char16_t* first, const QString& firstValue, const char16_t* second) {
        Row row;
        row.Style = titleRow;
        row.InsertCell(ExportCell::Text(Resources::Text(first), label, 2));
        row.InsertCell(ExportCell::Text(firstValue, value, 2));
        row.InsertCell(ExportCell::Text(Resources::Text(second), label, 3));
        row.InsertCell(ExportCell::Text(QString(), value, k + 4 * e - 4));
        table->WriteRow(0, ++r, row);
    };
    formRow(u"PruefplanExporter_InspectionScenario", scenarioNumber, u"PruefplanExporter_AreaLocation");
    table->WriteRowStyle(++r, titleRow);
    formRow(u"PruefplanExporter_Inspector", QString(), u"PruefplanExporter_InspectionGroup");
    ++r;
    formRow(u"PruefplanExporter_InspectionDateResponsible", QString(), u"PruefplanExporter_TriggerSource");
    table->WriteRowStyle(++r, titleRow);
    formRow(u"PruefplanExporter_TestConditions", QString(), u"PruefplanExporter_Time");

    ++r;
    if (tuev) {
        Row row;
        OpenDocumentCell cell = ExportCell::Text(QString(), c->GetStyleByName(QStringLiteral("big_border_bottom")));
        cell.ColumnsRepeated = b;
        row.InsertCell(cell);
        table->WriteRow(0, r, row);
    }

    const auto centered = c->GetStyleByName(QStringLiteral("ce1_border_all_center"));
    const auto border = c->GetStyleByName(QStringLiteral("ce1_border"));
    // The scenario's sensors, in two columns from seven on.
    {
        auto listed = scenarioSensors;
        sortBy(listed, [](const Sensor& s) { return CommonStringFormatters::ToOrderable(s.Number()); });
        const int n = int(listed.size());
        const int columns = n < 7 ? 1 : 2;
        const int m = std::max(1, (n + columns - 1) / columns);
        for (int i = 0; i < m; ++i) {
            Row row;
            if (i == 0) {
                row = details->GenerateActuatorHeaderBlock(m + 2, tuev);
                row.Style = nullptr;
                row.InsertCell(ExportCell::Text(Resources::Text(u"PruefplanExporter_DetectorGroups"), centered, 1, m));
            } else {
                details->GenerateActuatorHeaderBlockCovered(row);
                row.InsertCell(ExportCell::Covered());
            }
            QString left;
            if (i < n) {
                const auto type = listed[std::size_t(i)]->ElementType();
                left = PrintSensorName(*listed[std::size_t(i)]);
                if (i == 0)
                    left = (type ? type->Abbreviation().value_or(QString()) : QString()) + u' ' + left;
            }
            row.InsertCell(ExportCell::Text(left, border, 4 * e + 1));
            const int right = i + m;
            row.InsertCell(ExportCell::Text(
                columns == 2 && right < n ? PrintSensorName(*listed[std::size_t(right)]) : QString(), border, 3));
            WriteEndOfRowDesign(*c, row, false);
            table->WriteRow(0, ++r, row);
        }
    }
    // Alarm states of the representative sensor's elements.
    {
        Row row;
        details->GenerateActuatorHeaderBlockCovered(row);
        row.InsertCell(ExportCell::Text(Resources::Text(u"Export_Col_AlarmState"), centered));
        const bool coloured = representative->Children().Count() > 0;
        for (const auto& element : elements)
            row.InsertCell(ExportCell::Text(element->AlarmState().value_or(QString()),
                                            coloured ? GetCE1ColorStyle(*c, element->AlarmStateColor()) : border, 4));
        for (int i = 0; i < 4; ++i)
            row.InsertCell(ExportCell::Text(QString(), border));
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }
    // Captions of the pattern and result columns.
    {
        Row row;
        row.Style = c->GetStyleByName(QStringLiteral("ro_high"));
        details->GenerateActuatorHeaderBlockCovered(row);
        row.InsertCell(ExportCell::Text(QString()));
        const auto bold = c->GetStyleByName(QStringLiteral("ce4_bold"));
        const auto red = c->GetStyleByName(QStringLiteral("ce_red"));
        for (int i = 0; i < e; ++i) {
            row.InsertCell(ExportCell::Text(Resources::Text(u"PruefplanExporter_TriggerPattern"), bold, 1, 3));
            row.InsertCell(ExportCell::Text(QString(), red, 1, 3));
            row.InsertCell(ExportCell::Text(Resources::Text(u"PruefplanExporter_InspectionResultFunction"), bold, 2, 2));
        }
        row.InsertCell(ExportCell::Text(Resources::Text(u"PruefplanExporter_InspectionNote"), bold, 1, 3));
        row.InsertCell(ExportCell::Text(Resources::Text(u"PruefplanExporter_Inspector"), bold, 1, 3));
        row.InsertCell(ExportCell::Text(Resources::Text(u"PruefplanExporter_InspectionMark"),
                                        c->GetStyleByName(QStringLiteral("ce4")), 1, 3));
        row.InsertCell(ExportCell::Text(QString(), border));
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }
    {
        Row row = details->GenerateFirstTitleRowForActuators(tuev);
        InsertCoveredCells(&row, 4 * e + 3);
        row.InsertCell(ExportCell::Text(Resources::Text(u"Export_Col_SpecialProperties"), centered, 1, 2));
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }
    {
        Row row = details->GenerateSecondTitleRowForActuators();
        for (int i = 0; i < e; ++i)
            row.InsertCellsFromTemplateString(centered, Resources::Text(u"PruefplanExporter_ColTemplateYesNo"));
        row.InsertCellsFromTemplateString(centered, QStringLiteral(" * | * | * "));
        OpenDocumentCell covered = ExportCell::Covered(centered);
        covered.Text = QString();
        row.InsertCell(covered);
        WriteEndOfRowDesign(*c, row, false);
        table->WriteRow(0, ++r, row);
    }

    const std::vector<ZoneSensorHolder> single{{{}, {representative}}};
    r = OutputActuatorRows(c, single, *table, false, r, b, SortOrder);
    Design->PrintTableClosingRow(*c, *table, b, r);
    OutputSignatureBlock(*c, *table, *Settings, project, r + 1, k + 4 * e + 3);
    GridWritingCursor legend(*table, 0, r + 3);
    OutputIndexTable(*c, scenarioSensors, actuators, legend);
    GridWritingCursor special(*table, 4, r + 3);
    OutputSpecialProperties(*c, scenarioSensors, special);
}

int PruefplanExporter::OutputActuatorRow(OpenDocumentSpreadsheet* c, const std::vector<ZoneSensorHolder>& groupedSensors,
                                         AutoGrid& table, bool, int rowIndex, const ActorPtr& actuator)
{
    Row row = GeneratorActuatorDetails()->GenerateActuatorDescriptionRow(actuator, IsTuevDesign());
    const auto x = c->GetStyleByName(QStringLiteral("ce_X"));
    const auto red = c->GetStyleByName(QStringLiteral("ce_red"));
    const auto green = c->GetStyleByName(QStringLiteral("ce_X_green"));
    const auto gray = c->GetStyleByName(QStringLiteral("ce_X_gray"));
    const auto border = c->GetStyleByName(QStringLiteral("ce1_border"));
    const auto family = actuator->SelfAndChildren();
    const bool hasChildren = actuator->Children().Count() > 0;
    for (const auto& e : groupedSensors.front().List.front()->GetChildrenAndSelf()) {
        QString mark;
        bool any = false;
        for (const auto& member : family)
            if (e->IsConnected({member})) {
                if (!any && hasChildren)
                    mark = GetActorCharMark(*member);
                any = true;
            }
        if (!hasChildren && e->IsConnected({actuator}))
            mark = QStringLiteral("X");
        row.InsertCell(ExportCell::Text(mark, x));
        row.InsertCell(ExportCell::Text(QString(), red));
        row.InsertCell(ExportCell::Text(QString(), any ? green : gray));
        row.InsertCell(ExportCell::Text(QString(), border));
    }
    for (int i = 0; i < 3; ++i)
        row.InsertCell(ExportCell::Text(QString(), border));
    row.InsertCell(ExportCell::Text(actuator->SpecialVerificationProperties().value_or(QString()), border));
    WriteEndOfRowDesign(*c, row, false);
    table.WriteRow(0, rowIndex + 1, row);
    return rowIndex + 1;
}

MatrixExporter::Row PruefplanExporter::CreateCategoryHeaderRow(OpenDocument& document, int, const QString& name,
                                                               bool isSystem, bool isSubSystem,
                                                               const std::vector<ZoneSensorHolder>& groupedSensors)
{
    if (groupedSensors.empty())
        throw ArgumentNullError(QStringLiteral("groupedSensors"));
    const auto s = document.GetStyleByName(!isSystem     ? QStringLiteral("ce3")
                                           : isSubSystem ? QStringLiteral("ce3_very_light")
                                                         : QStringLiteral("ce3_light"));
    auto* details = GeneratorActuatorDetails();
    Row row = details->GenerateActuatorCategoryHeaderRow(details->ActuatorBlockWidth(), name, IsTuevDesign(), isSystem,
                                                         isSubSystem);
    const auto red = document.GetStyleByName(QStringLiteral("ce_red"));
    for (std::size_t i = 0; i < groupedSensors.front().List.front()->GetChildrenAndSelf().size(); ++i) {
        row.InsertCell(ExportCell::Text(QString(), s));
        row.InsertCell(ExportCell::Text(QString(), red));
        row.InsertCell(ExportCell::Text(QString(), s, 2));
    }
    row.InsertCell(ExportCell::Text(QString(), s, 4));
    WriteEndOfRowDesign(document, row, false);
    return row;
}

void PruefplanExporter::OutputSpecialProperties(OpenDocument& c, const Scenario& scenarioSensors,
                                                IGridWriter& cursor) const
{
    const auto cell = [&](int y, const QString& text, const char* style) {
        cursor.WriteCell(0, y, ExportCell::Text(text, c.GetStyleByName(QString::fromLatin1(style)), 5));
    };
    const bool one = scenarioSensors.size() == 1;
    cell(0,
         Resources::Text(one ? u"PruefplanExporter_SpecialPropertiesSource"
                             : u"PruefplanExporter_SpecialPropertiesSources"),
         "ce1_index_header");
    const auto properties = [](const Sensor& s) { return s.SpecialVerificationProperties().value_or(QString()); };
    if (one) {
        const QString text = properties(*scenarioSensors.front());
        cell(2, text.isEmpty() ? Resources::Text(u"PruefplanExporter_NoSpecialPropertiesDot") : text, "ce1");
        return;
    }
    if (std::all_of(scenarioSensors.begin(), scenarioSensors.end(),
                    [&](const SensorPtr& s) { return properties(*s).isEmpty(); })) {
        cell(2, Resources::Text(u"PruefplanExporter_AllSourcesNoSpecialProperties"), "ce1");
        return;
    }
    int counter = 0;
    bool skipped = false;
    for (const auto& s : scenarioSensors) {
        const QString text = properties(*s);
        if (text.isEmpty()) {
            skipped = true;
            continue;
        }
        cell(2 * counter + 1, s->FullName(), "ce_index_head");
        cell(2 * counter + 2, text, "ce1");
        ++counter;
    }
    if (skipped)
        cell(2 * counter + 2, Resources::Text(u"PruefplanExporter_OtherSourcesNoSpecialProperties"), "ce1");
}

QString PruefplanExporter::PrintSensorName(const Sensor& sensor)
{
    QString text = sensor.Number().value_or(QString()).trimmed() + QStringLiteral(" (");
    if (const auto system = sensor.MainSystem())
        text += system->BeautifulName() + QStringLiteral("; ");
    QStringList floors;
    for (const auto& f : sensor.GetFloors())
        floors.append(f->ShortName().trimmed());
    return text + floors.join(u' ') + u')';
}

MatrixExporter::StylePtr PruefplanExporter::GetCE1ColorStyle(OpenDocument& c, const VanrikColor& color)
{
    if (color == VanrikColor(255, 0, 0, 255))
        return c.GetStyleByName(QStringLiteral("ce1_red"));
    const QString name = QStringLiteral("ce1_") + color.ToString().mid(1);
    if (auto existing = c.FindStyle(name))
        return existing;
    auto style = std::make_shared<OpenDocumentStyle>(name, StyleFamily::TableCell);
    style->ParentStyleName = QStringLiteral("Default");
    style->DataStyleName = QStringLiteral("N0");
    auto& cell = style->TableCellProperties.emplace();
    cell.Border = CompoundLine(Measurement(Decimal::Parse(u"0.74"), Unit::PT), LineStyle::Solid, Color(0, 0, 0));
    cell.BackgroundColor = color.ToOpenDocumentCreatorColor();
    c.AddStyle(name, style);
    return style;
}

} // namespace vanrik
