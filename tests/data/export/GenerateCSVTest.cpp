#include "CsvTestSupport.h"
#include "MatrixFixtures.h"

#include "common/HeldThreadPool.h"
#include "data/export/CsvFormulaGuard.h"
#include "data/export/CsvWriter.h"
#include "data/export/GenerateCSV.h"
#include "data/viewmodel/export/ExportCSVVM.h"

#include <QBuffer>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QString kGermanHeader = QStringLiteral(
    "Name;Typ;Produkt;Lage;Position im Raum;Geschoss;Besondere Prüfkriterien;Auslösezustand;Lage Koppler;Koppelpunkt;"
    "ASP;Steuergruppe;Übertragungsweg;Aufschaltung;Ist im Außenbereich;Koppler Position im Raum;Anlage;Markiert;"
    "ExportId");

template <typename Export>
QByteArray written(Export&& exportTo)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    exportTo(buffer);
    return bytes;
}

std::vector<QString> column(const CsvRows& rows, std::size_t index)
{
    std::vector<QString> values;
    for (const auto& row : rows)
        values.push_back(index < row.size() ? row[index] : QStringLiteral("<missing>"));
    return values;
}

} // namespace

TEST(CsvWriterTest, QuotesOnlyWhereAFieldWouldOtherwiseBreak)
{
    const struct
    {
        QString field;
        QString expected;
    } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QString(), QString()},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral(" x"), QStringLiteral("\" x\"")},
        {QStringLiteral("x "), QStringLiteral("\"x \"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("a\r\nb"), QStringLiteral("\"a\r\nb\"")},
        // Single line feeds and carriage returns are quoted too: a multi-line text never splits a record.
        {QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
        {QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        // A field a spreadsheet program would run as a formula is shown as text; plain numbers stay numbers.
        {QStringLiteral("=1+2"), QStringLiteral("\"'=1+2\"")},
        {QStringLiteral("+49 30 1234"), QStringLiteral("\"'+49 30 1234\"")},
        {QStringLiteral("-A1"), QStringLiteral("\"'-A1\"")},
        {QStringLiteral("@x"), QStringLiteral("\"'@x\"")},
        {QStringLiteral("\tx"), QStringLiteral("\"'\tx\"")},
        {QStringLiteral("\rx"), QStringLiteral("\"'\rx\"")},
        {QStringLiteral("=\"a\";b"), QStringLiteral("\"'=\"\"a\"\";b\"")},
        {QStringLiteral("-"), QStringLiteral("\"'-\"")},
        // A field that begins like the guard gets one more apostrophe, so that reading takes off exactly one.
        {QStringLiteral("'=x"), QStringLiteral("\"''=x\"")},
        {QStringLiteral("''+1 Stufe"), QStringLiteral("\"'''+1 Stufe\"")},
        {QStringLiteral("''+1"), QStringLiteral("''+1")},
        {QStringLiteral("'"), QStringLiteral("'")},
        {QStringLiteral("'-5"), QStringLiteral("'-5")},
        {QStringLiteral("'abc"), QStringLiteral("'abc")},
        {QStringLiteral("-2"), QStringLiteral("-2")},
        {QStringLiteral("+3"), QStringLiteral("+3")},
        {QStringLiteral("-3,5"), QStringLiteral("-3,5")},
        {QStringLiteral("-0.25"), QStringLiteral("-0.25")},
        {QStringLiteral("in der Mitte"), QStringLiteral("in der Mitte")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvWriter::Escape(c.field), c.expected) << c.field.toStdString();
        // What the quotes hold, with the guard taken off, is the field again.
        QString read = c.expected;
        if (read.startsWith(u'"'))
            read = read.mid(1, read.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        EXPECT_EQ(CsvFormulaGuard::Remove(read), c.field) << c.field.toStdString();
    }
}

TEST(CsvWriterTest, EveryFieldComesBackWholeThroughPythonsReader)
{
    const std::vector<QString> fields = {QStringLiteral("a;b"),        QStringLiteral(" x"),
                                         QStringLiteral("say \"hi\""), QStringLiteral("a\nb"),
                                         QStringLiteral("a\rb"),       QStringLiteral("a\r\nb"),
                                         QString(),                    QStringLiteral("Übertragungsweg ÜW1"),
                                         QStringLiteral("=SUM(A1)"),   QStringLiteral("end ")};
    const QByteArray bytes = written([&](QIODevice& device) {
        CsvWriter csv(device);
        for (const QString& f : fields)
            csv.WriteField(f);
        csv.NextRecord();
        csv.WriteField(std::nullopt);
        csv.WriteField(QStringLiteral("last"));
        csv.NextRecord();
        csv.Close();
    });
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const CsvRows rows = readCsvWithPython(bytes);
    ASSERT_EQ(rows.size(), 2u);
    // The formula comes back as the text the spreadsheet program shows for it.
    std::vector<QString> expected = fields;
    expected[8] = QStringLiteral("'=SUM(A1)");
    EXPECT_EQ(rows[0], expected);
    EXPECT_EQ(rows[1], (std::vector<QString>{QString(), QStringLiteral("last")}));
}

TEST(CsvWriterTest, AClosedWriterRefusesFurtherWritesAndAFailingDeviceIsReported)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter csv(buffer);
    csv.WriteField(QStringLiteral("a"));
    csv.NextRecord();
    csv.Close();
    EXPECT_EQ(bytes, QByteArray("a\r\n"));
    EXPECT_THROW(csv.WriteField(QStringLiteral("b")), ObjectDisposedError);
    EXPECT_THROW(csv.NextRecord(), ObjectDisposedError);

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    CsvWriter failing(readOnly);
    failing.WriteField(QStringLiteral("a"));
    EXPECT_THROW(failing.Close(), IOError);
}

