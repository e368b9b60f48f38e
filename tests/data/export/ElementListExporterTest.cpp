// The sensor, actuator, marked-element and zone lists: their columns, sections and legends, and the written files
// opened by the real spreadsheet program.
#include "SpreadsheetProgramSupport.h"

#include "data/export/ElementListExporter.h"
#include "data/export/ZoneExporter.h"
#include "data/repositories/TagRepository.h"

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

struct ListProject : MatrixProject
{
    std::shared_ptr<Zone> hall;
    std::shared_ptr<Sensor> smoke1;
    std::shared_ptr<Sensor> smoke2;
    std::shared_ptr<Actor> damper;
    std::shared_ptr<Actor> door;

    // Two smoke detectors (NAM and RAS, the second not monitored), a damper with two child alarm states and a door;
    // the first detector and the damper are marked.
    ListProject()
    {
        hall = zone(QStringLiteral("Halle 2"), 0, VanrikColor(0x33, 0x66, 0x99, 0xFF));
        hall->SetDescription(QStringLiteral("Erdgeschoss"));
        hall->SetAdditionalDescription(QStringLiteral("\r\rZeile 1\r\rZeile 3\r\r"));
        zone(QStringLiteral("Halle 10"), 200, VanrikColor(255, 0, 0, 255));
        auto smoke = sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
        smoke1 = place<Sensor>(smoke, QStringLiteral("1"), 10, QStringLiteral("Alarm"));
        smoke1->setDetectorType(DetectorType::NAM);
        smoke2 = place<Sensor>(smoke, QStringLiteral("2"), 250, QStringLiteral("Alarm"));
        smoke2->setDetectorType(DetectorType::RAS);
        smoke2->setConnectedByWiringTyp(WiringType::UEW1);
        auto damperType =
            actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
        damper = place<Actor>(damperType, QStringLiteral("1"), 30, QStringLiteral("zu"));
        child<Actor>(damper, QStringLiteral("auf"), 30)->setAlarmStateAbbreviation(QStringLiteral("A"));
        child<Actor>(damper, QStringLiteral("halb"), 30);
        damper->setConnectedBy(ConnectionType::KOPPLER);
        damper->setKopplerISP(QStringLiteral("7"));
        door = place<Actor>(actuatorKind(QStringLiteral("FST"), QStringLiteral("Feststellanlage"), std::nullopt),
                            QStringLiteral("1"), 40, QStringLiteral("schließen"));
        // Elements made after the project was opened learn the marking tag as the element factory tells them.
        const auto favorite = model.tags->GetTag(TagRepository::kFavoriteTagName.toString());
        for (const auto& e : model.elements->GetList())
            e->setFavoriteTag(favorite);
        smoke1->setIsFavorite(true);
        damper->setIsFavorite(true);
    }

    std::unique_ptr<ElementListExporter> list(ExportType kind,
                                              std::optional<std::vector<ColumnsAvailable>> visible = std::nullopt)
    {
        return std::make_unique<ElementListExporter>(kind, std::move(visible), design(), &settings,
                                                     model.project.get(), model.elements.get(), clock);
    }

    std::unique_ptr<ZoneExporter> zones(std::optional<std::vector<ColumnsAvailable>> visible = std::nullopt)
    {
        return std::make_unique<ZoneExporter>(std::move(visible), design(), &settings, model.project.get(),
                                              model.zones.get(), clock);
    }
};

QStringList headers(const std::vector<ListColumn>& columns)
{
    QStringList out;
    for (const auto& c : columns)
        out << c.Header;
    return out;
}

// The texts of row y that are not empty.
QStringList rowTexts(const AutoGrid& grid, int y)
{
    QStringList out;
    for (int x = 0; x < int(grid.Rows[std::size_t(y)].Count()); ++x) {
        const auto& text = grid.Rows[std::size_t(y)][x].Text;
        if (text && !text->isEmpty())
            out << *text;
    }
    return out;
}

int rowOf(const AutoGrid& grid, const QString& text)
{
    for (int y = 0; y < grid.RowCount(); ++y)
        for (int x = 0; x < int(grid.Rows[std::size_t(y)].Count()); ++x)
            if (grid.Rows[std::size_t(y)][x].Text == text)
                return y;
    return -1;
}

