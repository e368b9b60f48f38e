#include "OdsTestSupport.h"

#include "opendocument/AutoGrid.h"
#include "opendocument/OpenDocumentSpreadsheet.h"
#include "utility/Errors.h"
#include "utility/MemoryLogger.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::opendocument;
using namespace vanrik::opendocument::test;

namespace {

// A file that refuses every write beyond its first `limit` bytes, like a full disk.
class FullDiskFile final : public QFile
{
public:
    FullDiskFile(const QString& path, qint64 limit) : QFile(path), m_limit(limit) {}

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        if (pos() + size > m_limit)
            return -1;
        return QFile::writeData(data, size);
    }

private:
    qint64 m_limit;
};

class SpreadsheetPackageTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(DateTime(2026, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc), 60);
    std::shared_ptr<MemoryLogger> logger = std::make_shared<MemoryLogger>();
    OpenDocumentSpreadsheet document{QStringLiteral("vanrik"), clock, logger};

    QString path(const QString& name) const { return dir.filePath(name); }

    static quint16 u16(const QByteArray& b, int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }
    static quint32 u32(const QByteArray& b, int at) { return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16; }
};

} // namespace

TEST_F(SpreadsheetPackageTest, MimetypeFirstStoredWithoutExtraField)
{
    saveTo(document, path("a.ods"));
    QFile f(path("a.ods"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(u32(bytes, 0), 0x04034b50u);
    EXPECT_EQ(u16(bytes, 8), 0) << "method";
    EXPECT_EQ(u16(bytes, 26), 8) << "name length";
    EXPECT_EQ(u16(bytes, 28), 0) << "extra length";
    EXPECT_EQ(bytes.mid(30, 8), "mimetype");
    EXPECT_EQ(bytes.mid(38, 46), "application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_EQ(u32(bytes, 18), 46u) << "compressed size";
}

TEST_F(SpreadsheetPackageTest, EntriesInOrderEachXmlWithMarkAndLowerCaseDeclaration)
{
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    EXPECT_EQ(document.AddImageResource(png, QStringLiteral("logo.png")), u"media/image0.png");
    EXPECT_EQ(document.AddImageResource(png, QStringLiteral("again.png")), u"media/image0.png");
    EXPECT_EQ(document.AddImageResource("jpegbytes", QStringLiteral("photo.JPG")), u"media/image1.JPG");
    EXPECT_EQ(document.AddImageResource("<svg/>", QStringLiteral("icon.Svg")), u"media/image2.Svg");
    document.Tables.push_back(std::make_shared<AutoGrid>(QStringLiteral("A"), document, 1, 1, QStringLiteral("50mm")));
    saveTo(document, path("b.ods"));
    const auto entries = readZip(path("b.ods"));
    QStringList names;
    for (const auto& e : entries)
        names << e.name + u':' + QString::number(e.method);
    EXPECT_EQ(names.join(u' '), u"mimetype:0 media/image0.png:0 media/image1.JPG:0 media/image2.Svg:8 styles.xml:8 "
                                "content.xml:8 meta.xml:8 META-INF/manifest.xml:8");
    EXPECT_EQ(entryOf(entries, QStringLiteral("media/image0.png")), png);
    for (const char* xml : {"styles.xml", "content.xml", "meta.xml", "META-INF/manifest.xml"}) {
        const QByteArray bytes = entryOf(entries, QString::fromLatin1(xml));
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><")) << xml;
        EXPECT_FALSE(bytes.contains('\n')) << xml;
    }
    const QString manifest = QString::fromUtf8(entryOf(entries, QStringLiteral("META-INF/manifest.xml")));
    EXPECT_TRUE(manifest.contains(u"manifest:full-path=\"media/image0.png\" manifest:media-type=\"image/png\""));
    EXPECT_TRUE(manifest.contains(u"manifest:full-path=\"media/image1.JPG\" manifest:media-type=\"image/jpeg\""));
    EXPECT_TRUE(manifest.contains(u"manifest:full-path=\"media/image2.Svg\" manifest:media-type=\"image/svg+xml\""));
    EXPECT_FALSE(manifest.contains(u"manifest.xml"));
}

TEST_F(SpreadsheetPackageTest, XmlEntriesAreWellFormed)
{
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Zonen: 1/2"), document, 2, 2, QStringLiteral("50mm"));
    document.Tables.push_back(grid);
    auto style = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce4\u0001"), StyleFamily::TableCell);
    grid->WriteCell(0, 0, QStringLiteral("Gr\u00FC\u00DFe \u0007 <&> \"x\"  y"), style);
    grid->WriteCell(1, 1, 1e-7);
    grid->WriteCell(0, 1, QUrl(QStringLiteral("sheet://#'Zonen;_1|2'!A1")));
    auto frame = std::make_shared<OpenDocumentFrame>();
    frame->Width = Measurement(Decimal(10), Unit::MM);
    frame->Image.emplace().Href = document.AddImageResource("png", QStringLiteral("a.png"));
    grid->WriteCell(1, 0, frame);
    style->TableCellProperties.emplace().Border =
        CompoundLine(Measurement(Decimal::Parse(u"0.5"), Unit::PT), LineStyle::Solid, Color(0, 0, 0));
    document.AddStyle(QStringLiteral("ce4"), style);
    saveTo(document, path("c.ods"));
    const auto entries = readZip(path("c.ods"));
    for (const char* xml : {"styles.xml", "content.xml", "meta.xml", "META-INF/manifest.xml"}) {
        const QString file = dir.filePath(QString::fromLatin1(xml).replace(u'/', u'_'));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(entryOf(entries, QString::fromLatin1(xml)));
        out.close();
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << xml << ": " << lint.readAllStandardError().toStdString();
    }
    const QString content = QString::fromUtf8(entryOf(entries, QStringLiteral("content.xml")));
    EXPECT_TRUE(content.contains(u"table:style-name=\"ce4\""));
    EXPECT_TRUE(content.contains(u"Gr\u00FC\u00DFe <text:s text:c=\"1\"/>&lt;&amp;&gt;"));
}

TEST_F(SpreadsheetPackageTest, ColumnRowAndCellPadding)
{
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 3, 10, QStringLiteral("50mm"));
    document.Tables.push_back(grid);
    const QString content = contentOf(document, dir.path());
    QStringList repeats;
    static const QRegularExpression kColumn(QStringLiteral("<table:table-column [^>]*table:number-columns-repeated=\"(\\d+)\""));
    for (auto it = kColumn.globalMatch(content); it.hasNext();)
        repeats << it.next().captured(1);
    EXPECT_EQ(repeats.join(u' '), u"1 1 16382");
    EXPECT_EQ(content.count(u"<table:table-cell table:number-columns-repeated=\"16381\"/>"), 10);
    EXPECT_TRUE(content.contains(u"<table:table-row table:number-rows-repeated=\"1048566\" table:style-name=\"ro1\">"
                                 "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"));
    // The document itself is unchanged by the padding.
    EXPECT_EQ(grid->Columns.back().NumberColumnsRepeated, u"1");
}

TEST_F(SpreadsheetPackageTest, FullRowsAndWideLastColumnsWriteNoZeroOrNegativeCounts)
{
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Wide"), document, 1, 1, QStringLiteral("50mm"));
    document.Tables.push_back(grid);
    grid->Columns.back().NumberColumnsRepeated = QStringLiteral("5");
    grid->WriteCell(0, 0, 16384);
    const QString content = contentOf(document, dir.path());
    EXPECT_TRUE(content.contains(u"table:number-columns-repeated=\"16384\" table:visibility"));
    EXPECT_FALSE(content.contains(u"repeated=\"0\""));
    EXPECT_FALSE(content.contains(u"repeated=\"-"));
    EXPECT_TRUE(content.contains(u"<table:table-cell table:number-columns-repeated=\"16384\" table:style-name=\"ce1\"/>"
                                 "</table:table-row>"));
}

TEST_F(SpreadsheetPackageTest, NoTablesGivesOneEmptySheet)
{
    const QString content = contentOf(document, dir.path());
    EXPECT_TRUE(content.contains(u"<table:table table:name=\"Tabelle 1\" table:style-name=\"ta1\">"
                                 "<table:table-row table:number-rows-repeated=\"1048576\" table:style-name=\"ro1\">"))
        << content.mid(content.indexOf(u"<office:body")).toStdString();
    EXPECT_FALSE(content.contains(u"table:table-column"));
    EXPECT_TRUE(content.contains(u"<table:calculation-settings table:case-sensitive=\"false\" "
                                 "table:search-criteria-must-apply-to-whole-cell=\"true\" table:use-wildcards=\"true\" "
                                 "table:use-regular-expressions=\"false\" table:automatic-find-labels=\"false\"/>"));
}

TEST_F(SpreadsheetPackageTest, DuplicateNamesFailBeforeTheFirstByteAndKeepTheOldFile)
{
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("Matrix")));
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("Matrix")));
    {
        QFile old(path("d.ods"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QSaveFile file(path("d.ods"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    try {
        vanrik::test::runSync(document.Save(&file, QStringLiteral("Arial")));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"Table Names must be distinct. (Two or more tables have the same name: \"Matrix\")");
    }
    EXPECT_EQ(file.pos(), 0);
    file.cancelWriting();
    EXPECT_FALSE(file.commit());
    QFile old(path("d.ods"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_TRUE(logger->contains(QStringLiteral("Could not write spreadsheet to stream! Message: Table Names must be "
                                                "distinct.")));
}

TEST_F(SpreadsheetPackageTest, AFullDiskFailsTheSave)
{
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Matrix"), document, 1, 1, QStringLiteral("50mm"));
    document.Tables.push_back(grid);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            grid->WriteCell(x, y, QStringLiteral("%1 %2 %3").arg(x).arg(y).arg(x * y * 7919 % 104729));
    for (const qint64 limit : {qint64(10), qint64(200 * 1024)}) {
        FullDiskFile file(path("full.ods"), limit);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_THROW(vanrik::test::runSync(document.Save(&file, QStringLiteral("Arial"))), IOError) << limit;
    }
    EXPECT_TRUE(logger->contains(QStringLiteral("Could not write spreadsheet to stream! Message: Could not")));
}

TEST_F(SpreadsheetPackageTest, MetaHoldsCreatorAndUtcTimes)
{
    saveTo(document, path("e.ods"));
    const QString meta = QString::fromUtf8(entryOf(readZip(path("e.ods")), QStringLiteral("meta.xml")));
    EXPECT_TRUE(meta.contains(u"<office:meta><meta:generator>vanrik.OpenDocumentCreator</meta:generator>"
                              "<meta:initial-creator>vanrik</meta:initial-creator><dc:creator>vanrik</dc:creator>"
                              "<meta:creation-date>2026-03-04T05:06:07Z</meta:creation-date>"
                              "<dc:date>2026-03-04T05:06:07Z</dc:date><meta:editing-duration>PT0S"))
        << meta.toStdString();
}

TEST_F(SpreadsheetPackageTest, StylesFileHoldsDefaultStylesAndTheDocumentsStyles)
{
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("A"), document, 1, 1, QStringLiteral("50mm"));
    document.Tables.push_back(grid);
    saveTo(document, path("f.ods"), QStringLiteral("Arial Narrow"));
    const QString styles = QString::fromUtf8(entryOf(readZip(path("f.ods")), QStringLiteral("styles.xml")));
    EXPECT_TRUE(styles.contains(u"<style:style style:name=\"Default\" style:family=\"table-cell\" "
                                "style:data-style-name=\"N0\"><style:table-cell-properties "
                                "style:vertical-align=\"automatic\" fo:background-color=\"transparent\"/>"
                                "<style:text-properties fo:color=\"#000000\" fo:font-size=\"11pt\" "
                                "style:font-name=\"Arial Narrow\""))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains(u"<office:automatic-styles><style:style style:name=\"auto_col_0\" "
                                "style:family=\"table-column\"><style:table-column-properties "
                                "style:column-width=\"50mm\" fo:break-before=\"auto\"/></style:style>"
                                "</office:automatic-styles>"));
    EXPECT_TRUE(styles.contains(u"<style:master-page style:name=\"mp1\" style:page-layout-name=\"pm1\"><style:header/>"
                                "<style:header-left style:display=\"false\"/><style:footer/>"
                                "<style:footer-left style:display=\"false\"/></style:master-page>"));
}

TEST(OpenDocumentTableTest, EscapingAndNames)
{
    const struct
    {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"a:b/c.d e", u"a;b|c;d_e"}, {u"History", u"Tabelle 1"}, {u"History.", u"History;"},
                 {u"[x]*?\\'", u"(x)\"!||"},
                 // What XML cannot carry is gone from the name, and a line break is no part of it.
                 {u"Halle\u0001", u"Halle"}, {u"Nord\nS\u00FCd", u"Nord_S\u00FCd"}, {u"a\r\nb\rc", u"a__b_c"},
                 {u"\uFFFE", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(OpenDocumentTable::EscapeTableName(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
    EXPECT_THROW(OpenDocumentTable{QString()}, ArgumentNullError);
    OpenDocumentTable table(QStringLiteral(""));
    EXPECT_EQ(table.Name(), u"Tabelle 1");
    const QString forty(40, u'x');
    EXPECT_EQ(OpenDocumentTable(forty).Name(), QString(31, u'x'));
    try {
        table.SetName(forty);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), u"Table name too long (31 char. max)");
    }
    EXPECT_THROW(table.SetName(std::nullopt), ArgumentNullError);
}

TEST(OpenDocumentTableTest, ColumnLimit)
{
    OpenDocumentTable table(QStringLiteral("T"));
    Column wide;
    wide.NumberColumnsRepeated = QStringLiteral("16380");
    table.AddColumn(wide);
    Column unreadable;
    unreadable.NumberColumnsRepeated = QStringLiteral("x");
    table.AddColumns({Column(), unreadable});
    EXPECT_EQ(table.TotalNumberOfColumns(), 16380);
    Column six;
    six.NumberColumnsRepeated = QStringLiteral("6");
    try {
        table.AddColumn(six);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"Tables shall not have more than 16385 Columns");
    }
    EXPECT_EQ(table.Columns.size(), 4u);
}

TEST(OpenDocumentSpreadsheetTest, UniqueTableNames)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    EXPECT_EQ(document.GetUniqueTableName(QStringLiteral("Matrix")), u"Matrix");
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("Matrix")));
    EXPECT_EQ(document.GetUniqueTableName(QStringLiteral("Matrix")), u"Matrix_1");
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("Matrix_1")));
    EXPECT_EQ(document.GetUniqueTableName(QStringLiteral("Matrix")), u"Matrix_2");
    const QString long31 = QString(31, u'a');
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(long31));
    EXPECT_EQ(document.GetUniqueTableName(long31), QString(29, u'a') + QStringLiteral("_1"));
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("Zone A")));
    EXPECT_EQ(document.GetUniqueTableName(QStringLiteral("Zone A")), u"Zone A_1");
    // Names are unique as they are written: a name that differs only in what the file cannot hold is taken.
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("Halle")));
    const QString halle = document.GetUniqueTableName(QStringLiteral("Halle\u0002"));
    EXPECT_EQ(OpenDocumentTable::WrittenName(halle), u"Halle_1");
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(halle));
    EXPECT_EQ(document.Tables.back()->Name(), u"Halle_1");
    // A name of nothing the file can hold is written as the default name.
    EXPECT_EQ(OpenDocumentTable(QStringLiteral("\u0001")).Name(), u"Tabelle 1");
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("")));
    EXPECT_EQ(OpenDocumentTable::WrittenName(document.GetUniqueTableName(QStringLiteral("\u0001"))), u"_1");
}

