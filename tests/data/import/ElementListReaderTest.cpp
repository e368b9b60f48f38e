// Reading element lists: encodings, delimiters, header numbering, ragged and blank rows.
#include "data/import/CsvRecordReader.h"
#include "data/import/ImportTextDecoder.h"
#include "data/import/Importer.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vanrik;

namespace {

struct Read
{
    QStringList headers;
    std::vector<QStringList> rows;
    bool failed = false;
};

Read readBytes(const QByteArray& bytes, bool keepHeaders = false)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Importer importer(nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<ImportCandidate> rows;
    Read result;
    try {
        result.headers = importer.ImportFromStream(buffer, rows, keepHeaders);
    } catch (const std::exception&) {
        result.failed = true;
    }
    for (const auto& row : rows)
        result.rows.push_back(row.ImportedColumns());
    EXPECT_FALSE(buffer.isOpen());
    return result;
}

Read readText(const QString& text, bool keepHeaders = false) { return readBytes(text.toUtf8(), keepHeaders); }

QByteArray encode(const QString& text, QStringConverter::Encoding encoding, bool bom)
{
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// Windows-1252 bytes of a text that only uses Latin-1 letters and the few extra signs below.
QByteArray windows1252(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x20AC: bytes.append(char(0x80)); break;
        case 0x201E: bytes.append(char(0x84)); break;
        case 0x201C: bytes.append(char(0x93)); break;
        case 0x2013: bytes.append(char(0x96)); break;
        default: bytes.append(char(c.unicode()));
        }
    }
    return bytes;
}

} // namespace

TEST(ElementListReaderTest, HeadersAreTrimmedAndNumbered)
{
    const struct
    {
        QString file;
        QStringList headers;
    } cases[] = {
        {QStringLiteral("Typ;Name;Typ\nx;y;z\n"), {u"Typ 1"_qs, u"Name 1"_qs, u"Typ 2"_qs}},
        {QStringLiteral("A;;B\nx;y;z\n"), {u"A 1"_qs, u"Spalte 2"_qs, u"B 1"_qs}},
        {QStringLiteral("Zone;Zone 3\nx;y\n"), {u"Zone 4"_qs, u"Zone 3 1"_qs}},
        {QStringLiteral("\" Num\r\nmer \";B\nx;y\n"), {u"Num mer 1"_qs, u"B 1"_qs}},
    };
    for (const auto& c : cases) {
        const Read read = readText(c.file);
        EXPECT_EQ(read.headers, c.headers) << c.file.toStdString();
    }
    // Kept as read for a matrix: not trimmed, not numbered, and a repeated header adds nothing to the rows.
    const Read kept = readText(QStringLiteral(" S\\A ;A1;A1;\nS1;X;y;\n"), true);
    EXPECT_EQ(kept.headers, (QStringList{u" S\\A "_qs, u"A1"_qs, u"A1"_qs, QString()}));
    ASSERT_EQ(kept.rows.size(), 1u);
    EXPECT_EQ(kept.rows[0], (QStringList{u"S1"_qs, u"X"_qs, QString()}));
}

TEST(ElementListReaderTest, DelimiterIsGuessedFromCounts)
{
    EXPECT_EQ(Importer::GuessCSVDelimiter(QString(30, u',') + QStringLiteral(";;")), QChar(u','));
    EXPECT_EQ(Importer::GuessCSVDelimiter(QString(10, u',') + QStringLiteral(";;")), std::nullopt);
    EXPECT_EQ(Importer::GuessCSVDelimiter(QString(10, u';') + QStringLiteral(",,")), std::nullopt);
    EXPECT_EQ(Importer::GuessCSVDelimiter(QString(30, u';') + QStringLiteral(",,")), QChar(u';'));
    EXPECT_EQ(Importer::GuessCSVDelimiter(QStringLiteral("a\tb\tc")), QChar(u'\t'));

    // 10 commas and 2 semicolons: no guess, so the file is read with ";".
    const Read read = readText(QStringLiteral("a,b;c,d,e\n1,2;3,4,5,6,7,8,9;x\n"));
    EXPECT_EQ(read.headers, (QStringList{u"a,b 1"_qs, u"c,d,e 1"_qs}));
    const Read tabs = readText(QStringLiteral("Name\tTyp\n1\tRM\n"));
    EXPECT_EQ(tabs.headers, (QStringList{u"Name 1"_qs, u"Typ 1"_qs}));
    EXPECT_EQ(tabs.rows[0], (QStringList{u"1"_qs, u"RM"_qs}));
}