TEST(ElementListExporterTest, ColumnsPerKind)
{
    LanguageScope german(QLocale::German);
    ListProject p;
    struct Case
    {
        ExportType kind;
        bool star;
        bool abbreviations;
        bool detectorType;
    };
    for (const Case& c : {Case{ExportType::SensorList, true, false, true}, Case{ExportType::ActuatorList, true, true, false},
                          Case{ExportType::FavoriteList, false, true, true}}) {
        auto exporter = p.list(c.kind);
        const auto elements = exporter->Elements();
        const auto h = headers(exporter->CreateContentTablePart(elements, c.kind == ExportType::FavoriteList));
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(h.front().isEmpty(), c.star);
        EXPECT_EQ(h.contains(QStringLiteral("Alarmzustand-Abkürzung")), c.abbreviations);
        EXPECT_EQ(h.contains(QStringLiteral("Melderart")), c.detectorType);
    }
    auto actuators = p.list(ExportType::ActuatorList);
    const auto columns = actuators->CreateContentTablePart(actuators->Elements(), false);
    const auto h = headers(columns);
    EXPECT_EQ(h.mid(6, 6), (QStringList{"Alarmzustand", "Alarmzustand-Abkürzung", "Alarmzustand 2",
                                        "Alarmzustand-Abkürzung 2", "Alarmzustand 3", "Alarmzustand-Abkürzung 3"}));
    EXPECT_EQ(columns[0].Content, (QStringList{QStringLiteral("\u2605"), QString()}));
    EXPECT_EQ(columns[8].Content, (QStringList{QStringLiteral("auf"), QString()}));
    EXPECT_EQ(columns[9].Content, (QStringList{QStringLiteral("A"), QString()}));
}

TEST(ElementListExporterTest, SensorListLeavesOutEmptyColumnsAndListsUsedAbbreviations)
{
    LanguageScope german(QLocale::German);
    ListProject p;
    auto exporter = p.list(ExportType::SensorList);
    const auto document = MatrixProject::build(*exporter);
    const auto sheet = MatrixProject::sheet(*document, 0);
    EXPECT_EQ(sheet->Name(), NText(QStringLiteral("Liste")));
    const int header = rowOf(*sheet, QStringLiteral("Name"));
    ASSERT_GT(header, 0);
    // The connection details of directly connected elements are "-" only: left out, as are empty columns.
    EXPECT_EQ(rowTexts(*sheet, header), (QStringList{"Name", "Geschoss", "Auslösebereich(e)", "Alarmzustand",
                                                     "Übertragungsweg", "Melderart", "Aufschaltung"}));
    EXPECT_EQ(sheet->CellAt(0, header - 1).Text.value_or(QString()), QString());
    EXPECT_EQ(rowTexts(*sheet, header + 1).mid(0, 2), (QStringList{"★", "RM 1"}));
    const int legend = rowOf(*sheet, QStringLiteral("Legende: "));
    EXPECT_EQ(legend, header + 4);
    EXPECT_EQ(rowTexts(*sheet, legend + 1), (QStringList{"NAM", "nichtautomatische Melder"}));
    EXPECT_EQ(rowTexts(*sheet, legend + 2), (QStringList{"RAS", "Rauchansaugsystem"}));
    EXPECT_EQ(rowTexts(*sheet, legend + 3), (QStringList{"ÜW1", "Nicht überwacht"}));
    EXPECT_EQ(rowOf(*sheet, QStringLiteral("AM")), -1);
    EXPECT_EQ(sheet->CellAt(0, legend + 1).ColumnsSpanned, 2);
    EXPECT_EQ(sheet->CellAt(2, legend + 1).ColumnsSpanned, 3);
}

TEST(ElementListExporterTest, HiddenColumnsAndTheSmallestTitleWidth)
{
    ListProject p;
    auto exporter = p.list(ExportType::ActuatorList, std::vector{ColumnsAvailable::Name});
    const auto document = MatrixProject::build(*exporter);
    EXPECT_EQ(exporter->GeneratorActuatorDetails()->ActuatorBlockWidth(), 5);
    const auto sheet = MatrixProject::sheet(*document, 0);
    EXPECT_EQ(sheet->CellAt(0, 0).ColumnsSpanned, 5);
    EXPECT_EQ(rowTexts(*sheet, rowOf(*sheet, QStringLiteral("Name"))), QStringList{"Name"});
    // No element uses a detector or wiring type: no legend.
    EXPECT_EQ(rowOf(*sheet, QStringLiteral("Legende: ")), -1);
}

TEST(ElementListExporterTest, MarkedListHasSourcesAndSinks)
{
    LanguageScope german(QLocale::German);
    ListProject p;
    auto exporter = p.list(ExportType::FavoriteList);
    const auto document = MatrixProject::build(*exporter);
    const auto sheet = MatrixProject::sheet(*document, 0);
    const int sources = rowOf(*sheet, QStringLiteral("Quellen"));
    ASSERT_GT(sources, 0);
    EXPECT_EQ(rowTexts(*sheet, sources + 1).first(), QStringLiteral("Name"));
    EXPECT_EQ(rowTexts(*sheet, sources + 2).first(), QStringLiteral("RM 1"));
    EXPECT_EQ(rowOf(*sheet, QStringLiteral("Senken")), sources + 4);
    EXPECT_EQ(rowTexts(*sheet, sources + 6).first(), QStringLiteral("BSK 1"));
    // Two empty rows after the last section.
    EXPECT_EQ(rowOf(*sheet, QStringLiteral("Legende: ")), sources + 9);

    // Only actuators marked: the sinks open the list.
    p.smoke1->setIsFavorite(false);
    const auto onlySinks = MatrixProject::build(*p.list(ExportType::FavoriteList));
    const auto second = MatrixProject::sheet(*onlySinks, 0);
    EXPECT_EQ(rowOf(*second, QStringLiteral("Quellen")), -1);
    EXPECT_EQ(rowOf(*second, QStringLiteral("Senken")), sources);
}

