// Opens written files in the real spreadsheet program (headless) and reads its CSV export of every sheet back.
#include "common/PythonCsv.h"
#include "common/SourcePaths.h"
#include "OdsTestSupport.h"

#include "opendocument/AutoGrid.h"
#include "opendocument/OpenDocumentSpreadsheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::opendocument::test;

namespace {

using Sheet = std::vector<std::vector<QString>>;

// A folder on disk (the working folder lies in the build tree), not in memory: two processes share the files.
QString onDisk(const char* name)
{
    return QDir::current().filePath(QString::fromLatin1(name) + QStringLiteral("-XXXXXX"));
}

// One private profile for the whole run: only the first conversion pays for setting it up.
class LibreOfficeRoundTripTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_profile = new QTemporaryDir(onDisk("soffice-profile")); }
    static void TearDownTestSuite()
    {
        delete s_profile;
        s_profile = nullptr;
    }

    QTemporaryDir dir{onDisk("soffice-roundtrip")};

    struct Conversion
    {
        QString filter;
        QString options;
        QString target;
    };

    // Converts `file` into every target with one start of the program (each start costs seconds); fails the test
    // when the program fails. The script drives the program through the system's python, which has its bridge.
    static void convert(const QString& file, const std::vector<Conversion>& conversions)
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        ASSERT_FALSE(soffice.isEmpty()) << "soffice missing: scripts/install-deps installs libreoffice-calc-nogui";
        QStringList arguments{vanrik::test::sourceRoot() + QStringLiteral("/tests/opendocument/convert_spreadsheet.py"), soffice,
                              s_profile->path(), file};
        for (const Conversion& c : conversions)
            arguments << c.filter << c.options << c.target;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer timer;
        timer.start();
        p.start(QStringLiteral("/usr/bin/python3"), arguments);
        ASSERT_TRUE(p.waitForFinished(300000)) << "soffice did not finish";
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        std::cout << "[ soffice  ] " << conversions.size() << " conversions in " << timer.elapsed() << " ms" << std::endl;
    }

    // A CSV file read with python's csv module.
    static Sheet readCsv(const QString& path) { return vanrik::test::readCsvFileWithPython(path); }

    static QString at(const Sheet& sheet, std::size_t x, std::size_t y)
    {
        return y < sheet.size() && x < sheet[y].size() ? sheet[y][x] : QString();
    }

    static inline QTemporaryDir* s_profile = nullptr;
};

} // namespace

