// The inspection plan: scenarios and their sheet names, the index with its links, the sensor list of a form and
// the special-properties block; the written file opened by the real spreadsheet program.
#include "SpreadsheetProgramSupport.h"

#include "data/export/PruefplanExporter.h"

#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <mutex>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

struct PlanProject : MatrixProject
{
    std::shared_ptr<Sensortype> smoke = sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    std::shared_ptr<Sensortype> button = sensorKind(QStringLiteral("DKM"), QStringLiteral("Druckknopfmelder"));
    std::shared_ptr<Actor> damper;
    std::shared_ptr<Actor> door;

    PlanProject()
    {
        damper = place<Actor>(actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"),
                                           QStringLiteral("Lüftung")),
                              QStringLiteral("1"), 30, QStringLiteral("zu"));
        door = place<Actor>(actuatorKind(QStringLiteral("FST"), QStringLiteral("Feststellanlage"), QStringLiteral("Türen")),
                            QStringLiteral("1"), 40, QStringLiteral("schließen"));
    }

    // Three scenarios: the two buttons alike, a smoke detector "RM 1" triggering the damper and another "RM 1"
    // triggering nothing.
    void threeScenarios()
    {
        for (const auto* number : {"1", "2"})
            place<Sensor>(button, QString::fromLatin1(number), 10, QStringLiteral("Alarm"))->AddRelatedElement(door);
        place<Sensor>(smoke, QStringLiteral("1"), 20, QStringLiteral("Alarm"))->AddRelatedElement(damper);
        place<Sensor>(smoke, QStringLiteral("1"), 25, QStringLiteral("Alarm"));
    }

    std::unique_ptr<PruefplanExporter> plan(std::shared_ptr<Sensor> selected = nullptr)
    {
        return std::make_unique<PruefplanExporter>(categories, std::nullopt, design(), model.tags.get(),
                                                   model.elements.get(), true, std::move(selected), &settings,
                                                   model.project.get(), ExportSortOrder::Standard, clock);
    }
};

QStringList sheetNames(const OpenDocumentSpreadsheet& document)
{
    QStringList names;
    for (const auto& t : document.Tables)
        names << t->Name().value_or(QString());
    return names;
}

// The position of the first cell with that text.
std::optional<std::pair<int, int>> find(const AutoGrid& grid, const QString& text)
{
    for (int y = 0; y < grid.RowCount(); ++y)
        for (int x = 0; x < int(grid.Rows[std::size_t(y)].Count()); ++x)
            if (grid.Rows[std::size_t(y)][x].Text == text)
                return std::pair{x, y};
    return std::nullopt;
}

TEST(PruefplanExporterTest, ThreeScenariosHaveNoIndexAndRepeatedNamesArePrefixed)
{
    LanguageScope german(QLocale::German);
    PlanProject p;
    p.threeScenarios();
    auto exporter = p.plan();
    const auto document = MatrixProject::build(*exporter);
    EXPECT_EQ(sheetNames(*document), (QStringList{"Sc_001", "RM_1", "2_RM_1"}));
    const auto single = MatrixProject::sheet(*document, 1);
    EXPECT_TRUE(find(*single, QStringLiteral("Keine besonderen Eigenschaften zur Prüfung.")));
    EXPECT_TRUE(find(*single, QStringLiteral("Quelle: Besondere Eigenschaften zur Prüfung")));
    const auto form = MatrixProject::sheet(*document, 0);
    EXPECT_TRUE(find(*form, QStringLiteral("DKM 1 (EG)")));
    EXPECT_TRUE(find(*form, QStringLiteral("2 (EG)")));
    EXPECT_TRUE(find(*form, QStringLiteral("Alle Quellen haben keine besonderen Eigenschaften zur Prüfung")));
}

