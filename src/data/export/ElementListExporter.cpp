#include "data/export/ElementListExporter.h"

#include "data/export/ExportCell.h"
#include "data/model/Actor.h"
#include "data/model/ConnectionTypeExtensions.h"
#include "data/model/DetectorTypesExtensions.h"
#include "data/model/PlanElementFormatters.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/model/VanrikSystem.h"
#include "data/model/WiringTypeExtensions.h"
#include "data/model/Zone.h"
#include "data/model/ZoneFormatters.h"
#include "data/repositories/IElementRepository.h"
#include "data/repositories/IProjectRepository.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "utility/Errors.h"

#include <algorithm>

namespace vanrik {

using namespace opendocument;

namespace {

QString text(const NText& value)
{
    return value.value_or(QString());
}

QString numbered(const char16_t* key, int number)
{
    return Resources::Text(key).replace(QStringLiteral("{0}"), QLocale().toString(number));
}

} // namespace

ElementListExporter::ElementListExporter(vanrik::ExportType kind,
                                         std::optional<std::vector<ColumnsAvailable>> visibleColumns,
                                         std::shared_ptr<IMatrixDesign> design, IAppSettings* settings,
                                         IProjectRepository* projectRepository, IElementRepository* elementRepository,
                                         std::shared_ptr<IClock> clock)
    : MatrixExporter(std::nullopt, std::nullopt, std::move(design), nullptr, std::move(clock)), Kind(kind),
      VisibleColumns(std::move(visibleColumns)), Settings(settings), ProjectRepository(projectRepository),
      ElementRepository(elementRepository)
{
}

bool ElementListExporter::IsVisible(ColumnsAvailable column) const
{
    return !VisibleColumns || std::find(VisibleColumns->begin(), VisibleColumns->end(), column) != VisibleColumns->end();
}

std::vector<ElementListExporter::ElementPtr> ElementListExporter::Elements() const
{
    std::vector<ElementPtr> out;
    const auto sensors = ElementRepository->GetListOfSensors();
    const auto actuators = ElementRepository->GetListOfActuators();
    const bool favorites = Kind == vanrik::ExportType::FavoriteList;
    if (Kind == vanrik::ExportType::SensorList || favorites)
        for (const auto& s : sensors)
            if (!favorites || s->IsFavorite())
                out.push_back(s);
    if (Kind == vanrik::ExportType::ActuatorList || favorites)
        for (const auto& a : actuators)
            if (!favorites || a->IsFavorite())
                out.push_back(a);
    return out;
}

std::vector<ListColumn> ElementListExporter::CreateContentTablePart(const std::vector<ElementPtr>& elements,
                                                                    bool favoriteList) const
{
    std::vector<ListColumn> columns;
    if (elements.empty())
        return columns;
    const bool sensorList = Kind == vanrik::ExportType::SensorList;
    const auto column = [&](const QString& header, const char* width, ColumnsAvailable visible,
                            const std::function<QString(const PlanElement&)>& content) {
        ListColumn c;
        c.Header = header;
        c.ColumnWidth = QString::fromLatin1(width);
        c.ColumnEnabled = IsVisible(visible);
        for (const auto& e : elements)
            c.Content.append(content(*e));
        columns.push_back(std::move(c));
    };
    const auto viaCoupler = [](const PlanElement& e, const NText& value) {
        return e.ConnectedBy() != ConnectionType::DIRECT ? text(value) : QString();
    };

    if (!favoriteList)
        column(QString(), "5mm", ColumnsAvailable::Markiert,
               [](const PlanElement& e) { return e.IsFavorite() ? QStringLiteral("\u2605") : QString(); });
    column(QStringLiteral("Name"), "60mm", ColumnsAvailable::Name, [](const PlanElement& e) { return e.FullName(); });
    column(Resources::Text(u"Export_Col_Floor"), "20mm", ColumnsAvailable::Geschoss,
           [](const PlanElement& e) { return e.CommaFormattedFloorNames(); });
    column(Resources::Text(u"Export_Col_System"), "60mm", ColumnsAvailable::Anlage, [](const PlanElement& e) {
        const auto system = e.MainSystem();
        return system ? system->Name() : QString();
    });
    column(Resources::Text(u"Export_Col_TriggerAreas"), "60mm", ColumnsAvailable::Auslösebereich,
           [](const PlanElement& e) {
               QList<std::shared_ptr<Zone>> zones;
               for (const auto& z : e.Zones())
                   zones.append(z);
               return ZoneFormatters::ToStringForListOfZones(zones);
           });
    column(Resources::Text(u"Export_Col_TypeDesignation"), "60mm", ColumnsAvailable::Typbezeichnung,
           [](const PlanElement& e) { return text(e.ProductName()); });

    int children = 0;
    for (const auto& e : elements)
        children = std::max(children, int(e->Children().Count()));
    for (int i = 0; i <= children; ++i) {
        // Child i of the element (counted from 1), or the element itself for 0.
        const auto member = [i](const PlanElement& e) -> const PlanElement* {
            if (i == 0)
                return &e;
            return i <= e.Children().Count() ? e.Children().at(i - 1).get() : nullptr;
        };
        column(i == 0 ? Resources::Text(u"Export_Col_AlarmState") : numbered(u"Export_Col_AlarmStateN", i + 1), "40mm",
               ColumnsAvailable::Alarmzustand, [&](const PlanElement& e) {
                   const auto* m = member(e);
                   return m ? text(m->AlarmState()) : QString();
               });
        if (!sensorList)
            column(i == 0 ? Resources::Text(u"Export_Col_AlarmStateAbbreviation")
                          : numbered(u"Export_Col_AlarmStateAbbreviationN", i + 1),
                   "20mm", ColumnsAvailable::AlarmzustandAbbreviation, [&](const PlanElement& e) {
                       const auto* m = member(e);
                       return m ? text(m->AlarmStateAbbreviation()) : QString();
                   });
    }

    column(Resources::Text(u"Export_Col_TransmissionPath"), "30mm", ColumnsAvailable::Übertragungsweg,
           [](const PlanElement& e) { return WiringTypeExtensions::ShortLabels().value(e.ConnectedByWiringTyp()); });
    column(Resources::Text(u"Export_Col_RoomLocation"), "60mm", ColumnsAvailable::Location,
           [](const PlanElement& e) { return PlanElementFormatters::GetLocationDescription(e); });
    column(Resources::Text(u"Export_Col_SpecialProperties"), "60mm", ColumnsAvailable::SpecialVerificationProperties,
           [](const PlanElement& e) { return text(e.SpecialVerificationProperties()); });
    if (Kind != vanrik::ExportType::ActuatorList)
        column(Resources::Text(u"Export_Col_DetectorType"), "40mm", ColumnsAvailable::Melderart,
               [](const PlanElement& e) {
                   const auto* sensor = dynamic_cast<const Sensor*>(&e);
                   return sensor ? DetectorTypesExtensions::ShortLabels().value(sensor->DetectorType()) : QString();
               });
    column(Resources::Text(u"Export_Col_Connection"), "40mm", ColumnsAvailable::Aufschaltung,
           [](const PlanElement& e) { return ConnectionTypeExtensions::Labels().value(e.ConnectedBy()); });
    column(Resources::Text(u"Export_Col_ConnectionDetails"), "40mm", ColumnsAvailable::Aufschaltungsdetails,
           [](const PlanElement& e) { return PlanElementFormatters::GetConnectionDetailsDescription(e); });
    column(QStringLiteral("ASP"), "40mm", ColumnsAvailable::ASP,
           [&](const PlanElement& e) { return viaCoupler(e, e.KopplerISP()); });
    column(Resources::Text(u"Export_Col_ControlGroup"), "40mm", ColumnsAvailable::Steuergruppe,
           [&](const PlanElement& e) { return viaCoupler(e, e.KopplerSteuergruppe()); });
    column(Resources::Text(u"Export_Col_CouplingPoint"), "40mm", ColumnsAvailable::Koppelpunkt,
           [&](const PlanElement& e) { return viaCoupler(e, e.Koppelpunkt()); });
    return columns;
}

std::vector<std::pair<QString, QString>> ElementListExporter::CreateIndexEntries(
    const std::vector<ElementPtr>& elements) const
{
    std::vector<std::pair<QString, QString>> entries;
    for (int d = int(DetectorType::AM); d <= int(DetectorType::Anlage); ++d) {
        const auto type = DetectorType(d);
        const bool used = std::any_of(elements.begin(), elements.end(), [&](const ElementPtr& e) {
            const auto* sensor = dynamic_cast<const Sensor*>(e.get());
            return sensor && sensor->DetectorType() == type;
        });
        if (used)
            entries.emplace_back(DetectorTypesExtensions::ShortLabels().value(type),
                                 DetectorTypesExtensions::Descriptions().value(type));
    }
    for (const auto wiring : {WiringType::UEW1, WiringType::UEW2, WiringType::UEW3}) {
        if (std::any_of(elements.begin(), elements.end(),
                        [&](const ElementPtr& e) { return e->ConnectedByWiringTyp() == wiring; }))
            entries.emplace_back(WiringTypeExtensions::ShortLabels().value(wiring),
                                 WiringTypeExtensions::Descriptions().value(wiring));
    }
    return entries;
}

void ElementListExporter::WriteHeaderRow(OpenDocument& c, IGridWriter& grid, int y,
                                         const std::vector<ListColumn>& columns)
{
    const auto bold = c.GetStyleByName(QStringLiteral("ce1_bold"));
    Row row;
    for (const auto& column : columns)
        row.InsertCell(ExportCell::Text(column.Header, bold));
    grid.WriteRow(0, y, row);
}

void ElementListExporter::CreateDocumentContent(OpenDocumentSpreadsheet* c)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    const auto elements = Elements();
    const bool favorites = Kind == vanrik::ExportType::FavoriteList;
    std::vector<ListColumn> output;
    for (auto& column : CreateContentTablePart(elements, favorites))
        if (column.ShouldOutputColumn())
            output.push_back(std::move(column));
    const auto entries = CreateIndexEntries(elements);
    const int width = std::max(int(output.size()), 5);

    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Liste"), *c, 16, int(entries.size() + elements.size()) + 99,
                                           QStringLiteral("20mm"));
    c->Tables.push_back(grid);
    QStringList widths;
    for (const auto& column : output)
        widths.append(column.ColumnWidth);
    grid->SetColumnsWidth(0, widths);

    auto* details = GeneratorActuatorDetails();
    if (!details)
        throw InvalidOperationError(QStringLiteral("GeneratorActuatorDetails can't be null at this point"));
    const auto project = ProjectRepository ? ProjectRepository->Project() : nullptr;
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project is null"));
    details->SetActuatorBlockWidth(width);
    const auto header =
        Design->PrintHeader(*c, *Settings, *this, *grid, project.get(), Kind, QString(), width, false);
    const int t = grid->WriteRows(0, 0, header);

    const auto content = c->GetStyleByName(QStringLiteral("ce1_border_middle"));
    std::vector<std::vector<OpenDocumentCell>> cells;
    for (const auto& column : output)
        cells.push_back(column.StyledContent(content));
    // Rows [from, to) of every output column from row y.
    const auto writeRows = [&](int y, std::size_t from, std::size_t to) {
        std::vector<std::vector<CellContent>> block;
        for (const auto& column : cells)
            block.emplace_back(column.begin() + std::ptrdiff_t(from), column.begin() + std::ptrdiff_t(to));
        grid->WriteColumns(0, y, block);
    };

    const int n = int(elements.size());
    int legendRow = 0;
    if (!favorites) {
        WriteHeaderRow(*c, *grid, t + 1, output);
        writeRows(t + 2, 0, std::size_t(n));
        legendRow = t + n + 3;
    } else {
        const int s = int(std::count_if(elements.begin(), elements.end(), [](const ElementPtr& e) {
            return dynamic_cast<const Sensor*>(e.get()) != nullptr;
        }));
        const auto bold = c->GetStyleByName(QStringLiteral("ce1_bold"));
        int r = t + 1;
        const auto section = [&](const char16_t* key, int from, int to) {
            grid->WriteCell(0, r, ExportCell::Text(Resources::Text(key), bold, width));
            WriteHeaderRow(*c, *grid, r + 1, output);
            writeRows(r + 2, std::size_t(from), std::size_t(to));
            r = r + 3 + (to - from);
        };
        if (s > 0)
            section(u"ElementListExporter_Sources", 0, s);
        if (s < n)
            section(u"ElementListExporter_Sinks", s, n);
        legendRow = r + 1;
    }

    if (entries.empty())
        return;
    grid->WriteCell(0, legendRow,
                    ExportCell::Text(Resources::Text(u"ElementListExporter_Legend"),
                                     c->GetStyleByName(QStringLiteral("ce_right_bold")), 2));
    const auto key = c->GetStyleByName(QStringLiteral("ce_right_no_border"));
    int y = legendRow + 1;
    for (const auto& [abbreviation, description] : entries) {
        Row row;
        row.InsertCell(ExportCell::Text(abbreviation, key, 2));
        row.InsertCell(ExportCell::Text(description, nullptr, 3));
        grid->WriteRow(0, y++, row);
    }
}

} // namespace vanrik
