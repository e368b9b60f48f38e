#include "MatrixFixtures.h"

#include "data/model/ActorCategory.h"
#include "opendocument/OpenDocumentSpreadsheet.h"
#include "opendocument/Row.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QSet>
#include <map>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

// The texts of one grid row, covered cells as "*".
QStringList rowTextsMarkingCovered(const AutoGrid& grid, int y)
{
    QStringList out;
    for (const auto& c : grid.Rows.at(std::size_t(y)))
        out << (c.Covered ? QStringLiteral("*") : c.Text.value_or(QString()));
    return out;
}

// The first row whose cell in the column has the text; -1 when there is none.
int rowWith(const AutoGrid& grid, int x, const QString& text)
{
    for (int y = 0; y < grid.RowCount(); ++y)
        if (grid.Rows[std::size_t(y)].Count() > x && grid.Rows[std::size_t(y)][x].Text == text)
            return y;
    return -1;
}

} // namespace

TEST(MatrixExport, SensorWithTwoChildrenTakesThreeColumnsAndSixInTheBook)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    fillProjectA(p);
    auto matrix = p.matrix();
    auto document = MatrixProject::build(*matrix);
    const auto grid = MatrixProject::sheet(*document, 0);
    EXPECT_EQ(grid->Name(), QStringLiteral("Matrix"));
    EXPECT_EQ(grid->Rows[0][0].Text, QStringLiteral("Brandfallsteuermatrix nach VDI 6010 Blatt 1"));
    // Grouped by system: the block has no system column, so the sensor columns start at 9.
    const int names = rowWith(*grid, 8, QStringLiteral("Meldergruppen"));
    ASSERT_GE(names, 0);
    EXPECT_EQ(grid->Rows[std::size_t(names)][9].Text, QStringLiteral("Rauchmelder 1"));
    EXPECT_EQ(grid->Rows[std::size_t(names)][9].ColumnsSpanned, 3);
    const int states = rowWith(*grid, 0, QStringLiteral("Komponente"));
    EXPECT_EQ(rowTextsMarkingCovered(*grid, states).mid(9, 4), QStringList({"Hauptalarm", "Voralarm", "Alarm", "Alarm"}));

    auto book = p.book();
    auto bookDocument = MatrixProject::build(*book);
    std::shared_ptr<AutoGrid> foyer;
    for (std::size_t i = 0; i < bookDocument->Tables.size(); ++i)
        if (bookDocument->Tables[i]->Name() == QStringLiteral("Bereich_Foyer_EG"))
            foyer = MatrixProject::sheet(*bookDocument, i);
    ASSERT_TRUE(foyer);
    const int bookStates = rowWith(*foyer, 0, QStringLiteral("Komponente"));
    EXPECT_EQ(rowTextsMarkingCovered(*foyer, bookStates).mid(9, 7),
              QStringList({"Hauptalarm", "OK?", "Voralarm", "OK?", "Alarm", "OK?", "Bemerkungen"}));
    EXPECT_EQ(foyer->Rows[0][0].ColumnsSpanned, 6);
    EXPECT_EQ(rowTextsMarkingCovered(*foyer, 0).value(foyer->Rows[0].Count() - 1), QString()) << "the frame column ends the row";
    EXPECT_TRUE(rowTextsMarkingCovered(*foyer, 0).contains(QStringLiteral("Datum: __/__/_____ __:__ Uhr")));
}

TEST(MatrixExport, FilteringOutAnActuatorMakesThePartialTitle)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    fillProjectA(p);
    std::shared_ptr<ActorCategory> air;
    for (const auto& c : p.model.types->ActorCategories().toVector())
        if (c->Name() == QStringLiteral("Lüftung"))
            air = c;
    ASSERT_TRUE(air);
    p.categories = std::vector<std::shared_ptr<ActorCategory>>{air};
    auto document = MatrixProject::build(*p.matrix());
    EXPECT_EQ(MatrixProject::sheet(*document, 0)->Rows[0][0].Text,
              QStringLiteral("Teil-Brandfallsteuermatrix nach VDI 6010 Blatt 1"));
}

