#include "data/export/MatrixExporter.h"

#include "data/export/DefaultStyles.h"
#include "data/export/ExportCell.h"
#include "data/export/TuevDesign.h"
#include "data/model/Actor.h"
#include "data/model/ActorCategory.h"
#include "data/model/Actortype.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/Sensortype.h"
#include "data/model/VanrikColors.h"
#include "data/model/VanrikSystem.h"
#include "data/model/Zone.h"
#include "data/model/ZoneFormatters.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/ITagRepository.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "opendocument/IGridWriter.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"
#include "utility/ImageHeaderReader.h"
#include "utility/LinqExtensions.h"
#include "utility/NText.h"
#include "utility/WorkerPriority.h"

#include <QCollator>
#include <QCoroFuture>
#include <QtConcurrent>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <map>

namespace vanrik {

using namespace opendocument;

namespace {

QList<std::shared_ptr<Zone>> zonesOf(const PlanElement& e)
{
    QList<std::shared_ptr<Zone>> zones;
    zones.reserve(e.Zones().Count());
    for (const auto& z : e.Zones())
        zones.append(z);
    return zones;
}

QString blankToEmpty(const NText& text)
{
    return text.value_or(QString());
}

QString textSetting(IAppSettings& settings, const char* key)
{
    return settings.Get(QString::fromLatin1(key), NText()).value_or(QString());
}

Measurement cm(const Decimal& value)
{
    return Measurement(value, Unit::CM);
}

} // namespace

MatrixExporter::MatrixExporter(std::optional<std::vector<CategoryPtr>> categoryFilter,
                               std::optional<std::vector<SystemPtr>> systemFilter,
                               std::shared_ptr<IMatrixDesign> design, ITagRepository* tagRepository,
                               std::shared_ptr<IClock> clock)
    : CategoryFilter(std::move(categoryFilter)), SystemFilter(std::move(systemFilter)), Design(std::move(design)),
      TagRepository(tagRepository), Clock(std::move(clock))
{
}

MatrixExporter::~MatrixExporter() = default;

QString MatrixExporter::ToString(const OutputRow& row)
{
    return std::visit(
        [](const auto& r) -> QString {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, OutputCategoryHeaderRow>)
                return QStringLiteral("OutputCategoryHeaderRow { Name = %1 }").arg(r.Name);
            else if constexpr (std::is_same_v<T, OutputSystemHeaderRow>)
                return QStringLiteral("OutputSystemHeaderRow { Name = %1, IsSubSystem = %2 }")
                    .arg(r.Name, r.IsSubSystem ? QStringLiteral("True") : QStringLiteral("False"));
            else if constexpr (std::is_same_v<T, OutputActuatorContentRow>)
                return QStringLiteral("OutputActuatorContentRow { Actuator = %1 }")
                    .arg(r.Actuator ? r.Actuator->FullName().trimmed() : QString());
            else
                return QStringLiteral("OutputAggregatedActuatorContentRow { Actuators = %1 }").arg(r.Actuators.size());
        },
        row);
}

QString MatrixExporter::ZoneSensorHolder::GroupName() const
{
    return ZoneFormatters::ToStringForListOfZones(Zones);
}

bool MatrixExporter::IsTuevDesign() const
{
    return dynamic_cast<const TuevDesign*>(Design.get()) != nullptr;
}

DateTime MatrixExporter::AsOfOrNow(const std::optional<DateTime>& asOfDate) const
{
    return asOfDate ? *asOfDate : Clock->now();
}

// ---- life cycle