TEST(GenerateCSVTest, SensorAndActuatorListsHoldEveryColumnAsText)
{
    const LanguageScope german(QLocale::German);
    MatrixProject p;
    fillProjectA(p);
    auto sensors = p.model.elements->GetListOfSensors();
    sensors[0]->setSpecialVerificationProperties(QStringLiteral("Prüfgas;\nzweite Zeile"));
    sensors[0]->setIsOutside(true);
    auto actuators = p.model.elements->GetListOfActuators();
    actuators[1]->setKopplerPositionInRoom(PositionInRoom::InCupboard);
    actuators[1]->setConnectedByWiringTyp(WiringType::UEW2);

    const QByteArray sensorBytes = written([&](QIODevice& d) { GenerateCSV::ExportSensorList(p.model.elements.get(), d); });
    EXPECT_TRUE(sensorBytes.startsWith((kGermanHeader + QStringLiteral("\r\n")).toUtf8()));
    const CsvRows s = readCsvWithPython(sensorBytes);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].size(), 19u);
    EXPECT_EQ(s[1], (std::vector<QString>{
                        QStringLiteral("1"), QStringLiteral("Rauchmelder"), QString(), QStringLiteral("Eingang"),
                        QString(), QStringLiteral("EG"), QStringLiteral("Prüfgas;\nzweite Zeile"),
                        QStringLiteral("Alarm"), QString(), QString(), QString(), QString(), QString(),
                        QStringLiteral("Zentrale"), QStringLiteral("TRUE"), QString(), QString(),
                        QStringLiteral("FALSE"), sensors[0]->ExportId().toString()}));
    EXPECT_EQ(s[2][4], QStringLiteral("Wand"));
    EXPECT_EQ(s[2][14], QStringLiteral("FALSE"));
    EXPECT_EQ(s[1][18], s[1][18].toLower());

    const CsvRows a = readCsvWithPython(
        written([&](QIODevice& d) { GenerateCSV::ExportActuatorList(p.model.elements.get(), d); }));
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(column(a, 0), (std::vector<QString>{QStringLiteral("Name"), QStringLiteral("1"), QStringLiteral("2"),
                                                  QStringLiteral("1")}));
    EXPECT_EQ(a[1][2], QStringLiteral("K90-1"));
    EXPECT_EQ(a[1][16], QStringLiteral("RWA\\Treppe"));
    // The coupler's details, written whatever the connection.
    EXPECT_EQ(std::vector<QString>(a[2].begin() + 8, a[2].begin() + 16),
              (std::vector<QString>{QStringLiteral("UV 1"), QStringLiteral("A4"), QStringLiteral("3"), QStringLiteral("12"),
                                    QStringLiteral("ÜW2"), QStringLiteral("Koppler"), QStringLiteral("FALSE"),
                                    QStringLiteral("Schrank")}));
}