TEST(ElementListReaderTest, RaggedRowsAreEvenedAndBlankRowsDropped)
{
    const Read read = readText(QStringLiteral("h1;h2;h3\na;b\na;b;c;d\n;;\n \t ;  ;\n\n  X  ;\"#x\";\"q\"\"uote\"\n"));
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.rows[0], (QStringList{u"a"_qs, u"b"_qs, QString()}));
    EXPECT_EQ(read.rows[1], (QStringList{u"a"_qs, u"b"_qs, u"c"_qs}));
    EXPECT_EQ(read.rows[2], (QStringList{u"X"_qs, u"#x"_qs, u"q\"uote"_qs}));
}

TEST(ElementListReaderTest, EveryEncodingGivesTheSameText)
{
    const QString text = QStringLiteral(u"Name;Typ;Lage\nMüller;RM;€ „Büro“ – Süd\n");
    const struct
    {
        const char* name;
        QByteArray bytes;
        QByteArray encoding;
    } files[] = {
        {"utf-8", encode(text, QStringConverter::Utf8, false), "UTF-8"},
        {"utf-8 bom", encode(text, QStringConverter::Utf8, true), "UTF-8"},
        {"utf-16le", encode(text, QStringConverter::Utf16LE, false), "UTF-16LE"},
        {"utf-16le bom", encode(text, QStringConverter::Utf16LE, true), "UTF-16LE"},
        {"utf-16be bom", encode(text, QStringConverter::Utf16BE, true), "UTF-16BE"},
        {"windows-1252", windows1252(text), "windows-1252"},
    };
    for (const auto& file : files) {
        EXPECT_EQ(ImportTextDecoder::GuessEncoding(file.bytes), file.encoding) << file.name;
        const Read read = readBytes(file.bytes);
        EXPECT_EQ(read.headers, (QStringList{u"Name 1"_qs, u"Typ 1"_qs, u"Lage 1"_qs})) << file.name;
        ASSERT_EQ(read.rows.size(), 1u) << file.name;
        EXPECT_EQ(read.rows[0], (QStringList{u"Müller"_qs, u"RM"_qs, QStringLiteral(u"€ „Büro“ – Süd")})) << file.name;
    }
    // A short Windows-1252 word is not taken for anything else.
    EXPECT_EQ(ImportTextDecoder::Decode(windows1252(QStringLiteral(u"Tür"))), QStringLiteral(u"Tür"));
}

TEST(ElementListReaderTest, AnEmptyFileFails)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n\n\r\n"), QByteArray("\xEF\xBB\xBF")}) {
        const Read read = readBytes(bytes);
        EXPECT_TRUE(read.failed);
        EXPECT_TRUE(read.rows.empty());
    }
}