TEST(OpenDocumentSpreadsheetTest, StylesByNameAndColumnStyleReuse)
{
    OpenDocumentSpreadsheet document(QStringLiteral("vanrik"));
    auto style = std::make_shared<OpenDocumentStyle>(QStringLiteral("ce1"), StyleFamily::TableCell);
    document.AddStyle(QStringLiteral("ce1"), style);
    EXPECT_THROW(document.AddStyle(QStringLiteral("ce1"), style), ArgumentError);
    EXPECT_EQ(document.GetStyleByName(QStringLiteral("ce1")), style);
    EXPECT_THROW(document.GetStyleByName(QStringLiteral("ce2")), KeyNotFoundError);
    document.AddStyle(QStringLiteral("empty"), nullptr);
    try {
        document.GetStyleByName(QStringLiteral("empty"));
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), u"Style not found");
    }
    TableColumnProperties fifty;
    fifty.ColumnWidth = Measurement(Decimal(50), Unit::MM);
    fifty.BreakBefore = BreakValue::Auto;
    const auto first = document.GetOrAddTableColumnStyle(fifty);
    EXPECT_EQ(first->Name, u"auto_col_2");
    EXPECT_EQ(document.GetOrAddTableColumnStyle(fifty), first);
    document.AddStyle(QStringLiteral("auto_col_4"), nullptr);
    TableColumnProperties fiveCm = fifty;
    fiveCm.ColumnWidth = Measurement(Decimal(5), Unit::CM);
    EXPECT_EQ(document.GetOrAddTableColumnStyle(fiveCm)->Name, u"auto_col_5");
    EXPECT_EQ(document.GetOrAddTableColumnStyle(fifty), first);
}