TEST(MatrixExport, NoSensorsLeavesOnlyTheNotice)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    fillProjectC(p);
    auto document = MatrixProject::build(*p.matrix());
    const auto grid = MatrixProject::sheet(*document, 0);
    EXPECT_EQ(grid->Rows[0][0].Text, QStringLiteral("keine Quellen (Sensoren)"));
    int texts = 0;
    for (const auto& row : grid->Rows)
        for (const auto& c : row)
            texts += c.Text && !c.Text->isEmpty() ? 1 : 0;
    EXPECT_EQ(texts, 1);

    // Hiding unconnected sensors of project B while its only actuator is filtered out removes every sensor.
    MatrixProject b;
    fillProjectB(b);
    b.categories = std::vector<std::shared_ptr<ActorCategory>>{std::make_shared<ActorCategory>(QStringLiteral("X"), 1)};
    auto hidden = MatrixProject::build(*b.matrix(true));
    EXPECT_EQ(MatrixProject::sheet(*hidden, 0)->Rows[0][0].Text, QStringLiteral("keine Quellen (Sensoren)"));
}

TEST(MatrixExport, BookSheetsPerZone)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    p.zone(QStringLiteral("Foyer EG"), 0, VanrikColor(0x33, 0x66, 0x99, 0xFF));
    p.zone(QStringLiteral("Treppe"), 200, VanrikColor(255, 0, 0, 255));
    auto second = p.zone(QStringLiteral("Foyer EG"), 250, VanrikColor(0, 128, 0, 255));
    p.zone(QStringLiteral("Leer"), 600, VanrikColor(0, 0, 0, 255));
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    p.place<Sensor>(smoke, QStringLiteral("1"), 20, QStringLiteral("Alarm"));
    auto both = p.place<Sensor>(smoke, QStringLiteral("2"), 275, QStringLiteral("Alarm"));
    ASSERT_EQ(both->Zones().Count(), 2);
    p.place<Sensor>(smoke, QStringLiteral("3"), 450, QStringLiteral("Alarm"));

    auto document = MatrixProject::build(*p.book());
    // The first sheet holds the sensors outside every zone; the zone sheets follow in the repository's order.
    QStringList names;
    std::map<QString, std::shared_ptr<AutoGrid>> sheets;
    for (std::size_t i = 0; i < document->Tables.size(); ++i) {
        names << document->Tables[i]->Name().value_or(QString());
        sheets[names.back()] = MatrixProject::sheet(*document, i);
    }
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names.front(), QStringLiteral("Weitere_Quellen_(Sensoren)"));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              (QSet<QString>{"Weitere_Quellen_(Sensoren)", "Bereich_Foyer_EG", "Bereich_Treppe", "Bereich_Foyer_EG_1",
                             "Bereich_Leer"}));
    const auto holds = [&](const QString& sheet, const QString& text) {
        return dumpGrid(*sheets.at(sheet)).contains(u',' + text + u',');
    };
    EXPECT_TRUE(holds(QStringLiteral("Weitere_Quellen_(Sensoren)"), QStringLiteral("Rauchmelder 3")));
    EXPECT_TRUE(holds(QStringLiteral("Bereich_Treppe"), QStringLiteral("Rauchmelder 2")));
    // The second zone of that name is the one that holds sensor 2.
    const bool secondFirst = holds(QStringLiteral("Bereich_Foyer_EG"), QStringLiteral("Rauchmelder 2"));
    EXPECT_NE(secondFirst, holds(QStringLiteral("Bereich_Foyer_EG_1"), QStringLiteral("Rauchmelder 2")));
    EXPECT_EQ(secondFirst, holds(QStringLiteral("Bereich_Foyer_EG_1"), QStringLiteral("Rauchmelder 1")));
    EXPECT_EQ(sheets.at(QStringLiteral("Bereich_Leer"))->Rows[0][0].Text, QStringLiteral("keine Quellen (Sensoren)"));

    auto selected = MatrixProject::build(*p.book(second));
    ASSERT_EQ(selected->Tables.size(), 2u);
    EXPECT_EQ(selected->Tables[1]->Name(), QStringLiteral("Bereich_Foyer_EG"));
}

