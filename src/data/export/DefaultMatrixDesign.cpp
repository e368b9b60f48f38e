#include "data/export/DefaultMatrixDesign.h"

#include "data/export/CompanyLogoError.h"
#include "data/export/ExportCell.h"
#include "data/export/MatrixExporter.h"
#include "data/model/ColorSchema.h"
#include "data/model/Project.h"
#include "data/settings/IAppSettings.h"
#include "data/strings/Resources.h"
#include "opendocument/AutoGrid.h"
#include "opendocument/OpenDocument.h"
#include "utility/Errors.h"
#include "utility/NText.h"
#include "utility/ImageHeaderReader.h"
#include "utility/NotImplementedError.h"

#include <QUrl>

namespace vanrik {

using namespace opendocument;

namespace {

bool isSet(const NText& text)
{
    return text && !text->isEmpty();
}

QString res(const char16_t* key)
{
    return Resources::Text(key);
}

// The width of a grid column, none when it has no column or its style no width.
std::optional<Measurement> columnWidth(const OpenDocument& document, const AutoGrid& grid, int index)
{
    if (index < 0 || index >= grid.ColumnCount())
        return std::nullopt;
    const auto& name = grid.Columns[std::size_t(index)].StyleName;
    if (!name)
        return std::nullopt;
    const auto style = document.FindStyle(*name);
    if (!style || !style->TableColumnProperties)
        return std::nullopt;
    return style->TableColumnProperties->ColumnWidth;
}

} // namespace

DefaultMatrixDesign::DefaultMatrixDesign(IAppSettings& settings)
{
    m_base = settings.ExportColorScheme().value_or(VanrikColor(255, 221, 0, 255));
    const ColorSchema family = m_base.GenerateColorFamily();
    m_system = family.System;
    m_subSystem = family.SubSystem;
}

QString DefaultMatrixDesign::GetExportTitle(ExportType type, bool partial, const NText& extraTitle,
                                            const QString& culture) const
{
    return DefaultExportTitle(type, partial, extraTitle, culture);
}

QString DefaultMatrixDesign::DefaultExportTitle(ExportType type, bool partial, const NText& extraTitle,
                                                const QString& culture)
{
    const QString p = partial ? res(u"Export_PartialPrefix") : QString();
    const QString s = isNullOrWhiteSpace(extraTitle) ? QString() : QStringLiteral(" | ") + *extraTitle;
    const bool swiss = culture == u"de-CH";
    switch (type) {
    case ExportType::CompleteMatrix:
        return p + res(swiss ? u"DefaultMatrixDesign_Title_MatrixCH" : u"DefaultMatrixDesign_Title_Matrix");
    case ExportType::MinimalMatrix:
        return p + res(swiss ? u"DefaultMatrixDesign_Title_MinimalMatrixCH" : u"DefaultMatrixDesign_Title_MinimalMatrix");
    case ExportType::OverviewMatrix:
        return p
            + res(swiss ? u"DefaultMatrixDesign_Title_OverviewMatrixCH" : u"DefaultMatrixDesign_Title_OverviewMatrix");
    case ExportType::ZoneMatrix:
        return p + res(swiss ? u"DefaultMatrixDesign_Title_ZoneMatrixCH" : u"DefaultMatrixDesign_Title_ZoneMatrix");
    case ExportType::Pruefbuch:
        if (swiss)
            return res(partial ? u"DefaultMatrixDesign_Title_InspectionBookIntegralPartial"
                               : u"DefaultMatrixDesign_Title_InspectionBookIntegral")
                + s;
        return p + res(u"DefaultMatrixDesign_Title_InspectionBook") + s;
    case ExportType::Pruefplan:
        if (swiss)
            return res(partial ? u"DefaultMatrixDesign_Title_InspectionPlanIntegralPartial"
                               : u"DefaultMatrixDesign_Title_InspectionPlanIntegral");
        return p + res(u"DefaultMatrixDesign_Title_InspectionPlan");
    case ExportType::SensorList:
        return p + res(u"Export_Title_SensorList");
    case ExportType::ActuatorList:
        return p + res(u"Export_Title_ActuatorList");
    case ExportType::FavoriteList:
        return p + res(u"Export_Title_FavoriteList");
    case ExportType::ZoneList:
        return p + res(u"Export_Title_ZoneList");
    case ExportType::QuilletMatrix:
        return res(u"Export_Title_QuilletMatrix");
    case ExportType::AggregatedPruefbuch:
        return res(u"DefaultMatrixDesign_Title_AggregatedInspectionPlan") + s;
    case ExportType::MinimalPruefplan:
        return res(u"DefaultMatrixDesign_Title_MinimalInspectionPlan");
    }
    throw NotImplementedError(QStringLiteral("The method or operation is not implemented."));
}

std::vector<Row> DefaultMatrixDesign::PrintHeader(OpenDocument& document, IAppSettings& settings,
                                                  MatrixExporter& exporter, AutoGrid& grid, const Project* project,
                                                  ExportType type, const NText& extraTitle, int width, bool partial)
{
    if (!exporter.GeneratorActuatorDetails())
        throw InvalidOperationError(QStringLiteral("exporter.GeneratorActuatorDetails is null"));
    const int w = exporter.GeneratorActuatorDetails()->ActuatorBlockWidth();
    const bool inspection = type == ExportType::Pruefbuch || type == ExportType::Pruefplan
        || type == ExportType::AggregatedPruefbuch;
    const QString region = project ? project->Region() : QStringLiteral("de-DE");
    std::vector<Row> rows;
    rows.push_back(exporter.GenerateTitleRow(
        document, GetExportTitle(type, partial, extraTitle, region),
        type == ExportType::Pruefbuch || type == ExportType::AggregatedPruefbuch, width));

    const NText none;
    const NText& objectName = project ? project->ObjectName() : none;
    const NText& objectAddress = project ? project->ObjectAddress() : none;
    const NText& clientName = project ? project->ClientName() : none;
    const NText& clientAddress = project ? project->ClientAddress() : none;
    const NText& operatorName = project ? project->OperatorName() : none;
    const NText& operatorAddress = project ? project->OperatorAddress() : none;
    if (!isNullOrWhiteSpace(objectName)) {
        Row row;
        row.InsertCell(ExportCell::Text(
            res(inspection ? u"DefaultMatrixDesign_InspectionObjectPrefix" : u"DefaultMatrixDesign_ObjectPrefix")
                + *objectName,
            document.GetStyleByName(QStringLiteral("ce1_title")), 6));
        rows.push_back(row);
    }

    const VanrikImagePtr logo = settings.CompanyLogo();
    const NText creatorName = settings.Get(QStringLiteral("CreatorCompanyName"), NText());
    const NText creatorAddress = settings.Get(QStringLiteral("CreatorCompanyAddress"), NText());
    struct Block
    {
        const char16_t* label;
        NText name;
        NText address;
    };
    std::vector<Block> blocks;
    if (isSet(creatorName) || isSet(creatorAddress))
        blocks.push_back({u"DefaultMatrixDesign_CreatorLabel", creatorName, creatorAddress});
    if (isSet(clientName) || isSet(clientAddress))
        blocks.push_back({u"DefaultMatrixDesign_ClientLabel", clientName, clientAddress});
    if (isSet(objectName) || isSet(objectAddress))
        blocks.push_back({u"DefaultMatrixDesign_ObjectLabel", objectName, objectAddress});
    if (isSet(operatorName) || isSet(operatorAddress))
        blocks.push_back({u"DefaultMatrixDesign_OperatorLabel", operatorName, operatorAddress});
    if (logo || !blocks.empty()) {
        rows.emplace_back();
        Row captions;
        Row values;
        values.Style = document.GetStyleByName(QStringLiteral("row_32mm"));
        if (logo) {
            const auto info = ImageHeaderReader::Identify(logo->GetRawData());
            if (!info || info->Width <= 0 || info->Height <= 0)
                throw CompanyLogoError();
            const Decimal ratioTimesHeight = Decimal::Parse(u"2.7").MultiplyDivide(info->Width, info->Height);
            const bool wide = Decimal::Parse(u"5.0") < ratioTimesHeight;
            auto [cell, computed] = MatrixExporter::AddImage(
                document, *logo, QStringLiteral("company-logo.png"), QStringLiteral("companyLogo"),
                Decimal::Parse(u"0.3"), Decimal::Parse(u"0.3"), wide ? Decimal::Parse(u"5.0") : Decimal(0),
                wide ? Decimal(0) : Decimal::Parse(u"2.7"));
            const Measurement first = columnWidth(document, grid, 0).value_or(Measurement(Decimal(0), Unit::PT));
            const int span = first.CompareTo(Measurement(computed, Unit::CM)) < 0 ? 2 : 1;
            cell.Style = document.GetStyleByName(QStringLiteral("ce1"));
            cell.RowsSpanned = 2;
            cell.ColumnsSpanned = span;
            captions.InsertCell(cell);
            for (int i = 0; i < span; ++i)
                values.InsertCell(ExportCell::Covered());
        }
        const Measurement fourCm(Decimal(4), Unit::CM);
        const auto spanAt = [&](const Row& row) {
            const auto width = columnWidth(document, grid, int(row.Count()));
            return !width || width->CompareTo(fourCm) < 0 ? 2 : 1;
        };
        const auto topBold = document.GetStyleByName(QStringLiteral("ce1_top_bold"));
        const auto top = document.GetStyleByName(QStringLiteral("ce1_top"));
        for (const Block& b : blocks) {
            captions.InsertCell(ExportCell::Text(res(b.label), topBold, spanAt(captions)));
            QString address = b.address.value_or(QString());
            address.replace(u'\r', u'\n');
            values.InsertCell(
                ExportCell::Text(b.name.value_or(QString()) + QStringLiteral("\n") + address, top, spanAt(values)));
        }
        rows.push_back(captions);
        rows.push_back(values);
    }

    Row created;
    for (int i = 0; i < w - 3; ++i)
        created.InsertCell(ExportCell::Text(QString()));
    created.InsertCell(ExportCell::Text(res(u"DefaultMatrixDesign_CreatedWith") + QStringLiteral(" vanrik"),
                                        document.GetStyleByName(QStringLiteral("ce_right_no_border")), 2));
    exporter.AddVanrikLogo(&document, &created);
    rows.push_back(created);

    Row asOf = exporter.GenerateCurrentAsOfRow(inspection, w - 3, exporter.AsOfDate);
    OpenDocumentCell link = ExportCell::Text(QString::fromUtf16(kMakerWebAddress),
                                             document.GetStyleByName(QStringLiteral("link_style")), 2);
    link.Link = QUrl(QString::fromUtf16(kMakerWebAddress));
    asOf.InsertCell(link);
    rows.push_back(asOf);
    return rows;
}

void DefaultMatrixDesign::PrintTableClosingRow(OpenDocument&, AutoGrid& grid, int columns, int& row)
{
    ++row;
    Row closing;
    OpenDocumentCell cell = ExportCell::Text(QString());
    cell.ColumnsRepeated = columns;
    closing.InsertCell(cell);
    grid.WriteRow(0, row, closing);
}

} // namespace vanrik