TEST(PruefplanExporterTest, SheetNamesOfScenarios)
{
    // Per scenario the abbreviation and number of each sensor.
    using Names = std::vector<std::pair<QString, QString>>;
    struct Case
    {
        std::vector<Names> scenarios;
        QStringList expected;
    };
    const QString longType(38, u'x');
    const std::vector<Case> cases{
        {{{{"RM", "1"}}, {{"RM", "1"}}, {{"RM", "1"}}}, {"RM_1", "2_RM_1", "3_RM_1"}},
        {{{{"A", "1"}, {"B", "1"}}, {{"RM:", "1"}}}, {"Sc_001", "RM;_1"}},
        // Names that differ only in what the file cannot hold are the same name as written.
        {{{{"RM", "1"}}, {{"RM", "1\u0002"}}, {{"RM", "1\n"}}}, {"RM_1", "2_RM_1", "3_RM_1"}},
        {{{{longType, "1"}}, {{longType, "1"}}}, {QString(31, u'x'), QStringLiteral("2_") + QString(29, u'x')}},
    };
    for (const auto& c : cases) {
        MatrixProject p;
        std::vector<PruefplanExporter::Scenario> scenarios;
        for (const auto& names : c.scenarios) {
            PruefplanExporter::Scenario scenario;
            for (const auto& [abbreviation, number] : names) {
                auto type = p.sensorKind(abbreviation, abbreviation);
                scenario.push_back(p.place<Sensor>(type, number, 10, QStringLiteral("Alarm")));
            }
            scenarios.push_back(scenario);
        }
        const auto names = PruefplanExporter::ScenarioSheetNames(scenarios);
        EXPECT_EQ(QStringList(names.begin(), names.end()), c.expected);
    }
}

TEST(PruefplanExporterTest, FourScenariosPutTheIndexFirstAndAClashingSheetIsRenamed)
{
    LanguageScope german(QLocale::German);
    PlanProject p;
    p.threeScenarios();
    auto odd = p.sensorKind(QStringLiteral("Szenario"), QStringLiteral("Szenario"));
    auto clash = p.place<Sensor>(odd, QStringLiteral("Verzeichnis"), 50, QStringLiteral("Alarm"));
    clash->AddRelatedElement(p.damper);
    clash->AddRelatedElement(p.door);
    auto exporter = p.plan();
    const auto document = MatrixProject::build(*exporter);
    EXPECT_EQ(sheetNames(*document),
              (QStringList{"Szenario_Verzeichnis", "Sc_001", "RM_1", "2_RM_1", "Szenario_Verzeichnis_1"}));
    const auto index = MatrixProject::sheet(*document, 0);
    QStringList rows;
    for (int y = 2; y < 7; ++y)
        rows << index->CellAt(0, y).Text.value_or(QString()) + u'>' + index->CellAt(1, y).Text.value_or(QString())
                    + u'>' + index->CellAt(1, y).Link.toString();
    EXPECT_EQ(rows, (QStringList{"DKM 1>Sc_001>sheet://#'Sc_001'!A1", "DKM 2>Sc_001>sheet://#'Sc_001'!A1",
                                 "RM 1>RM_1>sheet://#'RM_1'!A1", "RM 1>2_RM_1>sheet://#'2_RM_1'!A1",
                                 "Szenario Verzeichnis>Szenario_Verzeichnis_1>sheet://#'Szenario_Verzeichnis_1'!A1"}));
    // The document saves: the names are distinct.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_NO_THROW(runSync(exporter->SaveDocument(*document, &buffer)));
}