TEST(MatrixExport, HeaderWithCompanyDataAndLogo)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    fillProjectD(p);
    p.tuev = false;
    auto document = MatrixProject::build(*p.matrix());
    const auto grid = MatrixProject::sheet(*document, 0);
    EXPECT_EQ(grid->Rows[1][0].Text, QStringLiteral("Objekt: Rathaus"));
    const auto& logo = grid->Rows[3][0];
    ASSERT_TRUE(logo.Frame);
    EXPECT_EQ(logo.Frame->Width->Value(), Decimal::Parse(u"5.0"));
    EXPECT_EQ(logo.Frame->Height->Value(), Decimal::Parse(u"2.5"));
    EXPECT_EQ(logo.RowsSpanned, 2);
    EXPECT_EQ(rowTextsMarkingCovered(*grid, 3).mid(1), QStringList({"Ersteller:", "Auftraggeber:", "Objekt:"}) + QStringList(
                                                         grid->ColumnCount() - 4, QString()));
    EXPECT_EQ(grid->Rows[4][1].Text, QStringLiteral("Planungsbüro Muster\nHauptstr. 1\n12345 Musterstadt"));
    const int asOf = rowWith(*grid, 0, QStringLiteral("Stand: Dienstag, 5. März 2024"));
    EXPECT_EQ(asOf, 6);
    EXPECT_EQ(grid->Rows[5][6].Text, QStringLiteral("Erstellt mit vanrik"));
}

TEST(MatrixExport, CreateExportDocumentWritesThePackageAndFailuresPassOn)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    fillProjectB(p);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    runSync(p.matrix()->CreateExportDocument(&buffer));
    EXPECT_TRUE(bytes.startsWith("PK"));

    p.model.project->setProject(nullptr);
    QBuffer other;
    other.open(QIODevice::WriteOnly);
    try {
        runSync(p.book()->CreateExportDocument(&other));
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Project on model is null");
    }
    EXPECT_EQ(other.size(), 0);
}

// The export writes each sheet of the book aside once built and lets it go, so that the rows alive at once are
// those of one sheet, whatever the number of zones; the file is the one the book built whole gives, byte for byte.
TEST(MatrixExport, TheBookIsWrittenSheetBySheetIntoTheFileTheWholeBookGives)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    std::vector<std::shared_ptr<Zone>> zones;
    for (int z = 0; z < 6; ++z) {
        zones.push_back(p.zone(QStringLiteral("Z%1").arg(z), float(100 * z), VanrikColor(0, 0, std::uint8_t(40 * z), 255)));
        p.place<Sensor>(smoke, QString::number(z + 1), float(100 * z + 50), QStringLiteral("Alarm"));
    }
    std::vector<std::shared_ptr<Actor>> actuators;
    for (int i = 0; i < 40; ++i)
        actuators.push_back(p.place<Actor>(damper, QString::number(i + 1), float(15 * i + 5), QStringLiteral("zu")));
    const DateTime asOf(2024, 3, 5, 9, 30);

    struct Written
    {
        QByteArray bytes;
        qint64 peakRows = 0;
    };
    const auto exported = [&](MatrixProject& p, std::shared_ptr<Zone> selected) {
        Written w;
        QBuffer buffer(&w.bytes);
        buffer.open(QIODevice::WriteOnly);
        const qint64 before = Row::Alive();
        Row::ResetPeakAlive();
        runSync(p.book(std::move(selected))->CreateExportDocument(&buffer, asOf));
        w.peakRows = Row::PeakAlive() - before;
        return w;
    };
    const auto builtWhole = [&](MatrixProject& p) {
        Written w;
        const qint64 before = Row::Alive();
        Row::ResetPeakAlive();
        auto book = p.book();
        auto document = MatrixProject::build(*book);
        QBuffer buffer(&w.bytes);
        buffer.open(QIODevice::WriteOnly);
        runSync(book->SaveDocument(*document, &buffer));
        w.peakRows = Row::PeakAlive() - before;
        return w;
    };

    const Written oneSheet = exported(p, zones.front());
    const Written book = exported(p, nullptr);
    const Written whole = builtWhole(p);
    EXPECT_EQ(book.bytes, whole.bytes);
    EXPECT_GT(oneSheet.peakRows, 40);
    EXPECT_LE(book.peakRows, oneSheet.peakRows + oneSheet.peakRows / 4);
    EXPECT_GE(whole.peakRows, 5 * oneSheet.peakRows);

    // A book with the company's logo, children and sensors outside every zone.
    MatrixProject d;
    fillProjectD(d);
    EXPECT_EQ(exported(d, nullptr).bytes, builtWhole(d).bytes);
}