QCoro::Task<void> MatrixExporter::CreateExportDocument(QIODevice* stream, std::optional<DateTime> asOfDate)
{
    AsOfDate = asOfDate;
    // A book or plan of a large building takes seconds to build: on a worker, like the writing of the package.
    QFuture<std::pair<std::shared_ptr<OpenDocumentSpreadsheet>, std::exception_ptr>> building =
        QtConcurrent::run([this]() -> std::pair<std::shared_ptr<OpenDocumentSpreadsheet>, std::exception_ptr> {
            WorkerPriority::LowerCurrentThread();
            try {
                auto document = CreateDocument();
                // Each sheet goes aside once built, so that a book of hundreds of zone sheets holds one at a time.
                for (const SheetPlan& sheet : PlanSheets(*document)) {
                    sheet.Build(*document);
                    document->SpoolTables();
                }
                return {document, nullptr};
            } catch (...) {
                return {nullptr, std::current_exception()};
            }
        });
    const auto [document, failure] = co_await std::move(building);
    if (failure)
        std::rethrow_exception(failure);
    co_await SaveDocument(*document, stream);
}

std::vector<MatrixExporter::SheetPlan> MatrixExporter::PlanSheets(OpenDocumentSpreadsheet&)
{
    return {{QString(), [this](OpenDocumentSpreadsheet& c) { CreateDocumentContent(&c); }}};
}

void MatrixExporter::BuildSheets(OpenDocumentSpreadsheet& c, const std::vector<SheetPlan>& sheets)
{
    for (const SheetPlan& sheet : sheets)
        sheet.Build(c);
}

std::shared_ptr<OpenDocumentSpreadsheet> MatrixExporter::CreateDocument()
{
    auto document = std::make_shared<OpenDocumentSpreadsheet>(QStringLiteral("vanrik"), Clock);
    m_actuatorDetails = std::make_unique<vanrik::GeneratorActuatorDetails>(*document);
    m_actuatorDetails->ShowSystemColumn = true;
    m_actuatorDetails->ShowAddressingColumns = true;
    GenerateStyles(*document);
    return document;
}

void MatrixExporter::GenerateStyles(OpenDocument& document) const
{
    for (const auto& style : DefaultStyles::Get(*Design))
        document.AddStyle(style->Name.value_or(QString()), style);
}

QCoro::Task<void> MatrixExporter::SaveDocument(OpenDocumentSpreadsheet& document, QIODevice* stream) const
{
    co_await document.Save(stream, Design->FontName());
}

// ---- rows and cells

Row MatrixExporter::GenerateTitleRow(OpenDocument& document, const QString& text, bool inspection, int width) const
{
    Row row;
    row.Style = document.GetStyleByName(QStringLiteral("row_title"));
    row.InsertCell(
        ExportCell::Text(text, document.GetStyleByName(QStringLiteral("ce1_title")), inspection ? 6 : std::min(width, 16)));
    if (inspection) {
        for (int i = 0; i < width - 6 - 1; ++i)
            row.InsertCell(ExportCell::Text(QString()));
        row.InsertCell(ExportCell::Text(QStringLiteral("Datum: __/__/_____ __:__ Uhr")));
    }
    return row;
}

Row MatrixExporter::GenerateCurrentAsOfRow(bool inspection, int span, const std::optional<DateTime>& asOfDate) const
{
    const QString date = DotNetFormat::formatLongDate(AsOfOrNow(asOfDate), Resources::IsEnglishCulture());
    Row row;
    row.InsertCell(ExportCell::Text(
        (inspection ? QStringLiteral("Nach Brandfallsteuermatrix vom ") : QStringLiteral("Stand: ")) + date, nullptr,
        std::max(span, 1)));
    return row;
}

void MatrixExporter::InsertCoveredCells(Row* row, int count)
{
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    for (int i = 0; i < count; ++i)
        row->InsertCell(ExportCell::Covered());
}

void MatrixExporter::WriteCoveredCells(IGridWriter& grid, int count)
{
    for (int i = 0; i < count; ++i)
        grid.WriteCell(i, 0, ExportCell::Covered());
}

void MatrixExporter::WriteEmptyTable(IGridWriter& grid)
{
    Row row;
    row.InsertCell(ExportCell::Text(QStringLiteral("keine Quellen (Sensoren)")));
    grid.WriteRow(0, 0, row);
}