TEST(PruefplanExporterTest, SevenSensorsAreListedInTwoColumns)
{
    LanguageScope german(QLocale::German);
    PlanProject p;
    for (int i = 1; i <= 7; ++i) {
        auto s = p.place<Sensor>(p.smoke, QString::number(i), 10, QStringLiteral("Alarm"));
        if (i == 3)
            s->setSpecialVerificationProperties(QStringLiteral("Prüfgas verwenden"));
    }
    auto exporter = p.plan();
    const auto document = MatrixProject::build(*exporter);
    ASSERT_EQ(document->Tables.size(), 1u);
    const auto sheet = MatrixProject::sheet(*document, 0);
    const auto first = find(*sheet, QStringLiteral("RM 1 (EG)"));
    ASSERT_TRUE(first);
    const auto [x, y] = *first;
    const auto at = [&](int dx, int dy) { return sheet->CellAt(x + dx, y + dy).Text.value_or(QString()); };
    // Left 1 to 4, right 5 to 7; the caption spans the four rows.
    EXPECT_EQ(at(0, 1), QStringLiteral("2 (EG)"));
    EXPECT_EQ(at(0, 3), QStringLiteral("4 (EG)"));
    EXPECT_EQ(at(5, 0), QStringLiteral("5 (EG)"));
    EXPECT_EQ(at(5, 2), QStringLiteral("7 (EG)"));
    EXPECT_EQ(at(5, 3), QString());
    EXPECT_EQ(sheet->CellAt(x - 1, y).RowsSpanned, 4);
    EXPECT_EQ(sheet->CellAt(x, y).ColumnsSpanned, 5);
    // One sensor with special properties, the others summed up.
    EXPECT_TRUE(find(*sheet, QStringLiteral("Prüfgas verwenden")));
    EXPECT_TRUE(find(*sheet, QStringLiteral("RM 3")));
    EXPECT_TRUE(find(*sheet, QStringLiteral("Alle weiteren Quellen haben keine besonderen Eigenschaften zur Prüfung.")));
}

TEST(PruefplanExporterTest, WithoutSensorsThereIsNoSheetAndASelectedSensorHasOne)
{
    PlanProject p;
    EXPECT_TRUE(MatrixProject::build(*p.plan())->Tables.empty());
    p.threeScenarios();
    const auto sensors = p.model.elements->GetListOfSensors();
    const auto document = MatrixProject::build(*p.plan(sensors.front()));
    EXPECT_EQ(sheetNames(*document), QStringList{sensors.front()->FullName().replace(u' ', u'_')});
}

TEST(PruefplanExporterTest, ChildAlarmStatesAreColoured)
{
    PlanProject p;
    auto s = p.place<Sensor>(p.smoke, QStringLiteral("1"), 10, QStringLiteral("Voralarm"));
    s->setAlarmStateColor(VanrikColor(255, 0, 0, 255));
    auto main = p.child<Sensor>(s, QStringLiteral("Hauptalarm"), 10);
    main->setAlarmStateColor(VanrikColor(0x12, 0x34, 0x56, 0xFF));
    const auto document = MatrixProject::build(*p.plan());
    const auto sheet = MatrixProject::sheet(*document, 0);
    const auto early = find(*sheet, QStringLiteral("Voralarm"));
    const auto late = find(*sheet, QStringLiteral("Hauptalarm"));
    ASSERT_TRUE(early && late);
    EXPECT_EQ(styleName(sheet->CellAt(early->first, early->second).Style), QStringLiteral("ce1_red"));
    EXPECT_EQ(styleName(sheet->CellAt(late->first, late->second).Style), QStringLiteral("ce1_123456FF"));
    EXPECT_TRUE(document->ContainsStyle(QStringLiteral("ce1_123456FF")));
}