// An actuator row's sensor columns: the plain and the water-related columns in their styles, the marks where a
// sensor triggers the actuator, and in the book a check box after every column.
TEST(MatrixExport, ActuatorRowsMarkTheTriggeringColumnsInTheColumnsStyle)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    p.zone(QStringLiteral("Halle"), 0, VanrikColor(0x8D, 0xB4, 0xE2, 0xFF));
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto sprinkler = p.sensorKind(QStringLiteral("SPR"), QStringLiteral("Sprinkler"), true);
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    std::vector<std::shared_ptr<Sensor>> sensors;
    for (const auto& [type, number] : {std::pair{smoke, "1"}, {smoke, "2"}, {smoke, "3"}, {sprinkler, "1"}, {sprinkler, "2"}})
        sensors.push_back(p.place<Sensor>(type, QString::fromLatin1(number), 10, QStringLiteral("Alarm")));
    auto first = p.place<Actor>(damper, QStringLiteral("1"), 20, QStringLiteral("zu"));
    p.place<Actor>(damper, QStringLiteral("2"), 30, QStringLiteral("zu"));
    sensors[1]->AddRelatedElement(first);
    sensors[4]->AddRelatedElement(first);

    // Per row with sensor cells that are not covered: each cell as "text/style".
    const auto sensorCells = [](const AutoGrid& grid) {
        std::vector<QStringList> rows;
        for (const Row& row : grid.Rows) {
            QStringList cells;
            for (const OpenDocumentCell& c : row)
                if (!c.Covered && c.Style && c.Style->Name.value_or(QString()).startsWith(u"ce_X"))
                    cells << c.Text.value_or(QStringLiteral("-")) + u'/' + *c.Style->Name;
            if (!cells.isEmpty())
                rows.push_back(cells);
        }
        return rows;
    };
    auto matrix = p.matrix();
    const auto rows = sensorCells(*MatrixProject::sheet(*MatrixProject::build(*matrix), 0));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], QStringList({"/ce_X", "X/ce_X", "/ce_X", "/ce_X_blue", "X/ce_X_blue"}));
    EXPECT_EQ(rows[1], QStringList({"/ce_X", "/ce_X", "/ce_X", "/ce_X_blue", "/ce_X_blue"}));

    auto book = p.book();
    const auto bookRows = sensorCells(*MatrixProject::sheet(*MatrixProject::build(*book), 0));
    ASSERT_FALSE(bookRows.empty());
    EXPECT_EQ(bookRows.at(bookRows.size() - 2),
              QStringList({"/ce_X", "/ce_X_gray", "X/ce_X", "/ce_X_green", "/ce_X", "/ce_X_gray", "/ce_X", "/ce_X_gray",
                           "X/ce_X", "/ce_X_green"}));
}
