#include "data/export/TuevDesign.h"

#include "data/export/CompanyLogoError.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/export/DefaultStyles.h"
#include "data/export/ExportCell.h"
#include "data/export/MatrixExporter.h"
#include "data/model/Project.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "opendocument/OpenDocument.h"
#include "utility/ImageHeaderReader.h"
#include "utility/NotImplementedError.h"

namespace vanrik {

using namespace opendocument;

namespace {

// The writer keeps every named style among the automatic styles, which cannot serve as parents; so a frame style
// takes its parent's properties itself (the parent stays named), with the parent's all-round border split so that
// the thick side wins.
void takeOverParent(OpenDocumentStyle& style, const OpenDocumentStyle* parent)
{
    if (!parent)
        return;
    if (parent->TableCellProperties) {
        TableCellProperties merged = *parent->TableCellProperties;
        if (merged.Border) {
            merged.BorderLeft = merged.BorderRight = merged.BorderTop = merged.BorderBottom = merged.Border;
            merged.Border.reset();
        }
        if (style.TableCellProperties) {
            const auto& own = *style.TableCellProperties;
            if (own.BorderLeft)
                merged.BorderLeft = own.BorderLeft;
            if (own.BorderTop)
                merged.BorderTop = own.BorderTop;
            if (own.BorderBottom)
                merged.BorderBottom = own.BorderBottom;
        }
        style.TableCellProperties = merged;
    }
    if (!style.ParagraphProperties)
        style.ParagraphProperties = parent->ParagraphProperties;
    if (!style.TextProperties)
        style.TextProperties = parent->TextProperties;
}

} // namespace

QString TuevDesign::GetExportTitle(ExportType type, bool partial, const NText& extraTitle,
                                   const QString& culture) const
{
    QString title;
    switch (type) {
    case ExportType::CompleteMatrix:
        title = Resources::Text(u"TuevDesign_Title_Matrix");
        break;
    case ExportType::MinimalMatrix:
        title = Resources::Text(u"TuevDesign_Title_MinimalMatrix");
        break;
    case ExportType::OverviewMatrix:
        title = Resources::Text(u"TuevDesign_Title_OverviewMatrix");
        break;
    case ExportType::ZoneMatrix:
        title = Resources::Text(u"TuevDesign_Title_ZoneMatrix");
        break;
    case ExportType::Pruefplan:
        title = Resources::Text(u"TuevDesign_Title_InspectionPlan");
        break;
    case ExportType::Pruefbuch:
        title = Resources::Text(u"TuevDesign_Title_InspectionBookPrefix") + extraTitle.value_or(QString());
        break;
    case ExportType::SensorList:
        title = Resources::Text(u"Export_Title_SensorList");
        break;
    case ExportType::ActuatorList:
        title = Resources::Text(u"Export_Title_ActuatorList");
        break;
    case ExportType::FavoriteList:
        title = Resources::Text(u"Export_Title_FavoriteList");
        break;
    case ExportType::ZoneList:
        title = Resources::Text(u"Export_Title_ZoneList");
        break;
    case ExportType::QuilletMatrix:
        title = Resources::Text(u"Export_Title_QuilletMatrix");
        break;
    case ExportType::AggregatedPruefbuch:
    case ExportType::MinimalPruefplan:
        return DefaultMatrixDesign::DefaultExportTitle(type, partial, extraTitle, culture);
    default:
        throw NotImplementedError(QStringLiteral("The method or operation is not implemented."));
    }
    return partial ? Resources::Text(u"Export_PartialPrefix") + title : title;
}

void TuevDesign::AddMultilineParagraphs(const QString& text, OpenDocumentTextBox& textBox)
{
    // An address typed on any system: CR LF, a lone CR and a lone LF each end a line.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& piece : lines.split(u'\n')) {
        OpenDocumentParagraph p;
        p.Text = piece;
        textBox.Paragraphs.push_back(p);
    }
}

OpenDocumentCell TuevDesign::CreateCompanyLogo(OpenDocument& document, const VanrikImagePtr& logo,
                                               ExportType type) const
{
    const auto ce1 = document.GetStyleByName(QStringLiteral("ce1"));
    if (!logo)
        return ExportCell::Text(QString(), ce1);
    // Its height follows from its pixels: a logo that is no picture is the settings' fault, not the export's.
    const auto info = ImageHeaderReader::Identify(logo->GetRawData());
    if (!info || info->Width <= 0 || info->Height <= 0)
        throw CompanyLogoError();
    const bool list = type == ExportType::SensorList || type == ExportType::ActuatorList
        || type == ExportType::FavoriteList || type == ExportType::ZoneList;
    auto [cell, computed] = MatrixExporter::AddImage(
        document, *logo, QStringLiteral("company-logo.png"), QStringLiteral("tuevCompanyLogo"),
        Decimal::Parse(list ? u"-6" : u"-9"), Decimal::Parse(u"0.05"), Decimal::Parse(u"3.819"), Decimal(0));
    (void)computed;
    cell.Style = ce1;
    return cell;
}