void MatrixExporter::WriteEndOfRowDesign(OpenDocument& document, Row& row, bool withCommentsCell) const
{
    if (withCommentsCell)
        row.InsertCell(ExportCell::Text(QString(), document.GetStyleByName(QStringLiteral("ce1_border_all_center"))));
    if (IsTuevDesign())
        row.InsertCell(ExportCell::Text(QString(), document.GetStyleByName(QStringLiteral("big_border_left"))));
}

Row MatrixExporter::CreateCategoryHeaderRow(OpenDocument& document, int columns, const QString& name, bool isSystem,
                                            bool isSubSystem, const std::vector<ZoneSensorHolder>&)
{
    Row row = m_actuatorDetails->GenerateActuatorCategoryHeaderRow(columns, name, IsTuevDesign(), isSystem,
                                                                   isSubSystem);
    WriteEndOfRowDesign(document, row, false);
    return row;
}

QString MatrixExporter::GetActorCharMark(const PlanElement& actuator)
{
    if (!isNullOrWhiteSpace(actuator.AlarmStateAbbreviation()))
        return *actuator.AlarmStateAbbreviation();
    if (!isNullOrWhiteSpace(actuator.AlarmState()))
        return *actuator.AlarmState();
    return QStringLiteral("X");
}

// ---- actuator selection and order

std::vector<MatrixExporter::ActorPtr> MatrixExporter::GetFilteredActuators(const IElementRepository& elementRepository,
                                                                           bool byCategoryOfSystem) const
{
    auto actuators = elementRepository.GetElementsMatchingCategories(
        CategoryFilter.value_or(std::vector<CategoryPtr>{}), byCategoryOfSystem);
    if (SystemFilter) {
        std::erase_if(actuators, [&](const ActorPtr& a) {
            const auto system = a->MainSystem();
            return system && std::find(SystemFilter->begin(), SystemFilter->end(), system) == SystemFilter->end();
        });
    }
    return actuators;
}

namespace {

std::shared_ptr<VanrikSystem> superSystemOf(const ITagRepository* tags, const VanrikSystem& system)
{
    if (!tags)
        return nullptr;
    return std::dynamic_pointer_cast<VanrikSystem>(tags->GetTag(system.NameOfSuperSystem()));
}

} // namespace

std::vector<MatrixExporter::CategoryPtr> MatrixExporter::GetNeededCategories(const std::vector<ActorPtr>& actuators) const
{
    std::vector<CategoryPtr> set;
    const auto add = [&](const CategoryPtr& c) {
        if (std::find(set.begin(), set.end(), c) == set.end())
            set.push_back(c);
    };
    for (const auto& a : actuators) {
        if (const auto system = a->MainSystem()) {
            if (system->IsSubSystem()) {
                if (const auto super = superSystemOf(TagRepository, *system))
                    add(super->Category());
            } else {
                add(system->Category());
            }
        } else if (const auto type = a->ActorType()) {
            add(type->ActorCategory());
        }
    }
    std::stable_sort(set.begin(), set.end(), [](const CategoryPtr& x, const CategoryPtr& y) {
        return (x ? x->SortIndex() : INT_MAX) < (y ? y->SortIndex() : INT_MAX);
    });
    return set;
}

std::vector<MatrixExporter::SystemPtr> MatrixExporter::GetSystemsInCategory(const std::vector<ActorPtr>& actuators,
                                                                            const CategoryPtr& category) const
{
    std::vector<SystemPtr> set;
    const auto add = [&](const SystemPtr& s) {
        if (std::find(set.begin(), set.end(), s) == set.end())
            set.push_back(s);
    };
    for (const auto& a : actuators) {
        const auto system = a->MainSystem();
        if (!system)
            continue;
        if (!system->IsSubSystem()) {
            if (system->Category() == category)
                add(system);
        } else if (const auto super = superSystemOf(TagRepository, *system); super && super->Category() == category) {
            add(system);
            add(super);
        }
    }
    QCollator collator{QLocale()};
    std::stable_sort(set.begin(), set.end(),
                     [&](const SystemPtr& x, const SystemPtr& y) { return collator.compare(x->Name(), y->Name()) < 0; });
    return set;
}

