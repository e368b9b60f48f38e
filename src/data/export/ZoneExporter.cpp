#include "data/export/ZoneExporter.h"

#include "data/export/ElementListExporter.h"
#include "data/export/ExportCell.h"
#include "data/model/CommonStringFormatters.h"
#include "data/model/Floor.h"
#include "data/model/Project.h"
#include "data/model/Zone.h"
#include "data/repositories/IProjectRepository.h"
#include "data/repositories/IZoneRepository.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QCollator>
#include <QImage>
#include <QLocale>
#include <algorithm>

namespace vanrik {

using namespace opendocument;

namespace {

const QString kColorHeader = QStringLiteral("Farbe");

} // namespace

ZoneExporter::ZoneExporter(std::optional<std::vector<ColumnsAvailable>> visibleColumns,
                           std::shared_ptr<IMatrixDesign> design, IAppSettings* settings,
                           IProjectRepository* projectRepository, IZoneRepository* zoneRepository,
                           std::shared_ptr<IClock> clock)
    : MatrixExporter(std::nullopt, std::nullopt, std::move(design), nullptr, std::move(clock)),
      VisibleColumns(std::move(visibleColumns)), Settings(settings), ProjectRepository(projectRepository),
      ZoneRepository(zoneRepository)
{
}

std::vector<std::shared_ptr<Zone>> ZoneExporter::Zones() const
{
    std::vector<std::pair<QString, std::shared_ptr<Zone>>> keyed;
    for (const auto& z : ZoneRepository->GetList(nullptr))
        keyed.emplace_back(CommonStringFormatters::ToOrderable(z->Name()), z);
    QCollator collator{QLocale()};
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    std::vector<std::shared_ptr<Zone>> zones;
    for (const auto& k : keyed)
        zones.push_back(k.second);
    return zones;
}

std::vector<ListColumn> ZoneExporter::CreateContentTablePart(const std::vector<std::shared_ptr<Zone>>& zones) const
{
    std::vector<ListColumn> columns;
    if (zones.empty())
        return columns;
    const auto visible = [&](ColumnsAvailable c) {
        return !VisibleColumns || std::find(VisibleColumns->begin(), VisibleColumns->end(), c) != VisibleColumns->end();
    };
    const auto column = [&](const QString& header, const char* width, bool enabled,
                            const std::function<QString(const Zone&)>& content) -> ListColumn& {
        ListColumn c;
        c.Header = header;
        c.ColumnWidth = QString::fromLatin1(width);
        c.ColumnEnabled = enabled;
        for (const auto& z : zones)
            c.Content.append(content(*z));
        columns.push_back(std::move(c));
        return columns.back();
    };
    column(kColorHeader, "10mm", visible(ColumnsAvailable::Farbe),
           [](const Zone& z) { return z.ZoneColor().ToString(); });
    column(QStringLiteral("Name"), "40mm", visible(ColumnsAvailable::Name), [](const Zone& z) { return z.Name(); });
    column(Resources::Text(u"Export_Col_Floors"), "60mm", visible(ColumnsAvailable::Geschoss), [](const Zone& z) {
        QStringList names;
        for (const auto& f : z.GetFloors())
            names.append(f->ShortName());
        return names.join(QStringLiteral(", "));
    });
    column(Resources::Text(u"Export_Col_Description"), "100mm", visible(ColumnsAvailable::Beschreibung),
           [](const Zone& z) { return z.Description().value_or(QString()); });
    // A line break stored as CR LF stays one break.
    column(Resources::Text(u"Export_Col_AdditionalDescription"), "100mm", true, [](const Zone& z) {
        return z.AdditionalDescription()
            .value_or(QString())
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\r', u'\n');
    }).EmptyLines = EmptyLineHandling::TrimEnds;
    return columns;
}

std::shared_ptr<OpenDocumentFrame> ZoneExporter::ImageCreator(OpenDocument& c, const QString& color)
{
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(VanrikColor::FromString(color, 255).ToQRgb()));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString path = c.AddImageResource(png, QStringLiteral("zone-colour.png"));

    auto frame = std::make_shared<OpenDocumentFrame>();
    frame->Name = QStringLiteral("tuevCompanyLogo");
    frame->ZIndex = 0;
    frame->X = Measurement(Decimal::Parse(u"0.05"), Unit::CM);
    frame->Y = Measurement(Decimal::Parse(u"0.05"), Unit::CM);
    frame->Width = Measurement(Decimal::Parse(u"0.9"), Unit::CM);
    frame->Height = Measurement(Decimal::Parse(u"0.4").MultiplyDivide(image.height(), image.width()), Unit::CM);
    frame->RelWidth = QStringLiteral("scale");
    frame->RelHeight = QStringLiteral("scale");
    frame->Image.emplace().Href = path;
    return frame;
}

void ZoneExporter::CreateDocumentContent(OpenDocumentSpreadsheet* c)
{
    if (!c)
        throw ArgumentNullError(QStringLiteral("c"));
    const auto project = ProjectRepository ? ProjectRepository->Project() : nullptr;
    if (!project)
        throw InvalidOperationError(QStringLiteral("Project is null"));
    auto* details = GeneratorActuatorDetails();
    if (!details)
        throw InvalidOperationError(QStringLiteral("GeneratorActuatorDetails can't be null at this point"));
    const auto zones = Zones();
    std::vector<ListColumn> output;
    for (auto& column : CreateContentTablePart(zones))
        if (column.ShouldOutputColumn())
            output.push_back(std::move(column));

    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Liste"), *c, 16, int(zones.size()) + 99,
                                           QStringLiteral("60mm"));
    c->Tables.push_back(grid);
    QStringList widths;
    for (const auto& column : output)
        widths.append(column.ColumnWidth);
    grid->SetColumnsWidth(0, widths);

    details->SetActuatorBlockWidth(6);
    const auto header = Design->PrintHeader(*c, *Settings, *this, *grid, project.get(), vanrik::ExportType::ZoneList,
                                            QString(), std::max(int(output.size()), 4), false);
    const int t = grid->WriteRows(0, 0, header);
    ElementListExporter::WriteHeaderRow(*c, *grid, t, output);

    const auto content = c->GetStyleByName(QStringLiteral("ce1_border_middle"));
    int x = 0;
    std::vector<std::vector<CellContent>> block;
    for (const auto& column : output) {
        if (column.Header == kColorHeader) {
            for (qsizetype i = 0; i < column.Content.size(); ++i) {
                OpenDocumentCell cell;
                cell.Style = content;
                cell.Frame = ImageCreator(*c, column.Content[i]);
                grid->WriteCell(0, t + 1 + int(i), cell);
            }
            x = 1;
            continue;
        }
        const auto cells = column.StyledContent(content);
        block.emplace_back(cells.begin(), cells.end());
    }
    grid->WriteColumns(x, t + 1, block);
}

} // namespace vanrik