namespace {

// Three sheets of text, a span and a style of their own: the style of a later sheet is made after the earlier
// sheets were built.
void addSheet(OpenDocumentSpreadsheet& document, int n)
{
    auto style = std::make_shared<OpenDocumentStyle>(QStringLiteral("sheet_%1").arg(n), StyleFamily::TableCell);
    style->TextProperties.emplace().FontSize = Measurement(Decimal(10 + n), Unit::PT);
    document.AddStyle(*style->Name, style);
    auto grid = std::make_shared<AutoGrid>(QStringLiteral("Blatt %1").arg(n), document, 3, 4, QStringLiteral("50mm"));
    grid->WriteCell(0, 0, QStringLiteral("Kopf <%1> & \"ü\"").arg(n), style);
    grid->SetCellSpan(1, 1, 2, 2);
    grid->WriteCell(2, 3, double(n) / 4);
    document.Tables.push_back(grid);
}

} // namespace

// Sheets written aside as they are built give the package the document built whole gives, byte for byte: the
// styles of every sheet before the body, the sheets in their order, those kept in memory after the others.
TEST_F(SpreadsheetPackageTest, SheetsWrittenAsideGiveTheBytesOfTheWholeDocument)
{
    const auto saved = [&](bool aside) {
        OpenDocumentSpreadsheet d(QStringLiteral("vanrik"), std::make_shared<ManualClock>(clock->utcNow()));
        for (int n = 1; n <= 4; ++n) {
            addSheet(d, n);
            if (aside && n != 2 && n != 4)
                d.SpoolTables();
        }
        EXPECT_EQ(d.Tables.size(), aside ? 1u : 4u);
        const QString file = path(aside ? QStringLiteral("aside.ods") : QStringLiteral("whole.ods"));
        saveTo(d, file);
        return readZip(file);
    };
    const auto whole = saved(false);
    const auto aside = saved(true);
    ASSERT_EQ(whole.size(), aside.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(aside[i].name, whole[i].name);
        EXPECT_EQ(aside[i].bytes, whole[i].bytes) << whole[i].name.toStdString();
    }
    const QString content = QString::fromUtf8(entryOf(aside, QStringLiteral("content.xml")));
    EXPECT_LT(content.indexOf(u"style:name=\"sheet_4\""), content.indexOf(u"<office:body"));
    EXPECT_LT(content.indexOf(u"table:name=\"Blatt_3\""), content.indexOf(u"table:name=\"Blatt_4\""));
}

// A name written aside stays taken: a later sheet of that name fails, aside or when the package is written.
TEST_F(SpreadsheetPackageTest, NamesWrittenAsideStayTaken)
{
    addSheet(document, 1);
    document.SpoolTables();
    EXPECT_EQ(document.SpooledTableCount(), 1);
    EXPECT_TRUE(document.TableNames().contains(QStringLiteral("Blatt_1")));
    EXPECT_EQ(document.GetUniqueTableName(QStringLiteral("Blatt 1")), u"Blatt 1_1");
    document.Tables.push_back(std::make_shared<OpenDocumentTable>(QStringLiteral("Blatt 1")));
    EXPECT_THROW(document.SpoolTables(), InvalidOperationError);
    EXPECT_EQ(document.Tables.size(), 1u);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(document.WritePackage(&buffer, QStringLiteral("Arial")), InvalidOperationError);
    EXPECT_EQ(buffer.size(), 0);
}