std::vector<MatrixExporter::ActorPtr> MatrixExporter::GetActuatorsInSystem(const std::vector<ActorPtr>& actuators,
                                                                           const SystemPtr& system)
{
    std::vector<ActorPtr> out;
    for (const auto& a : actuators)
        if (a->MainSystem() == system)
            out.push_back(a);
    return out;
}

std::vector<MatrixExporter::ActorPtr> MatrixExporter::GetActuatorsInNoSystemInCategory(
    const std::vector<ActorPtr>& actuators, const CategoryPtr& category)
{
    std::vector<ActorPtr> out;
    for (const auto& a : actuators) {
        const auto type = a->ActorType();
        if (!a->MainSystem() && type && type->ActorCategory() == category)
            out.push_back(a);
    }
    return out;
}

void MatrixExporter::CalculateOutputFlatActuatorListRows(const std::vector<ActorPtr>& actuators,
                                                         ExportSortOrder sortOrder, std::vector<OutputRow>& rows) const
{
    for (const auto& category : GetNeededCategories(actuators)) {
        const QString name = category && category->Name() ? *category->Name()
                                                           : Resources::Text(u"MatrixExporter_CategorylessSystem");
        rows.push_back(OutputCategoryHeaderRow{name});
        for (const auto& a :
             m_actuatorDetails->SortActuators(GetActuatorsInNoSystemInCategory(actuators, category), sortOrder))
            rows.push_back(OutputActuatorContentRow{a});
        for (const auto& system : GetSystemsInCategory(actuators, category)) {
            const bool sub = system->IsSubSystem();
            rows.push_back(OutputSystemHeaderRow{
                (sub ? QStringLiteral("    ") : QString()) + system->NameWithoutFirstSuperSystem(), sub});
            for (const auto& a : m_actuatorDetails->SortActuators(GetActuatorsInSystem(actuators, system), sortOrder))
                rows.push_back(OutputActuatorContentRow{a});
        }
    }
}

// ---- sensor grouping

bool MatrixExporter::IsWaterRelated(const Sensor& sensor)
{
    const auto type = sensor.SensorType();
    return type && type->IsWaterRelated();
}

std::vector<MatrixExporter::ZoneSensorHolder> MatrixExporter::GroupSensors(const std::vector<SensorPtr>& sensors)
{
    QCollator collator{QLocale()};
    struct Keyed
    {
        SensorPtr sensor;
        QString order;
        QString id;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(sensors.size());
    for (const auto& s : sensors) {
        const auto zones = zonesOf(*s);
        keyed.push_back({s, ZoneFormatters::ToStringForOrderableZone(zones), ZoneFormatters::ToIdForListOfZones(zones)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const Keyed& a, const Keyed& b) { return collator.compare(a.order, b.order) < 0; });
    std::vector<ZoneSensorHolder> groups;
    std::map<QString, std::size_t> indexById;
    for (const auto& k : keyed) {
        const auto [it, added] = indexById.try_emplace(k.id, groups.size());
        if (added)
            groups.push_back({zonesOf(*k.sensor), {}});
        groups[it->second].List.push_back(k.sensor);
    }
    for (auto& g : groups) {
        std::vector<std::pair<QString, SensorPtr>> ordered;
        ordered.reserve(g.List.size());
        for (const auto& s : g.List)
            ordered.emplace_back(s->OrderableTypeNameAndName(), s);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
        for (std::size_t i = 0; i < ordered.size(); ++i)
            g.List[i] = ordered[i].second;
    }
    return groups;
}

std::vector<MatrixExporter::SensorPtr> MatrixExporter::LoopOverSensors(const std::vector<ZoneSensorHolder>& groupedSensors)
{
    std::vector<SensorPtr> out;
    for (const auto& g : groupedSensors)
        out.insert(out.end(), g.List.begin(), g.List.end());
    return out;
}

// ---- cells above the sensor columns

void MatrixExporter::OutputZoneCells(OpenDocument* c, bool inspection, Row* rowZ3,
                                     const std::vector<ZoneSensorHolder>& holders) const
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!rowZ3)
        throw ArgumentNullError(QStringLiteral("rowZ3"));
    for (const auto& holder : holders) {
        if (holder.List.empty())
            throw InvalidOperationError(QStringLiteral("Sequence contains no elements"));
        const auto color = GetZoneBackgroundColor(*holder.List.front());
        int width = 0;
        for (const auto& s : holder.List)
            width += 1 + s->Children().Count();
        const auto style = color ? GetCE4ColorStyle(*c, *color) : c->GetStyleByName(QStringLiteral("ce4"));
        rowZ3->InsertCell(ExportCell::Text(holder.GroupName(), style, inspection ? width * 2 : width));
    }
}