// Bytes that decode to no text are refused as no list, whichever encoding they are taken for; lists of any
// script are read.
TEST(ElementListReaderTest, BytesThatAreNoTextAreNoList)
{
    QRandomGenerator random(83);
    QByteArray noise(200 * 1024, Qt::Uninitialized);
    for (char& b : noise)
        b = char(random.bounded(256));
    QByteArray zipLike = QByteArrayLiteral("PK\x03\x04") + noise.left(4096);
    for (const QByteArray& bytes : {noise, zipLike}) {
        const Importer::ReadResult read = Importer::ReadFile(bytes, false);
        ASSERT_TRUE(read.Failure);
        EXPECT_THROW(std::rethrow_exception(read.Failure), NotAListError);
        EXPECT_TRUE(read.Rows.empty());
    }
    const QString greek = QStringLiteral(u"Όνομα;Τύπος\nΑ-1;RM\n");
    for (const QByteArray& bytes : {encode(greek, QStringConverter::Utf16LE, false), encode(greek, QStringConverter::Utf8, false)}) {
        const Read read = readBytes(bytes);
        EXPECT_FALSE(read.failed);
        EXPECT_EQ(read.rows.size(), 1u);
    }
}

TEST(ElementListReaderTest, MalformedQuotesNeverFail)
{
    QStringList cells;
    CsvRecordReader reader(QStringLiteral("ab\"cd;\"ef\"gh;\"open;x\nstill"), u';');
    ASSERT_TRUE(reader.Read(cells));
    EXPECT_EQ(cells, (QStringList{u"ab\"cd"_qs, u"efgh"_qs, u"open;x\nstill"_qs}));
    EXPECT_FALSE(reader.Read(cells));
}

// The reader agrees with Python's csv module on every fixture (records as read, before the headers are numbered).
TEST(ElementListReaderTest, PythonCsvReadsTheFixturesAlike)
{
    const QString python = QStringLiteral("python3");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = QStringLiteral(u"Name;Typ;\"Lage\r\nim Raum\";Anlage\r\n\"1\";RM;\"a;b\";\"Lüftung \"\"Nord\"\"\"\r\n"
                                        u"ab\"c;  x  ;;\r\n\r\n2;RM\n€ – „x“;;;\n");
    const struct
    {
        QString name;
        QByteArray bytes;
        QChar delimiter;
        const char* pythonEncoding;
    } fixtures[] = {
        {u"utf8.csv"_qs, encode(text, QStringConverter::Utf8, false), u';', "utf-8"},
        {u"utf8bom.csv"_qs, encode(text, QStringConverter::Utf8, true), u';', "utf-8-sig"},
        {u"cp1252.csv"_qs, windows1252(text), u';', "cp1252"},
        {u"tabs.csv"_qs, encode(QString(text).replace(u';', u'\t'), QStringConverter::Utf8, false), u'\t', "utf-8"},
        {u"commas.csv"_qs, encode(QString(text).replace(u';', u','), QStringConverter::Utf8, false), u',', "utf-8"},
    };
    for (const auto& fixture : fixtures) {
        const QString path = dir.filePath(fixture.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture.bytes);
        file.close();

        QProcess process;
        process.start(python, {QStringLiteral("-c"),
                               QStringLiteral("import csv,json,sys\n"
                                              "f=open(sys.argv[1],newline='',encoding=sys.argv[2])\n"
                                              "print(json.dumps([r for r in csv.reader(f,delimiter=sys.argv[3]) if r]))"),
                               path, QString::fromLatin1(fixture.pythonEncoding), QString(fixture.delimiter)});
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QJsonArray expected = QJsonDocument::fromJson(process.readAllStandardOutput()).array();

        const QString decoded = ImportTextDecoder::Decode(fixture.bytes);
        EXPECT_EQ(Importer::GuessCSVDelimiter(decoded).value_or(u';'), fixture.delimiter) << fixture.name.toStdString();
        CsvRecordReader reader(decoded, fixture.delimiter);
        QStringList cells;
        QJsonArray ours;
        while (reader.Read(cells))
            ours.append(QJsonArray::fromStringList(cells));
        EXPECT_EQ(ours, expected) << fixture.name.toStdString() << " read as "
                                  << ImportTextDecoder::GuessEncoding(fixture.bytes).toStdString() << "\n"
                                  << QJsonDocument(ours).toJson().toStdString();
    }
}