// A book or plan of a large building takes seconds to build: its sheets are built on a worker, and the UI thread
// runs its events meanwhile (here the first sheet waits until it has).
TEST(PruefplanExporterTest, BooksAndPlansAreBuiltOnAWorkerWhileTheUiThreadRuns)
{
    LanguageScope german(QLocale::German);
    PlanProject p;
    p.zone(QStringLiteral("Halle"), 0, VanrikColor(0x33, 0x66, 0x99, 0xFF));
    p.threeScenarios();
    p.settings.values.insert(QStringLiteral("CreatorCompanyName"), NText(QStringLiteral("Planungsbüro")));
    std::vector<std::pair<const char*, std::unique_ptr<MatrixExporter>>> exporters;
    exporters.emplace_back("book", p.book());
    exporters.emplace_back("plan", p.plan());
    for (auto& [name, exporter] : exporters) {
        SCOPED_TRACE(name);
        std::mutex lock;
        QStringList order;
        bool readOnTheUiThread = false;
        QSemaphore uiRan;
        p.settings.onRead = [&](const QString& key) {
            if (key != u"CreatorCompanyName")
                return;
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                readOnTheUiThread = true;
                return;
            }
            // A bounded wait: were this the UI thread, its event could never come.
            if (uiRan.tryAcquire(1, 10000))
                uiRan.release();
            std::lock_guard guard(lock);
            order << QStringLiteral("sheet");
        };
        QTimer::singleShot(0, [&] {
            {
                std::lock_guard guard(lock);
                order << QStringLiteral("ui");
            }
            uiRan.release();
        });
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        runSync(exporter->CreateExportDocument(&buffer));
        p.settings.onRead = nullptr;
        EXPECT_FALSE(readOnTheUiThread);
        ASSERT_GE(order.size(), 2);
        EXPECT_EQ(order.front(), QStringLiteral("ui")) << order.join(u' ').toStdString();
        EXPECT_TRUE(buffer.data().startsWith("PK"));
    }
}

class PruefplanLibreOfficeTest : public SpreadsheetProgramTest
{
};

// The index's links are jumps into the document; a plan of three scenarios opens on its first form.
TEST_F(PruefplanLibreOfficeTest, IndexLinksJumpIntoTheDocument)
{
    LanguageScope german(QLocale::German);
    PlanProject p;
    p.threeScenarios();
    auto three = p.plan();
    const auto threeDocument = MatrixProject::build(*three);
    const QString threePath = save(*three, *threeDocument, QStringLiteral("inspection-plan"));

    auto odd = p.sensorKind(QStringLiteral("Szenario"), QStringLiteral("Szenario"));
    p.place<Sensor>(odd, QStringLiteral("Verzeichnis"), 50, QStringLiteral("Alarm"))->AddRelatedElement(p.damper);
    auto four = p.plan();
    const auto fourDocument = MatrixProject::build(*four);
    const QString fourPath = save(*four, *fourDocument, QStringLiteral("inspection-plan-index"));

    struct Saved
    {
        QString path;
        std::shared_ptr<OpenDocumentSpreadsheet> document;
    };
    expectTextsBack(QStringList{threePath, fourPath},
                    std::vector<Saved>{{threePath, threeDocument}, {fourPath, fourDocument}});

    const QString xlsxDir = dir.filePath(QStringLiteral("xlsx"));
    QDir().mkpath(xlsxDir);
    convert({fourPath}, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), xlsxDir);
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile, xml.etree.ElementTree as ET\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "root = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))\n"
                                 "for h in root.iter('{http://schemas.openxmlformats.org/spreadsheetml/2006/main}hyperlink'):\n"
                                 "    print('%s location=\"%s\"' % (h.get('ref'), h.get('location')))\n"),
                  xlsxDir + QStringLiteral("/inspection-plan-index.xlsx")});
    ASSERT_TRUE(python.waitForFinished(60000));
    // Internal locations, not external targets: the program took the links as jumps into the document.
    const QStringList links = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
    EXPECT_EQ(links, (QStringList{"B3 location=\"'Sc_001'!A1\"", "B4 location=\"'Sc_001'!A1\"",
                                  "B5 location=\"'RM_1'!A1\"", "B6 location=\"'2_RM_1'!A1\"",
                                  "B7 location=\"'Szenario_Verzeichnis_1'!A1\""}));

    evidence({threePath}, {QStringLiteral("inspection-plan")});
}

} // namespace