void MatrixExporter::OutputAlarmStateForSensor(OpenDocument* c, bool inspection, Row* rowZ5,
                                               const std::vector<SensorPtr>& sensors) const
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!rowZ5)
        throw ArgumentNullError(QStringLiteral("rowZ5"));
    if (sensors.empty())
        throw InvalidOperationError(QStringLiteral("Sequence contains no elements"));
    const SensorPtr& first = sensors.front();
    const auto type = first->SensorType();
    const bool hasChildren = first->Children().Count() > 0;
    for (const auto& s : first->GetChildrenAndSelf()) {
        StylePtr style;
        if (hasChildren)
            style = GetCE4ColorStyle(*c, s->AlarmStateColor());
        else if (type && type->IsWaterRelated() && !inspection)
            style = c->GetStyleByName(QStringLiteral("ce4_blue"));
        else
            style = c->GetStyleByName(QStringLiteral("ce4"));
        QString text;
        if (s->Parent()) {
            text = blankToEmpty(s->AlarmState()).trimmed();
        } else {
            QList<NText> states;
            for (const auto& member : sensors)
                states.append(blankToEmpty(member->AlarmState()).trimmed());
            QStringList texts;
            for (const auto& t : LinqExtensions::SingleIfAllSame(states))
                texts.append(t.value_or(QString()));
            text = LinqExtensions::CommaAggregate(texts);
        }
        rowZ5->InsertCell(ExportCell::Text(text, style, 1, 2));
        if (inspection)
            rowZ5->InsertCell(ExportCell::Text(QStringLiteral("OK?"), c->GetStyleByName(QStringLiteral("ce_X")), 1, 2));
    }
}

std::optional<VanrikColor> MatrixExporter::GetZoneBackgroundColor(const PlanElement& element)
{
    if (element.Zones().Count() != 1)
        return std::nullopt;
    return VanrikColor::ConvertToOpaqueVanrikColor(element.Zones().at(0)->ZoneColor(), VanrikColors::White);
}

MatrixExporter::StylePtr MatrixExporter::GetCE4ColorStyle(OpenDocument& document, const VanrikColor& color)
{
    if (color == VanrikColor(255, 0, 0, 255))
        return document.GetStyleByName(QStringLiteral("ce4_red"));
    const QString name = QStringLiteral("ce4_") + color.ToString().mid(1);
    if (auto existing = document.FindStyle(name))
        return existing;
    auto style = std::make_shared<OpenDocumentStyle>(name, StyleFamily::TableCell);
    style->ParentStyleName = QStringLiteral("Default");
    style->DataStyleName = QStringLiteral("N0");
    style->TextProperties.emplace().Color = IdealTextColor(color.R, color.G, color.B).ToOpenDocumentCreatorColor();
    auto& cell = style->TableCellProperties.emplace();
    cell.TextAlignSource = TextAlignSource::Fix;
    cell.RotationAngle = QStringLiteral("90");
    cell.Border = CompoundLine(Measurement::Parse(u"0.74", Unit::PT), LineStyle::Solid, Color(0, 0, 0));
    cell.WrapOption = WrapOption::Wrap;
    cell.BackgroundColor = color.ToOpenDocumentCreatorColor();
    auto& paragraph = style->ParagraphProperties.emplace();
    paragraph.TextAlign = TextAlign::Center;
    paragraph.MarginLeft = Measurement::Parse(u"0", Unit::MM);
    document.AddStyle(name, style);
    return style;
}

