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