TEST_F(LibreOfficeRoundTripTest, WrittenCellsComeBackCellByCell)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto cellStyle = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce1"), StyleFamily::TableCell);
    document.AddStyle(QStringLiteral("ce1"), cellStyle);
    auto header = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce2"), StyleFamily::TableCell);
    header->TextProperties.emplace().FontWeight = FontWeight::Bold;
    header->TableCellProperties.emplace().BackgroundColor = Color(0xFF, 0xEE, 0xCC);
    header->TableCellProperties->Border =
        CompoundLine(Measurement(Decimal::Parse(u"0.5"), Unit::PT), LineStyle::Solid, Color(0, 0, 0));
    document.AddStyle(QStringLiteral("ce2"), header);
    auto rowStyle = std::make_shared<OpenDocumentStyle>(QStringLiteral("ro1"), StyleFamily::TableRow);
    rowStyle->TableRowProperties.emplace().UseOptimalRowHeight = OpenDocBoolean::True;
    document.AddStyle(QStringLiteral("ro1"), rowStyle);
    auto tableStyle = std::make_shared<OpenDocumentStyle>(QStringLiteral("ta1"), StyleFamily::Table);
    tableStyle->TableProperties.emplace().Display = OpenDocBoolean::True;
    tableStyle->MasterPageName = QStringLiteral("mp1");
    document.AddStyle(QStringLiteral("ta1"), tableStyle);

    // Expected text per written cell of each sheet.
    std::map<std::pair<int, int>, QString> matrixExpected;
    auto matrix = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 4, 2, QStringLiteral("50mm"));
    document.Tables.push_back(matrix);
    matrix->WriteCell(0, 0, QStringLiteral("Gr\u00FC\u00DFe \u00C4\u00D6\u00DC"), header);
    matrixExpected[{0, 0}] = QStringLiteral("Gr\u00FC\u00DFe \u00C4\u00D6\u00DC");
    matrix->WriteCell(1, 0, QStringLiteral("Steuer\u0001zeichen\u0008 <&> \"x\""), header);
    matrixExpected[{1, 0}] = QStringLiteral("Steuerzeichen <&> \"x\"");
    matrix->WriteCell(2, 0, QStringLiteral("zwei  Blanks"), header);
    matrixExpected[{2, 0}] = QStringLiteral("zwei  Blanks");
    matrix->WriteCell(3, 0, QStringLiteral("Zeile 1\nZeile 2"), header);
    matrixExpected[{3, 0}] = QStringLiteral("Zeile 1\nZeile 2");
    const std::pair<double, const char*> numbers[] = {{1.5, "1.5"}, {-2, "-2"}, {1234567, "1234567"}, {0.25, "0.25"}};
    for (int i = 0; i < 4; ++i) {
        matrix->WriteCell(i, 1, numbers[i].first);
        matrixExpected[{i, 1}] = QString::fromLatin1(numbers[i].second);
    }
    matrix->WriteCell(0, 2, QStringLiteral("Spanne"));
    matrix->SetCellSpan(0, 2, 2, 2);
    matrixExpected[{0, 2}] = QStringLiteral("Spanne");
    OpenDocumentCell link;
    link.Link = QUrl(QStringLiteral("sheet://#'Zonen'!A1"));
    link.Text = QStringLiteral("Zu den Zonen");
    matrix->WriteCell(2, 2, link);
    matrixExpected[{2, 2}] = QStringLiteral("Zu den Zonen");
    auto frame = std::make_shared<OpenDocumentFrame>();
    frame->Width = Measurement(Decimal(10), Unit::MM);
    frame->Height = Measurement(Decimal(10), Unit::MM);
    frame->ZIndex = 0;
    frame->Image.emplace().Href = document.AddImageResource(
        QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="),
        QStringLiteral("logo.png"));
    matrix->WriteCell(3, 3, frame);
    matrix->WriteCell(1, 4, 3);
    matrix->WriteCell(2, 4, QStringLiteral("nach drei"));
    // The repeated cell stands for three columns, so the next one lands in column 4.
    matrixExpected[{4, 4}] = QStringLiteral("nach drei");

    std::map<std::pair<int, int>, QString> zonesExpected;
    auto zones = std::make_shared<AutoGrid>(document.GetUniqueTableName(QStringLiteral("Zonen")), document, 2, 1,
                                            QStringLiteral("20mm"));
    document.Tables.push_back(zones);
    zones->SetColumnsWidth(0, {QStringLiteral("30mm"), QStringLiteral("2.5cm")});
    zones->WriteCell(0, 0, QStringLiteral("Zone"));
    zones->WriteCell(1, 0, QStringLiteral("Beschreibung"));
    zones->WriteCell(0, 1, QStringLiteral("Z1"));
    zones->WriteCell(1, 1, QStringLiteral("Flur S\u00FCd"));
    zonesExpected[{0, 0}] = QStringLiteral("Zone");
    zonesExpected[{1, 0}] = QStringLiteral("Beschreibung");
    zonesExpected[{0, 1}] = QStringLiteral("Z1");
    zonesExpected[{1, 1}] = QStringLiteral("Flur S\u00FCd");

    const QString file = dir.filePath(QStringLiteral("fixture.ods"));
    saveTo(document, file, QStringLiteral("Arial"));

    const QString csvDir = dir.filePath(QStringLiteral("csv"));
    QDir().mkpath(csvDir);
    const QString xlsxDir = dir.filePath(QStringLiteral("xlsx"));
    QDir().mkpath(xlsxDir);
    // Every sheet to a CSV file of its own ("fixture-<sheet>.csv").
    convert(file, {{QStringLiteral("Text - txt - csv (StarCalc)"),
                    QStringLiteral("44,34,76,1,,0,false,true,false,false,false,-1"), csvDir + QStringLiteral("/fixture.csv")},
                   {QStringLiteral("Calc MS Excel 2007 XML"), QString(), xlsxDir + QStringLiteral("/fixture.xlsx")}});

    QFile xlsx(xlsxDir + QStringLiteral("/fixture.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly)) << "no xlsx written";
    EXPECT_TRUE(xlsx.read(2) == "PK");

    const auto check = [&](const QString& sheetName, const std::map<std::pair<int, int>, QString>& expected,
                           int width, int height) {
        const QString path = csvDir + QStringLiteral("/fixture-") + sheetName + QStringLiteral(".csv");
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString() << " missing; "
                                         << QDir(csvDir).entryList(QDir::Files).join(u", ").toStdString();
        const Sheet sheet = readCsv(path);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto it = expected.find({x, y});
                EXPECT_EQ(at(sheet, std::size_t(x), std::size_t(y)), it == expected.end() ? QString() : it->second)
                    << sheetName.toStdString() << " (" << x << ", " << y << ")";
            }
    };
    check(QStringLiteral("Matrix"), matrixExpected, 6, 6);
    check(QStringLiteral("Zonen"), zonesExpected, 3, 3);
}