VanrikColor MatrixExporter::IdealTextColor(int r, int g, int b)
{
    return VanrikColor(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255).IdealTextColor();
}

// ---- blocks below and beside the matrix

void MatrixExporter::OutputSignatureBlock(OpenDocument& document, IGridWriter& grid, IAppSettings& settings,
                                          const Project* project, int row, int columns) const
{
    if (!document.ContainsStyle(QStringLiteral("signatureBlockContent"))) {
        auto s = std::make_shared<OpenDocumentStyle>(QStringLiteral("signatureBlockContent"), StyleFamily::Paragraph);
        s->TextProperties.emplace().FontFamily = Design->FontName();
        document.AddStyle(QStringLiteral("signatureBlockContent"), s);
    }
    OpenDocumentTextBox box;
    const auto paragraph = [&](const QString& text) {
        OpenDocumentParagraph p;
        p.StyleName = QStringLiteral("signatureBlockContent");
        p.Text = text;
        box.Paragraphs.push_back(p);
    };
    const QString company = textSetting(settings, "CreatorCompanyName");
    if (!company.trimmed().isEmpty())
        paragraph(QStringLiteral("Erstellt durch ") + company);
    const QString creator = textSetting(settings, "CreatorName");
    if (!creator.trimmed().isEmpty())
        paragraph(QStringLiteral("Ersteller: ") + creator);
    paragraph(QStringLiteral("Datum: ")
              + DotNetFormat::formatShortDate(AsOfOrNow(AsOfDate), Resources::IsEnglishCulture()));
    if (project && !isNullOrWhiteSpace(project->UserVersion()))
        paragraph(QStringLiteral("Version: ") + *project->UserVersion());

    if (!document.ContainsStyle(QStringLiteral("signatureBlock"))) {
        auto s = std::make_shared<OpenDocumentStyle>(QStringLiteral("signatureBlock"), StyleFamily::Graphic);
        auto& g = s->GraphicProperties.emplace();
        g.Stroke = StrokeValue::None;
        g.Fill = FillValue::Solid;
        g.FillColor = Color(255, 255, 255);
        g.Opacity = QStringLiteral("100%");
        g.PaddingLeft = Measurement::Parse(u"0.1", Unit::Inch);
        g.PaddingRight = Measurement::Parse(u"0.1", Unit::Inch);
        g.PaddingTop = Measurement::Parse(u"0.05", Unit::Inch);
        g.PaddingBottom = Measurement::Parse(u"0.05", Unit::Inch);
        document.AddStyle(QStringLiteral("signatureBlock"), s);
    }
    auto frame = std::make_shared<OpenDocumentFrame>();
    frame->StyleName = QStringLiteral("signatureBlock");
    frame->ZIndex = 0;
    frame->X = Measurement::Parse(u"-9.89", Unit::CM);
    frame->Y = Measurement::Parse(u"0", Unit::CM);
    frame->Width = Measurement::Parse(u"9.89", Unit::CM);
    frame->Height = Measurement::Parse(u"2.628", Unit::CM);
    frame->TextBox = box;

    Row out;
    OpenDocumentCell repeated;
    repeated.ColumnsRepeated = columns;
    out.InsertCell(repeated);
    OpenDocumentCell holder = ExportCell::Text(QString(), document.GetStyleByName(QStringLiteral("ce1")));
    holder.Text.reset();
    holder.Frame = frame;
    out.InsertCell(holder);
    grid.WriteRow(0, row, out);
}

