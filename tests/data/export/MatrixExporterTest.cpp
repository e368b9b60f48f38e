#include "ExportTestSupport.h"

#include "common/TestSupport.h"
#include "data/export/CompleteMatrixExporter.h"
#include "data/export/DefaultMatrixDesign.h"
#include "data/export/TuevDesign.h"
#include "data/model/ActorCategory.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/VanrikSystem.h"
#include "data/repositories/ITagRepository.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"
#include "utility/NotImplementedError.h"
#include "utility/ManualClock.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

// The systems of a test by name.
class NamedTags : public ITagRepository
{
public:
    std::vector<std::shared_ptr<ElementTag>> tags;
    std::vector<std::shared_ptr<ElementTag>> GetTags() const override { return tags; }
    std::shared_ptr<ElementTag> GetTag(const QString& name) const override
    {
        for (const auto& t : tags)
            if (t->Name() == name)
                return t;
        return nullptr;
    }
    QCoro::Task<std::shared_ptr<VanrikSystem>> CreateSystem(QString, std::shared_ptr<ActorCategory>) override
    {
        co_return std::shared_ptr<VanrikSystem>();
    }
    QCoro::Task<void> DeleteSystem(std::shared_ptr<VanrikSystem>) override { co_return; }
};

// An exporter with its document created, used for its building blocks.
struct Exporter
{
    LanguageScope german{QLocale::German};
    MapSettings settings;
    NamedTags tags;
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2024, 3, 5, 9, 30, 0, 0, DateTimeKind::Utc));
    std::shared_ptr<IMatrixDesign> design;
    std::unique_ptr<CompleteMatrixExporter> exporter;
    std::shared_ptr<OpenDocumentSpreadsheet> document;

    explicit Exporter(bool tuev = false)
    {
        design = tuev ? std::shared_ptr<IMatrixDesign>(std::make_shared<TuevDesign>())
                      : std::make_shared<DefaultMatrixDesign>(settings);
        exporter = std::make_unique<CompleteMatrixExporter>(std::nullopt, std::nullopt, design, &tags, nullptr, true,
                                                            false, &settings, nullptr, nullptr,
                                                            ExportSortOrder::Standard, clock);
        document = exporter->CreateDocument();
    }
};

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::shared_ptr<Sensor> sensorWithState(const std::shared_ptr<Sensortype>& type, const QString& state)
{
    auto s = std::make_shared<Sensor>(type);
    s->setAlarmState(state);
    return s;
}

} // namespace

