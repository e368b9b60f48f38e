#pragma once

// Golden dumps of exported sheets, and the real spreadsheet program (headless) opening the written files.
#include "common/PythonCsv.h"
#include "common/SourcePaths.h"
#include "MatrixFixtures.h"
#include "opendocument/XmlCharacters.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

namespace vanrik::test {

using opendocument::OpenDocumentSpreadsheet;
using opendocument::Row;

using Sheet = std::vector<std::vector<QString>>;

inline QString goldenPath(const QString& name)
{
    return vanrik::test::sourceRoot() + QStringLiteral("/tests/data/export/golden/") + name + QStringLiteral(".txt");
}

// Compares with the stored dump; VANRIK_UPDATE_GOLDEN=1 writes it instead.
inline void expectGolden(const QString& name, const QString& dump)
{
    QFile file(goldenPath(name));
    if (qEnvironmentVariableIsSet("VANRIK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dump.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << file.fileName().toStdString();
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList actual = dump.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i)
        EXPECT_EQ(actual.value(i), expected.value(i)) << name.toStdString() << " line " << i + 1;
}

inline QString dumpAll(const OpenDocumentSpreadsheet& document)
{
    QString out;
    for (std::size_t i = 0; i < document.Tables.size(); ++i)
        out += dumpGrid(*MatrixProject::sheet(document, i));
    return out;
}

// A folder on disk in the build tree: the spreadsheet program reads the files from another process.
inline QString onDisk(const char* name)
{
    return QDir::current().filePath(QString::fromLatin1(name) + QStringLiteral("-XXXXXX"));
}

class SpreadsheetProgramTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_profile = new QTemporaryDir(onDisk("soffice-profile")); }
    static void TearDownTestSuite()
    {
        delete s_profile;
        s_profile = nullptr;
    }

    QTemporaryDir dir{onDisk("matrix-export")};

    static void run(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        ASSERT_TRUE(p.waitForFinished(180000)) << program.toStdString() << " did not finish";
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }

    // inFilter, when given, is how the program reads the files (a CSV file's delimiter and options).
    static void convert(const QStringList& files, const QString& filter, const QString& outDir,
                        const QString& inFilter = QString())
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        ASSERT_FALSE(soffice.isEmpty()) << "soffice missing: scripts/install-deps installs libreoffice-calc-nogui";
        QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("-env:UserInstallation=")
                                  + QUrl::fromLocalFile(s_profile->path()).toString()};
        if (!inFilter.isEmpty())
            arguments.append(QStringLiteral("--infilter=") + inFilter);
        run(soffice, arguments + QStringList{QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir}
                         + files);
    }

    // One cell of the first sheet of a flat OpenDocument file as the program saved it.
    struct SavedCell
    {
        QString valueType; // "string", "float", ... or empty
        QString formula;   // empty unless the program made a formula of the cell
        QString text;
    };

    // The cells of the first sheet, row by row, repeated cells spelled out.
    static std::vector<std::vector<SavedCell>> readFlatSheet(const QString& path)
    {
        std::vector<std::vector<SavedCell>> rows;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&file);
        int tables = 0;
        while (!xml.atEnd() && !xml.hasError()) {
            if (!xml.readNextStartElement())
                continue;
            const auto attributes = xml.attributes();
            const auto repeated = [&](const char* name) {
                const int n = attributes.value(QLatin1String(name)).toInt();
                return std::clamp(n, 1, 1000);
            };
            if (xml.qualifiedName() == QLatin1String("table:table") && ++tables > 1)
                break;
            if (xml.qualifiedName() == QLatin1String("table:table-row")) {
                rows.emplace_back();
            } else if (xml.qualifiedName() == QLatin1String("table:table-cell") && !rows.empty()) {
                SavedCell cell{attributes.value(QLatin1String("office:value-type")).toString(),
                               attributes.value(QLatin1String("table:formula")).toString(), QString()};
                const int times = repeated("table:number-columns-repeated");
                QStringList lines;
                while (xml.readNextStartElement()) {
                    if (xml.qualifiedName() == QLatin1String("text:p"))
                        lines.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                    else
                        xml.skipCurrentElement();
                }
                cell.text = lines.join(u'\n');
                for (int i = 0; i < times; ++i)
                    rows.back().push_back(cell);
            }
        }
        return rows;
    }

    static Sheet readCsv(const QString& path) { return vanrik::test::readCsvFileWithPython(path); }

    // Saves through the exporter's own save.
    QString save(MatrixExporter& exporter, OpenDocumentSpreadsheet& document, const QString& name)
    {
        const QString path = dir.filePath(name + QStringLiteral(".ods"));
        QSaveFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        runSync(exporter.SaveDocument(document, &file));
        EXPECT_TRUE(file.commit());
        return path;
    }

    // Every text cell of the grid comes back in the program's CSV of the sheet (rows with repeated cells, whose
    // later cells shift, and frames are left out).
    template <typename Saved>
    void expectTextsBack(const QStringList& odsPaths, const std::vector<Saved>& saved)
    {
        const QString csvDir = dir.filePath(QStringLiteral("csv"));
        QDir().mkpath(csvDir);
        convert(odsPaths, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
                csvDir);
        for (const auto& s : saved)
            expectSheetsBack(csvDir, s.path, *s.document);
    }

    void expectSheetsBack(const QString& csvDir, const QString& odsPath, const OpenDocumentSpreadsheet& document)
    {
        const QString base = QFileInfo(odsPath).completeBaseName();
        for (std::size_t i = 0; i < document.Tables.size(); ++i) {
            const auto grid = MatrixProject::sheet(document, i);
            const QString name = grid->Name().value_or(QString());
            QString path = csvDir + u'/' + base + u'-' + name + QStringLiteral(".csv");
            if (document.Tables.size() == 1 && !QFile::exists(path))
                path = csvDir + u'/' + base + QStringLiteral(".csv");
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString() << "; "
                                             << QDir(csvDir).entryList(QDir::Files).join(u", ").toStdString();
            const Sheet csv = readCsv(path);
            int checked = 0;
            for (int y = 0; y < grid->RowCount(); ++y) {
                const Row& row = grid->Rows[std::size_t(y)];
                if (std::any_of(row.begin(), row.end(), [](const auto& c) { return c.ColumnsRepeated != 1; }))
                    continue;
                for (int x = 0; x < int(row.Count()); ++x) {
                    const auto& c = row[x];
                    if (c.Covered || !c.Text || c.Text->isEmpty())
                        continue;
                    const QString back = std::size_t(y) < csv.size() && std::size_t(x) < csv[std::size_t(y)].size()
                        ? csv[std::size_t(y)][std::size_t(x)]
                        : QString();
                    // The lines as written: empty lines are dropped or trimmed as the cell asks, and what XML
                    // cannot hold is gone.
                    EXPECT_EQ(back, opendocument::XmlCharacters::Clean(c.SplitContentLines().join(u'\n')))
                        << name.toStdString() << " (" << x << ", " << y << ")";
                    ++checked;
                }
            }
            EXPECT_GT(checked, 0) << name.toStdString();
        }
    }

    // Page 1 of the program's PDF of each file as a picture under evidence/.
    void evidence(const QStringList& odsPaths, const QStringList& names)
    {
        const QString pdfDir = dir.filePath(QStringLiteral("pdf"));
        QDir().mkpath(pdfDir);
        // Each sheet on one page of its own size, so the picture shows the whole matrix.
        convert(odsPaths,
                QStringLiteral("pdf:calc_pdf_Export:{\"SinglePageSheets\":{\"type\":\"boolean\",\"value\":\"true\"}}"),
                pdfDir);
        QDir().mkpath(QStringLiteral("evidence"));
        for (qsizetype i = 0; i < odsPaths.size(); ++i) {
            const QString pdf = pdfDir + u'/' + QFileInfo(odsPaths[i]).completeBaseName() + QStringLiteral(".pdf");
            ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
            run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                             QStringLiteral("evidence/") + names[i]});
            EXPECT_TRUE(QFile::exists(QStringLiteral("evidence/") + names[i] + QStringLiteral(".png")));
        }
    }

    static inline QTemporaryDir* s_profile = nullptr;
};

} // namespace vanrik::test
