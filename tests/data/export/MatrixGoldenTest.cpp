// The sheets of small projects, pinned as dumps, and opened by the real spreadsheet program (headless).
#include "SpreadsheetProgramSupport.h"

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::test;

namespace {

class MatrixLibreOfficeTest : public SpreadsheetProgramTest
{
};

} // namespace

// One conversion of all files for the texts and one for the pictures: each start of the program costs seconds.
TEST_F(MatrixLibreOfficeTest, FourProjectsPinnedAndOpened)
{
    LanguageScope german(QLocale::German);
    struct Saved
    {
        QString path;
        std::shared_ptr<OpenDocumentSpreadsheet> document;
    };
    std::vector<Saved> saved;
    const auto pin = [&](MatrixExporter& exporter, const QString& name) {
        auto document = MatrixProject::build(exporter);
        expectGolden(name, dumpAll(*document));
        saved.push_back({save(exporter, *document, name), document});
    };

    MatrixProject a;
    fillProjectA(a);
    pin(*a.matrix(), QStringLiteral("a-matrix"));
    pin(*a.book(), QStringLiteral("a-book"));
    MatrixProject b;
    fillProjectB(b);
    pin(*b.matrix(), QStringLiteral("b-matrix"));
    MatrixProject c;
    fillProjectC(c);
    pin(*c.matrix(), QStringLiteral("c-matrix"));
    MatrixProject d;
    fillProjectD(d);
    pin(*d.matrix(), QStringLiteral("d-matrix"));
    pin(*d.book(), QStringLiteral("d-book"));

    QStringList files;
    for (const auto& s : saved)
        files << s.path;
    expectTextsBack(files, saved);
    evidence({saved[0].path, saved[1].path, saved[4].path},
             {QStringLiteral("matrix-complete"), QStringLiteral("inspection-book"), QStringLiteral("matrix-tuev")});
}

// Zones whose names differ only in what the file cannot hold, or hold line breaks: every sheet keeps a name of its
// own as written, and a line ended by a lone carriage return comes back as a line of its own.
TEST_F(MatrixLibreOfficeTest, SheetNamesAreUniqueAsWrittenAndEveryLineBreakIsOne)
{
    LanguageScope german(QLocale::German);
    MatrixProject p;
    auto smoke = p.sensorKind(QStringLiteral("RM"), QStringLiteral("Rauchmelder"));
    auto damper = p.actuatorKind(QStringLiteral("BSK"), QStringLiteral("Brandschutzklappe"), QStringLiteral("Lüftung"));
    const QString names[] = {QStringLiteral("Halle"), QStringLiteral("Halle\u0001"), QStringLiteral("Nord\rSüd"),
                             QStringLiteral("Ost\nWest")};
    auto actuator = p.place<Actor>(damper, QStringLiteral("1"), 470, QStringLiteral("zu"));
    for (int i = 0; i < 4; ++i) {
        p.zone(names[i], float(i * 120), VanrikColor(0x33, 0x66, 0x99, 0xFF));
        auto s = p.place<Sensor>(smoke, QString::number(i + 1), float(i * 120 + 50), QStringLiteral("Alarm"));
        s->setLocationInRoom(QStringLiteral("Flur\rRaum %1").arg(i + 1));
        s->AddRelatedElement(actuator);
    }
    auto exporter = p.book();
    auto document = MatrixProject::build(*exporter);
    QStringList written;
    for (const auto& table : document->Tables)
        written << table->Name().value_or(QString());
    written.sort();
    EXPECT_EQ(written, (QStringList{"Bereich_Halle", "Bereich_Halle_1", "Bereich_Nord_Süd", "Bereich_Ost_West"}));

    struct Saved
    {
        QString path;
        std::shared_ptr<OpenDocumentSpreadsheet> document;
    };
    const QString path = save(*exporter, *document, QStringLiteral("book-names"));
    // The program names each sheet's text file after the sheet: four files, one per name as written.
    expectTextsBack(QStringList{path}, std::vector<Saved>{{path, document}});
    const QStringList files = QDir(dir.filePath(QStringLiteral("csv"))).entryList({QStringLiteral("book-names*.csv")});
    EXPECT_EQ(files.size(), 4) << files.join(u", ").toStdString();
}