std::vector<Row> TuevDesign::PrintHeader(OpenDocument& document, IAppSettings& settings, MatrixExporter&,
                                         AutoGrid& grid, const Project* project, ExportType type,
                                         const NText& extraTitle, int width, bool partial)
{
    const int d = width;
    if (!document.ContainsStyle(QStringLiteral("tuevTitle")))
        for (const auto& style : DefaultStyles::GetTuevStyles(*this)) {
            if (style->ParentStyleName && *style->ParentStyleName != u"Default")
                takeOverParent(*style, document.FindStyle(*style->ParentStyleName).get());
            document.AddStyle(style->Name.value_or(QString()), style);
        }

    OpenDocumentTextBox left;
    OpenDocumentParagraph label;
    label.Text = Resources::Text(u"TuevDesign_LocationClientLabel");
    left.Paragraphs.push_back(label);
    OpenDocumentParagraph objectName;
    objectName.Text = project ? project->ObjectName().value_or(QString()) : QString();
    left.Paragraphs.push_back(objectName);
    if (project && project->ObjectAddress())
        AddMultilineParagraphs(*project->ObjectAddress(), left);
    OpenDocumentFrame leftFrame;
    leftFrame.StyleName = QStringLiteral("tuevHeaderLeft");
    leftFrame.ZIndex = 0;
    leftFrame.X = Measurement::Parse(u"6.175", Unit::CM);
    leftFrame.Y = d > 4 ? Measurement::Parse(u"14", Unit::PT) : Measurement::Parse(u"3.5", Unit::CM);
    leftFrame.Width = Measurement::Parse(u"10.914", Unit::CM);
    leftFrame.Height = Measurement::Parse(u"3.733", Unit::CM);
    leftFrame.TextBox = left;
    grid.Shapes.emplace();
    grid.Shapes->Frames = {leftFrame};

    std::vector<Row> rows;
    {
        Row blank;
        blank.InsertCell(ExportCell::Text(QString(), nullptr, d));
        rows.push_back(blank);
    }
    const auto titleStyle = document.GetStyleByName(QStringLiteral("tuevTitle"));
    const OpenDocumentCell title = ExportCell::Text(
        GetExportTitle(type, partial, extraTitle, project ? project->Region() : QStringLiteral("de-DE")), titleStyle,
        d);
    OpenDocumentTextBox right;
    OpenDocumentParagraph company;
    company.Text = settings.Get(QStringLiteral("CreatorCompanyName"), NText()).value_or(QString());
    right.Paragraphs.push_back(company);
    if (const NText address = settings.Get(QStringLiteral("CreatorCompanyAddress"), NText()))
        AddMultilineParagraphs(*address, right);
    auto creatorFrame = std::make_shared<OpenDocumentFrame>();
    creatorFrame->StyleName = QStringLiteral("tuevHeaderRight");
    creatorFrame->ZIndex = 0;
    creatorFrame->X = Measurement::Parse(u"-14.89", Unit::CM);
    creatorFrame->Y = Measurement::Parse(u"0", Unit::CM);
    creatorFrame->Width = Measurement::Parse(u"9.89", Unit::CM);
    creatorFrame->Height = Measurement::Parse(u"2.361", Unit::CM);
    creatorFrame->TextBox = right;
    OpenDocumentCell creator;
    creator.Style = document.GetStyleByName(QStringLiteral("ce1"));
    creator.Frame = creatorFrame;
    const OpenDocumentCell logo = CreateCompanyLogo(document, settings.CompanyLogo(), type);

    if (d >= 5) {
        Row row;
        row.Style = document.GetStyleByName(QStringLiteral("tuevTitleRow"));
        row.InsertCells({title, creator, logo});
        rows.push_back(row);
    } else {
        const OpenDocumentCell space = ExportCell::Text(QStringLiteral(" "), titleStyle, d);
        Row first;
        first.InsertCell(title);
        Row second;
        second.InsertCell(space);
        Row third;
        third.InsertCells({space, creator, logo});
        rows.push_back(first);
        rows.push_back(second);
        rows.push_back(third);
    }
    Row closing;
    OpenDocumentCell repeated = ExportCell::Text(QString());
    repeated.ColumnsRepeated = d;
    closing.InsertCell(repeated);
    rows.push_back(closing);
    return rows;
}

void TuevDesign::PrintTableClosingRow(OpenDocument& document, AutoGrid& grid, int columns, int& row)
{
    ++row;
    Row closing;
    OpenDocumentCell cell = ExportCell::Text(QString(), document.GetStyleByName(QStringLiteral("big_border_top")));
    cell.ColumnsRepeated = columns;
    closing.InsertCell(cell);
    grid.WriteRow(0, row, closing);
}

} // namespace vanrik