void MatrixExporter::OutputIndexTable(OpenDocument& document, const std::vector<SensorPtr>& sensors,
                                      const std::vector<ActorPtr>& actuators, IGridWriter& grid) const
{
    grid.WriteRowStyle(0, document.GetStyleByName(QStringLiteral("row_title_tall")));
    grid.WriteCell(0, 0, QStringLiteral("Legende:"), document.GetStyleByName(QStringLiteral("ce1_index_header")));
    const auto head = document.GetStyleByName(QStringLiteral("ce_index_head"));
    grid.WriteCell(0, 1, QStringLiteral("Melderart:"), head);
    grid.WriteCell(1, 1, QStringLiteral("Quellen (Sensoren):"), head);
    grid.WriteCell(2, 1, QStringLiteral("Senken (Aktoren):"), head);

    QCollator collator{QLocale()};
    QStringList detectorLabels;
    for (const auto& s : sensors) {
        const QString label = DetectorTypesExtensions::Labels().value(s->DetectorType());
        if (!detectorLabels.contains(label))
            detectorLabels.append(label);
    }
    std::stable_sort(detectorLabels.begin(), detectorLabels.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    const auto typeEntries = [&](const auto& elements) {
        std::vector<std::shared_ptr<PlanElementType>> types;
        for (const auto& e : elements)
            if (e->ElementType() && std::find(types.begin(), types.end(), e->ElementType()) == types.end())
                types.push_back(e->ElementType());
        std::stable_sort(types.begin(), types.end(), [&](const auto& a, const auto& b) {
            return collator.compare(a->Abbreviation().value_or(QString()), b->Abbreviation().value_or(QString())) < 0;
        });
        std::vector<CellContent> column;
        for (const auto& t : types)
            column.emplace_back(GenerateIndexEntry(*t));
        return column;
    };
    std::vector<std::vector<CellContent>> columns(3);
    for (const auto& l : detectorLabels)
        columns[0].emplace_back(l);
    columns[1] = typeEntries(sensors);
    columns[2] = typeEntries(actuators);
    grid.WriteColumns(0, 2, columns);
}

QString MatrixExporter::GenerateIndexEntry(const PlanElementType& type)
{
    const QString abbreviation = type.Abbreviation().value_or(QString());
    const QString name = type.Name().value_or(QString());
    if (abbreviation == name)
        return abbreviation;
    return abbreviation + QStringLiteral(" - ") + name;
}

// ---- column widths

std::optional<QString> MatrixExporter::InstalledFamily(const QString& fontName)
{
    // Metric-compatible stand-ins of the designs' fonts; another substitute would give other widths.
    QString family = fontName;
    if (fontName == u"Calibri")
        family = QStringLiteral("Carlito");
    else if (fontName == u"Arial Narrow")
        family = QStringLiteral("Liberation Sans Narrow");
    else if (fontName == u"Arial")
        family = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return std::nullopt;
    return family;
}

QSizeF MatrixExporter::MeasureString(const QString& text, double fontSize) const
{
    if (!m_measureFont) {
        m_measureFont.emplace();
        if (const auto family = InstalledFamily(Design->FontName())) {
            QFont font(*family);
            font.setPixelSize(100);
            const QRawFont raw = QRawFont::fromFont(font);
            if (raw.isValid())
                m_measureFont->emplace(raw);
        }
    }
    if (!*m_measureFont)
        return QSizeF(0, 0);
    // At 72 dots per inch a point is a pixel. A font sized anew starts with no glyphs loaded: one per size is kept,
    // so that a caption per sensor column reads each glyph once.
    auto sized = std::find_if(m_sizedFonts.begin(), m_sizedFonts.end(),
                              [&](const QRawFont& f) { return f.pixelSize() == fontSize; });
    if (sized == m_sizedFonts.end()) {
        QRawFont font = **m_measureFont;
        font.setPixelSize(fontSize);
        sized = m_sizedFonts.insert(m_sizedFonts.end(), std::move(font));
    }
    const QRawFont& raw = *sized;
    const auto glyphs = raw.glyphIndexesForString(text);
    double width = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics))
        width += advance.x();
    return QSizeF(width, raw.ascent() + raw.descent());
}