TEST(ZoneExporterTest, ZonesWithSwatchesAndDescriptions)
{
    LanguageScope german(QLocale::German);
    ListProject p;
    auto exporter = p.zones();
    const auto document = MatrixProject::build(*exporter);
    const auto sheet = MatrixProject::sheet(*document, 0);
    const int header = rowOf(*sheet, QStringLiteral("Farbe"));
    ASSERT_GT(header, 0);
    EXPECT_EQ(rowTexts(*sheet, header),
              (QStringList{"Farbe", "Name", "Geschoss(e)", "Beschreibung", "Zusätzliche Beschreibung"}));
    // Natural order: "Halle 2" before "Halle 10".
    EXPECT_EQ(sheet->CellAt(1, header + 1).Text, NText(QStringLiteral("Halle 2")));
    EXPECT_EQ(sheet->CellAt(1, header + 2).Text, NText(QStringLiteral("Halle 10")));
    const auto& swatch = sheet->CellAt(0, header + 1);
    ASSERT_TRUE(swatch.Frame && swatch.Frame->Image);
    EXPECT_EQ(swatch.Frame->Width->ToString(), QStringLiteral("0.9cm"));
    EXPECT_EQ(swatch.Frame->Height->ToString(), QStringLiteral("0.4cm"));
    const auto& more = sheet->CellAt(4, header + 1);
    EXPECT_EQ(more.Text, NText(QStringLiteral("\n\nZeile 1\n\nZeile 3\n\n")));
    EXPECT_EQ(more.SplitContentLines(), (QStringList{"Zeile 1", "", "Zeile 3"}));

    // Without the colour column the data starts at column 0; the title stays four columns wide.
    auto hidden = p.zones(std::vector{ColumnsAvailable::Name});
    const auto second = MatrixProject::sheet(*MatrixProject::build(*hidden), 0);
    const int h = rowOf(*second, QStringLiteral("Name"));
    EXPECT_EQ(rowTexts(*second, h), (QStringList{"Name", "Zusätzliche Beschreibung"}));
    EXPECT_EQ(second->CellAt(0, h + 1).Text, NText(QStringLiteral("Halle 2")));
    EXPECT_FALSE(second->CellAt(0, h + 1).Frame);
    EXPECT_EQ(hidden->GeneratorActuatorDetails()->ActuatorBlockWidth(), 6);
    EXPECT_EQ(second->CellAt(0, 0).ColumnsSpanned, 4);
}

class ListLibreOfficeTest : public SpreadsheetProgramTest
{
};

TEST_F(ListLibreOfficeTest, ListsOpenAndZonesShowTheirSwatches)
{
    LanguageScope german(QLocale::German);
    ListProject p;
    struct Saved
    {
        QString path;
        std::shared_ptr<OpenDocumentSpreadsheet> document;
    };
    std::vector<Saved> saved;
    const auto keep = [&](MatrixExporter& exporter, const QString& name) {
        auto document = MatrixProject::build(exporter);
        saved.push_back({save(exporter, *document, name), document});
    };
    keep(*p.list(ExportType::SensorList), QStringLiteral("sensor-list"));
    keep(*p.list(ExportType::ActuatorList), QStringLiteral("actuator-list"));
    keep(*p.list(ExportType::FavoriteList), QStringLiteral("marked-list"));
    keep(*p.zones(), QStringLiteral("zone-list"));
    QStringList files;
    for (const auto& s : saved)
        files << s.path;
    expectTextsBack(files, saved);

    const QString xlsxDir = dir.filePath(QStringLiteral("xlsx"));
    QDir().mkpath(xlsxDir);
    convert({saved.back().path}, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), xlsxDir);
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import struct, sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "media = [z.read(n) for n in z.namelist() if n.startswith('xl/media/')]\n"
                                 "print(len([m for m in media if m[12:16] == b'IHDR' and struct.unpack('>II', m[16:24]) == (50, 50)]))\n"),
                  xlsxDir + QStringLiteral("/zone-list.xlsx")});
    ASSERT_TRUE(python.waitForFinished(60000));
    // One swatch per zone colour (beside the design's logo).
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("2"));

    evidence({saved.back().path}, {QStringLiteral("zone-list")});
}

} // namespace
