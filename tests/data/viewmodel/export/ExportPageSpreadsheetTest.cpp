#include "ExportPageFixture.h"

#include "data/export/SpreadsheetProgramSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

class ExportPageSpreadsheetTest : public SpreadsheetProgramTest
{
};

} // namespace

// The page writes the file the spreadsheet program opens; with a category left out the title says the matrix is
// partial.
TEST_F(ExportPageSpreadsheetTest, APartialMatrixCarriesItsTitleIntoTheFile)
{
    LanguageScope german(QLocale::German);
    ExportPageFixture f;
    fillProjectA(f.p);
    ProjectModel::settle();
    auto vm = f.make();
    vm->setSelectingActuatorCategoriesNeeded(true);
    ExportPageFixture::item(*vm, QStringLiteral("Türen"))->setSelected(false);

    const QString path = dir.filePath(QStringLiteral("Teilmatrix.ods"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        runSync(vm->DoExport(&file));
    }
    const QString csvDir = dir.filePath(QStringLiteral("csv"));
    QDir().mkpath(csvDir);
    convert({path}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,1"),
            csvDir);
    const QStringList files = QDir(csvDir).entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const Sheet sheet = readCsv(csvDir + u'/' + files.front());
    ASSERT_FALSE(sheet.empty());
    QStringList texts;
    for (const auto& row : sheet)
        for (const QString& cell : row)
            if (!cell.isEmpty())
                texts << cell;
    EXPECT_TRUE(texts.contains(QStringLiteral("Teil-Brandfallsteuermatrix nach VDI 6010 Blatt 1")))
        << texts.mid(0, 8).join(u" | ").toStdString();
}