QString MatrixExporter::AddColumnForStringLength(const QString& text) const
{
    const double w = MeasureString(text, 11).width() * 0.3527;
    if (w < 47.6145)
        return QStringLiteral("co2");
    if (w < 98)
        return QStringLiteral("co2_2rows");
    if (w < 145)
        return QStringLiteral("co2_3rows");
    if (w < 200)
        return QStringLiteral("co2_4rows");
    if (w < 250)
        return QStringLiteral("co2_5rows");
    return QStringLiteral("co2_6rows");
}

// ---- pictures

VanrikImagePtr MatrixExporter::LoadImageFromResource(const QString& resourceName)
{
    QFile file(QStringLiteral(":/vanrik/data/") + resourceName);
    if (!file.open(QIODevice::ReadOnly))
        return std::make_shared<VanrikImage>(QByteArray(1, '\0'));
    return std::make_shared<VanrikImage>(file.readAll());
}

std::pair<OpenDocumentCell, Decimal> MatrixExporter::AddImage(OpenDocument& document, const VanrikImage& image,
                                                              const QString& fileName, const NText& graphicStyleName,
                                                              const Decimal& x, const Decimal& y,
                                                              const Decimal& width, const Decimal& height)
{
    const QString path = document.AddImageResource(image.GetRawData(), fileName);
    if (width == Decimal(0) && height == Decimal(0))
        throw ArgumentError(QStringLiteral("width and height can't be 0 at the same time"));
    Decimal w = width;
    Decimal h = height;
    Decimal computed = Decimal::Parse(u"0.0");
    if (w == Decimal(0) || h == Decimal(0)) {
        const auto info = ImageHeaderReader::Identify(image.GetRawData());
        if (!info || info->Width <= 0 || info->Height <= 0)
            throw FormatError(QStringLiteral("The image could not be identified."));
        if (h == Decimal(0))
            computed = h = w.MultiplyDivide(info->Height, info->Width);
        else
            computed = w = h.MultiplyDivide(info->Width, info->Height);
    }
    if (!graphicStyleName && !document.ContainsStyle(QStringLiteral("gr1"))) {
        auto s = std::make_shared<OpenDocumentStyle>(QStringLiteral("gr1"), StyleFamily::Graphic);
        auto& g = s->GraphicProperties.emplace();
        g.Stroke = StrokeValue::Solid;
        g.StrokeWidth = Measurement::Parse(u"0.01389", Unit::Inch);
        g.StrokeColor = Color(255, 255, 255);
        g.StrokeOpacity = QStringLiteral("100%");
        g.StrokeLineJoin = QStringLiteral("miter");
        g.StrokeLineCap = QStringLiteral("butt");
        g.Fill = FillValue::Solid;
        g.FillColor = Color(255, 255, 255);
        g.Opacity = QStringLiteral("100%");
        document.AddStyle(QStringLiteral("gr1"), s);
    }
    auto frame = std::make_shared<OpenDocumentFrame>();
    frame->StyleName = graphicStyleName ? *graphicStyleName : QStringLiteral("gr1");
    frame->ZIndex = 1;
    frame->X = cm(x);
    frame->Y = cm(y);
    frame->Width = cm(w);
    frame->Height = cm(h);
    frame->RelWidth = QStringLiteral("scale");
    frame->RelHeight = QStringLiteral("scale");
    frame->Image.emplace().Href = path;
    OpenDocumentCell cell;
    cell.Frame = frame;
    return {cell, computed};
}

void MatrixExporter::AddVanrikLogo(OpenDocument* c, Row* row) const
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    if (!row)
        throw ArgumentNullError(QStringLiteral("row"));
    const auto logo = LoadImageFromResource(QStringLiteral("logo-text.png"));
    auto [cell, computed] = AddImage(*c, *logo, QStringLiteral("logo.png"), std::nullopt, Decimal::Parse(u"0.1"),
                                     Decimal::Parse(u"0.1"), Decimal::Parse(u"3.39"), Decimal::Parse(u"0.8"));
    (void)computed;
    row->InsertCell(cell);
}

} // namespace vanrik