TEST(GenerateCSVTest, ConnectionTableMarksDirectConnectionsOnly)
{
    MatrixProject p;
    fillProjectA(p);
    const CsvRows rows = readCsvWithPython(
        written([&](QIODevice& d) { GenerateCSV::ExportConnectionList(p.model.elements.get(), d); }));
    const QString x = QStringLiteral("X");
    // Actuators BSK 1, BSK 2, FST 1; sensor 1 triggers BSK 1 and FST 1, only its child triggers BSK 2.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<QString>{QStringLiteral("S\\A"), QStringLiteral("1"), QStringLiteral("2"),
                                             QStringLiteral("1")}));
    EXPECT_EQ(rows[1], (std::vector<QString>{QStringLiteral("1"), x, QString(), x}));
    EXPECT_EQ(rows[2], (std::vector<QString>{QStringLiteral("2"), QString(), x, QString()}));
}

TEST(GenerateCSVTest, ConnectionTableWithoutActuatorsListsTheSensorNumbersAlone)
{
    MatrixProject p;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    p.place<Sensor>(smoke, QStringLiteral("1"), 10, QStringLiteral("Alarm"));
    p.place<Sensor>(smoke, QStringLiteral("2"), 20, QStringLiteral("Alarm"));
    const QByteArray bytes = written([&](QIODevice& d) { GenerateCSV::ExportConnectionList(p.model.elements.get(), d); });
    EXPECT_EQ(bytes, QByteArray("S\\A\r\n1\r\n2\r\n"));
}

TEST(GenerateCSVTest, EveryEntryPointNeedsTheRepository)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    for (auto* entry : {&GenerateCSV::ExportSensorList, &GenerateCSV::ExportActuatorList, &GenerateCSV::ExportConnectionList}) {
        try {
            entry(nullptr, buffer);
            ADD_FAILURE() << "no failure";
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.paramName(), QStringLiteral("repo"));
        }
    }
}

// A sensor numbered "=1+2" opened in a spreadsheet program is the text, not 3; a number stays a number.
TEST(GenerateCSVTest, FieldsThatWouldRunAsFormulasAreWrittenAsText)
{
    MatrixProject p;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    p.place<Sensor>(smoke, QStringLiteral("=1+2"), 10, QStringLiteral("@Alarm"));
    p.place<Sensor>(smoke, QStringLiteral("-3"), 20, QStringLiteral("Alarm"));
    const QByteArray bytes = written([&](QIODevice& d) { GenerateCSV::ExportSensorList(p.model.elements.get(), d); });
    EXPECT_TRUE(bytes.contains("\r\n\"'=1+2\";")) << bytes.toStdString();
    const CsvRows rows = readCsvWithPython(bytes);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], QStringLiteral("'=1+2"));
    EXPECT_EQ(rows[1][7], QStringLiteral("'@Alarm"));
    EXPECT_EQ(rows[2][0], QStringLiteral("-3"));
    EXPECT_EQ(rows[2][7], QStringLiteral("Alarm"));
}

// The page's list is built on a worker from a copy of the elements taken when asked: an edit made meanwhile on the
// UI thread does not reach the file, which holds exactly what the list was at that moment.
TEST(GenerateCSVTest, ThePagesListIsBuiltFromTheElementsAsTheyWereWhenAsked)
{
    const LanguageScope german(QLocale::German);
    MatrixProject p;
    fillProjectA(p);
    ExportCSVVM vm(p.model.elements, nullptr, nullptr, nullptr);
    for (const ExportCSVTypes kind : {ExportCSVTypes::SENSORLIST, ExportCSVTypes::ACTUATORLIST, ExportCSVTypes::CONNECTIONS}) {
        SCOPED_TRACE(int(kind));
        vm.setSelectedExportType(kind);
        const QByteArray before = written([&](QIODevice& d) { vm.WriteList(d); });
        // The worker waits until the edits are made, however busy the machine: the list cannot be built before.
        HeldThreadPool held;
        auto building = vm.WriteListOnWorker();
        EXPECT_FALSE(building.isReady());
        const auto sensor = p.model.elements->GetListOfSensors().front();
        const auto actuator = p.model.elements->GetListOfActuators().front();
        const NText sensorNumber = sensor->Number();
        const NText actuatorNumber = actuator->Number();
        sensor->setNumber(QStringLiteral("umbenannt"));
        actuator->setNumber(QStringLiteral("umbenannt"));
        held.Release();
        const QByteArray built = runSync(std::move(building));
        sensor->setNumber(sensorNumber);
        actuator->setNumber(actuatorNumber);
        EXPECT_TRUE(built.startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(built, before);
        EXPECT_FALSE(built.contains("umbenannt"));
    }
}