TEST(MatrixExporter, ZoneColourStylesAreMadeOnceAndRedIsPredefined)
{
    Exporter e;
    const auto count = e.document->StyleCount();
    const auto style = MatrixExporter::GetCE4ColorStyle(*e.document, VanrikColor(0x33, 0x66, 0x99, 0xFF));
    EXPECT_EQ(style->Name, QStringLiteral("ce4_336699FF"));
    EXPECT_EQ(style->TableCellProperties->BackgroundColor->ToString(), QStringLiteral("#336699"));
    EXPECT_EQ(style->TableCellProperties->RotationAngle, QStringLiteral("90"));
    EXPECT_EQ(style->TableCellProperties->Border->ToString(), QStringLiteral("0.74pt solid #000000"));
    EXPECT_EQ(style->TextProperties->Color->ToString(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(style->ParentStyleName, QStringLiteral("Default"));
    EXPECT_EQ(MatrixExporter::GetCE4ColorStyle(*e.document, VanrikColor(0x33, 0x66, 0x99, 0xFF)), style);
    EXPECT_EQ(e.document->StyleCount(), count + 1);
    EXPECT_EQ(MatrixExporter::GetCE4ColorStyle(*e.document, VanrikColor(255, 0, 0, 255))->Name, QStringLiteral("ce4_red"));
    EXPECT_EQ(MatrixExporter::GetCE4ColorStyle(*e.document, VanrikColor(255, 0, 0, 254))->Name,
              QStringLiteral("ce4_FF0000FE"));
}

TEST(MatrixExporter, IdealTextColour)
{
    const struct
    {
        int r, g, b;
        VanrikColor expected;
    } cases[] = {
        {0xFF, 0xDD, 0x00, VanrikColor(0, 0, 0, 255)},       // L 206
        {0x00, 0x00, 0x80, VanrikColor(255, 255, 255, 255)}, // L 15
        {150, 150, 150, VanrikColor(255, 255, 255, 255)},    // 255 - 150 = 105
        {151, 151, 151, VanrikColor(0, 0, 0, 255)},          // 104
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatrixExporter::IdealTextColor(c.r, c.g, c.b), c.expected) << c.r;
}

TEST(MatrixExporter, TitleAndAsOfRows)
{
    Exporter e;
    const Row title = e.exporter->GenerateTitleRow(*e.document, QStringLiteral("T"), false, 20);
    EXPECT_EQ(title[0].ColumnsSpanned, 16);
    EXPECT_EQ(styleName(title.Style), QStringLiteral("row_title"));
    EXPECT_EQ(styleName(title[0].Style), QStringLiteral("ce1_title"));
    const Row book = e.exporter->GenerateTitleRow(*e.document, QStringLiteral("T"), true, 20);
    ASSERT_EQ(book.Count(), 20);
    EXPECT_EQ(book[0].ColumnsSpanned, 6);
    for (int i = 6; i < 19; ++i)
        EXPECT_EQ(book[i].Text, QString()) << i;
    EXPECT_EQ(book[19].Text, QStringLiteral("Datum: __/__/_____ __:__ Uhr"));

    EXPECT_EQ(e.exporter->GenerateCurrentAsOfRow(false, 7, std::nullopt)[0].Text,
              QStringLiteral("Stand: Dienstag, 5. März 2024"));
    const Row inspection = e.exporter->GenerateCurrentAsOfRow(true, 7, DateTime(2023, 12, 31));
    EXPECT_EQ(inspection[0].Text, QStringLiteral("Nach Brandfallsteuermatrix vom Sonntag, 31. Dezember 2023"));
    EXPECT_EQ(inspection[0].ColumnsSpanned, 7);
    LanguageScope english(QLocale::English);
    EXPECT_EQ(e.exporter->GenerateCurrentAsOfRow(false, 7, std::nullopt)[0].Text,
              QStringLiteral("Stand: Tuesday, March 5, 2024"));
}

TEST(MatrixExporter, Titles)
{
    LanguageScope german(QLocale::German);
    MapSettings settings;
    DefaultMatrixDesign standard(settings);
    EXPECT_EQ(standard.GetExportTitle(ExportType::CompleteMatrix, false, std::nullopt, QStringLiteral("de-DE")),
              QStringLiteral("Brandfallsteuermatrix nach VDI 6010 Blatt 1"));
    EXPECT_EQ(standard.GetExportTitle(ExportType::CompleteMatrix, true, std::nullopt, QStringLiteral("de-CH")),
              QStringLiteral("Teil-Brandfallsteuermatrix nach VKF 108-15"));
    EXPECT_EQ(standard.GetExportTitle(ExportType::Pruefbuch, true, QStringLiteral("Z1"), QStringLiteral("de-DE")),
              QStringLiteral("Teil-") + Resources::Text(u"DefaultMatrixDesign_Title_InspectionBook")
                  + QStringLiteral(" | Z1"));
    EXPECT_EQ(standard.GetExportTitle(ExportType::Pruefbuch, true, QStringLiteral("Z1"), QStringLiteral("de-CH")),
              Resources::Text(u"DefaultMatrixDesign_Title_InspectionBookIntegralPartial") + QStringLiteral(" | Z1"));
    EXPECT_EQ(standard.GetExportTitle(ExportType::QuilletMatrix, true, std::nullopt, QStringLiteral("de-DE")),
              QStringLiteral("Sicherheitstechnisches Steuerungskonzept (sSK)"));
    EXPECT_THROW(standard.GetExportTitle(ExportType(13), false, std::nullopt, QStringLiteral("de-DE")),
                 NotImplementedError);

    TuevDesign tuev;
    EXPECT_EQ(tuev.GetExportTitle(ExportType::CompleteMatrix, true, std::nullopt, QStringLiteral("de-CH")),
              QStringLiteral("Teil-Brandfallsteuermatrix"));
    EXPECT_EQ(tuev.GetExportTitle(ExportType::Pruefbuch, false, QStringLiteral("Foyer"), QString()),
              QStringLiteral("Prüfbuch Foyer"));
    EXPECT_EQ(tuev.GetExportTitle(ExportType::QuilletMatrix, true, std::nullopt, QString()),
              QStringLiteral("Teil-Sicherheitstechnisches Steuerungskonzept (sSK)"));
    // The aggregated book and the minimal plan take the default titles instead of failing.
    EXPECT_EQ(tuev.GetExportTitle(ExportType::AggregatedPruefbuch, false, QStringLiteral("Z1"), QStringLiteral("de-DE")),
              standard.GetExportTitle(ExportType::AggregatedPruefbuch, false, QStringLiteral("Z1"), QStringLiteral("de-DE")));
    EXPECT_EQ(tuev.GetExportTitle(ExportType::MinimalPruefplan, false, std::nullopt, QStringLiteral("de-DE")),
              Resources::Text(u"DefaultMatrixDesign_Title_MinimalInspectionPlan"));
}

TEST(MatrixExporter, AlarmStateCellsOfASensorWithTwoChildren)
{
    Exporter e;
    auto type = sensorType();
    auto sensor = sensorWithState(type, QStringLiteral("Alarm"));
    std::vector<std::shared_ptr<Sensor>> children{sensorWithState(type, QStringLiteral(" Vor ")),
                                                  sensorWithState(type, QStringLiteral("Haupt"))};
    children[0]->setAlarmStateColor(VanrikColor(0x33, 0x66, 0x99, 0xFF));
    for (const auto& c : children) {
        c->setParent(sensor);
        sensor->Children().Add(c);
    }
    Row plain;
    e.exporter->OutputAlarmStateForSensor(e.document.get(), false, &plain, {sensor});
    ASSERT_EQ(plain.Count(), 3);
    EXPECT_EQ(plain[0].Text, QStringLiteral("Haupt"));
    EXPECT_EQ(plain[1].Text, QStringLiteral("Vor"));
    EXPECT_EQ(plain[2].Text, QStringLiteral("Alarm"));
    EXPECT_EQ(styleName(plain[1].Style), QStringLiteral("ce4_336699FF"));
    EXPECT_EQ(styleName(plain[2].Style), QStringLiteral("ce4_red"));
    EXPECT_EQ(plain[0].RowsSpanned, 2);

    Row book;
    e.exporter->OutputAlarmStateForSensor(e.document.get(), true, &book, {sensor});
    ASSERT_EQ(book.Count(), 6);
    for (int i : {1, 3, 5}) {
        EXPECT_EQ(book[i].Text, QStringLiteral("OK?"));
        EXPECT_EQ(styleName(book[i].Style), QStringLiteral("ce_X"));
    }

    // A group of sensors without children shows each different state once.
    auto water = sensorType(QStringLiteral("WM"));
    water->setIsWaterRelated(true);
    Row group;
    e.exporter->OutputAlarmStateForSensor(e.document.get(), false, &group,
                                          {sensorWithState(water, QStringLiteral("A")),
                                           sensorWithState(type, QStringLiteral("B")),
                                           sensorWithState(type, QStringLiteral("A"))});
    EXPECT_EQ(group[0].Text, QStringLiteral("A, B, A"));
    EXPECT_EQ(styleName(group[0].Style), QStringLiteral("ce4_blue"));
    EXPECT_THROW(e.exporter->OutputAlarmStateForSensor(e.document.get(), false, &group, {}), InvalidOperationError);
    EXPECT_THROW(e.exporter->OutputAlarmStateForSensor(e.document.get(), false, nullptr, {sensor}), ArgumentNullError);
}

TEST(MatrixExporter, PicturesKeepTheirAspect)
{
    Exporter e;
    const VanrikImage logo(png(200, 100));
    const auto [cell, computed] =
        MatrixExporter::AddImage(*e.document, logo, QStringLiteral("company-logo.png"), std::nullopt,
                                 Decimal::Parse(u"0.3"), Decimal::Parse(u"0.3"), Decimal::Parse(u"5.0"), Decimal(0));
    EXPECT_EQ(computed, Decimal::Parse(u"2.5"));
    EXPECT_EQ(cell.Frame->Width->ToString(), QStringLiteral("5.0cm"));
    EXPECT_EQ(cell.Frame->Height->Value(), Decimal::Parse(u"2.5"));
    EXPECT_EQ(cell.Frame->StyleName, QStringLiteral("gr1"));
    EXPECT_TRUE(e.document->ContainsStyle(QStringLiteral("gr1")));
    const auto tall = MatrixExporter::AddImage(*e.document, logo, QStringLiteral("x.png"), QStringLiteral("companyLogo"),
                                               Decimal(0), Decimal(0), Decimal(0), Decimal::Parse(u"2.7"));
    EXPECT_EQ(tall.second, Decimal::Parse(u"5.4"));
    try {
        MatrixExporter::AddImage(*e.document, logo, QStringLiteral("x.png"), std::nullopt, Decimal(0), Decimal(0),
                                 Decimal(0), Decimal(0));
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "width and height can't be 0 at the same time");
    }
    Row row;
    e.exporter->AddVanrikLogo(e.document.get(), &row);
    EXPECT_EQ(row[0].Frame->Width->ToString(), QStringLiteral("3.39cm"));
    const auto bytes = e.document->Images().back().second;
    EXPECT_TRUE(VanrikImage::IsPngData(bytes)) << "the product logo is a resource of the data library";
}

TEST(MatrixExporter, ColumnWidthsFromTheCaption)
{
    Exporter e;
    ASSERT_TRUE(MatrixExporter::InstalledFamily(QStringLiteral("Calibri"))) << "fonts-crosextra-carlito missing";
    ASSERT_TRUE(MatrixExporter::InstalledFamily(QStringLiteral("Arial Narrow"))) << "fonts-liberation missing";
    EXPECT_FALSE(MatrixExporter::InstalledFamily(QStringLiteral("No Such Font 17")));
    EXPECT_GT(e.exporter->MeasureString(QStringLiteral("EG: Flur"), 11).width(), 10);
    EXPECT_EQ(e.exporter->AddColumnForStringLength(QString()), QStringLiteral("co2"));
    EXPECT_EQ(e.exporter->AddColumnForStringLength(QString(120, u'W')), QStringLiteral("co2_6rows"));
    const QString medium = QStringLiteral("EG: Treppenhaus Nord (Zwischendecke)");
    const double mm = e.exporter->MeasureString(medium, 11).width() * 0.3527;
    EXPECT_EQ(e.exporter->AddColumnForStringLength(medium),
              mm < 47.6145 ? QStringLiteral("co2") : mm < 98 ? QStringLiteral("co2_2rows") : QStringLiteral("co2_3rows"));

    class UnknownFont : public TuevDesign
    {
    public:
        QString FontName() const override { return QStringLiteral("No Such Font 17"); }
    };
    MapSettings settings;
    CompleteMatrixExporter other(std::nullopt, std::nullopt, std::make_shared<UnknownFont>(), nullptr, nullptr, false,
                                 false, &settings, nullptr, nullptr, ExportSortOrder::Standard);
    EXPECT_EQ(other.MeasureString(QString(120, u'W'), 11), QSizeF(0, 0));
    EXPECT_EQ(other.AddColumnForStringLength(QString(120, u'W')), QStringLiteral("co2"));
}

// A caption per sensor column is measured in a font sized once per size: a font sized anew loads every glyph anew.
TEST(MatrixExporter, CaptionsAreMeasuredInAFontSizedOncePerSize)
{
    Exporter e;
    ASSERT_TRUE(MatrixExporter::InstalledFamily(QStringLiteral("Calibri"))) << "fonts-crosextra-carlito missing";
    const double first = e.exporter->MeasureString(QStringLiteral("EG: Flur 1"), 11).width();
    for (int i = 0; i < 50; ++i)
        e.exporter->AddColumnForStringLength(QStringLiteral("EG: Flur %1").arg(i));
    EXPECT_EQ(e.exporter->MeasuringFontSizes(), 1u);
    EXPECT_EQ(e.exporter->MeasureString(QStringLiteral("EG: Flur 1"), 11).width(), first);
    EXPECT_LT(e.exporter->MeasureString(QStringLiteral("EG: Flur 1"), 8).width(), first);
    EXPECT_EQ(e.exporter->MeasuringFontSizes(), 2u);
}

TEST(MatrixExporter, CategorylessSystemsComeLast)
{
    Exporter e;
    auto doors = std::make_shared<ActorCategory>(QStringLiteral("Türen"), 2);
    auto air = std::make_shared<ActorCategory>(QStringLiteral("Lüftung"), 1);
    auto smoke = std::make_shared<VanrikSystem>(QStringLiteral("A1"));
    smoke->setName(QStringLiteral("RWA"));
    smoke->setCategory(air);
    auto stairs = std::make_shared<VanrikSystem>(QStringLiteral("A2"));
    stairs->setName(QStringLiteral("RWA\\Treppe"));
    auto loose = std::make_shared<VanrikSystem>(QStringLiteral("A3"));
    loose->setName(QStringLiteral("Sonstiges"));
    e.tags.tags = {smoke, stairs, loose};
    auto doorType = actorType(QStringLiteral("FST"));
    doorType->setActorCategory(doors);
    auto damper = actorType();
    damper->setActorCategory(air);
    auto door = std::make_shared<Actor>(doorType);
    auto inStairs = std::make_shared<Actor>(damper);
    inStairs->setMainSystem(stairs);
    auto looseOne = std::make_shared<Actor>(damper);
    looseOne->setMainSystem(loose);
    std::vector<MatrixExporter::OutputRow> rows;
    e.exporter->CalculateOutputFlatActuatorListRows({looseOne, door, inStairs}, ExportSortOrder::Standard, rows);
    QStringList shown;
    for (const auto& r : rows)
        shown << MatrixExporter::ToString(r);
    EXPECT_EQ(shown, QStringList({
                         "OutputCategoryHeaderRow { Name = Lüftung }",
                         "OutputSystemHeaderRow { Name = RWA, IsSubSystem = False }",
                         "OutputSystemHeaderRow { Name =     Treppe, IsSubSystem = True }",
                         "OutputActuatorContentRow { Actuator = BSK }",
                         "OutputCategoryHeaderRow { Name = Türen }",
                         "OutputActuatorContentRow { Actuator = FST }",
                         "OutputCategoryHeaderRow { Name = Kategorielose Anlagen }",
                         "OutputSystemHeaderRow { Name = Sonstiges, IsSubSystem = False }",
                         "OutputActuatorContentRow { Actuator = BSK }",
                     }));
}

TEST(MatrixExporter, SystemsWithoutGroupingAreRefused)
{
    MapSettings settings;
    try {
        CompleteMatrixExporter exporter(std::nullopt, std::vector<std::shared_ptr<VanrikSystem>>{},
                                        std::make_shared<TuevDesign>(), nullptr, nullptr, false, false, &settings,
                                        nullptr, nullptr, ExportSortOrder::Standard);
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "selectedSystemsAndSubsystems can only be used if groupBySystem is true");
    }
}
