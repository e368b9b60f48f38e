// The CSV and JSON export pages end to end: a real project file, the pages in their window, a scripted picker.
#include "app/controls/InfoBar.h"
#include "app/export/ExportPagesFixture.h"
#include "data/export/CsvTestSupport.h"
#include "data/export/JsonExporter.h"
#include "data/viewmodel/export/ExportCSVVM.h"

#include <QPushButton>

using namespace vanrik;
using namespace vanrik::test;

TEST(ExportCsvPageTest, ConnectionTableChosenSavedAndRememberedForTheNextPage)
{
    ExportHost h;
    h.fill();
    ExportCSV* page = h.open<ExportCSV>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->SensorListChoice()->isChecked());

    choose(page->ConnectionsChoice());
    EXPECT_EQ(page->ViewModel()->SelectedExportType(), ExportCSVTypes::CONNECTIONS);
    const QString target = h.file(QStringLiteral("Verbindungen.csv"));
    h.pickers->answers.push_back(target);
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return page->Bar()->IsOpen(); }));

    ASSERT_EQ(h.pickers->requests.size(), 1u);
    const FilePickerRequest& request = h.pickers->requests.front();
    EXPECT_EQ(request.suggestedFileName, QStringLiteral("Verbindungstabelle 2024-03-05 14-07-09"));
    EXPECT_EQ(request.saveChoices, (std::vector<FileTypeChoice>{{QStringLiteral("CSV"), QStringLiteral(".csv")}}));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
    EXPECT_FALSE(page->ViewModel()->IsLoading());
    EXPECT_TRUE(page->ExportButton()->isEnabled());
    EXPECT_EQ(h.tracked(QStringLiteral("ExportCSV")), 1);

    const QByteArray bytes = readAll(target);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFS\\A;A1;A2\r\n"));
    EXPECT_EQ(readCsvWithPython(bytes), (CsvRows{{QStringLiteral("S\\A"), QStringLiteral("A1"), QStringLiteral("A2")},
                                                 {QStringLiteral("1"), QString(), QStringLiteral("X")},
                                                 {QStringLiteral("2"), QString(), QString()}}));
    saveEvidence(h.window.get(), QStringLiteral("export-csv-page.png"));

    // Choosing another list closes the message about the saved one.
    choose(page->ActuatorListChoice());
    EXPECT_FALSE(page->Bar()->IsOpen());
    choose(page->ConnectionsChoice());
    QTest::mouseClick(page->CloseButton(), Qt::LeftButton);
    h.settle();
    h.window.reset();
    h.settle();
    EXPECT_EQ(h.states->values->count(QStringLiteral("ExportCSVPage_SelectedExportType")), 1u);

    ExportCSV* next = h.open<ExportCSV>();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->ConnectionsChoice()->isChecked());
    EXPECT_FALSE(next->SensorListChoice()->isChecked());
    // Read once: the stored choice is gone until the page leaves again.
    EXPECT_EQ(h.states->values->count(QStringLiteral("ExportCSVPage_SelectedExportType")), 0u);
}

TEST(ExportCsvPageTest, SensorListIsUtf8WithByteOrderMarkAndFailuresEndInTheErrorBar)
{
    ExportHost h;
    h.fill();
    h.states->setText(QStringLiteral("ExportCSVPage_SelectedExportType"), QStringLiteral("connections"));
    ExportCSV* page = h.open<ExportCSV>();
    ASSERT_TRUE(page);
    // A stored name that is no list (names compare case-sensitively) leaves the sensor list chosen.
    EXPECT_TRUE(page->SensorListChoice()->isChecked());

    const QString target = h.file(QStringLiteral("Sensoren.csv"));
    h.pickers->answers.push_back(target);
    runSync(page->Save());
    const CsvRows rows = readCsvWithPython(readAll(target));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 19u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Name"));
    EXPECT_TRUE(readAll(target).startsWith("\xEF\xBB\xBFName;Typ;Produkt;"));

    // A folder that does not exist: the file cannot be made, so nothing is recorded; the error bar shows and the
    // busy state is cleared.
    h.pickers->answers.push_back(h.file(QStringLiteral("missing/Sensoren.csv")));
    runSync(page->Save());
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Es ist ein Fehler aufgetreten."));
    EXPECT_FALSE(page->ViewModel()->IsLoading());
    EXPECT_EQ(h.tracked(QStringLiteral("ExportCSV")), 1);

    // A cancelled dialog writes and shows nothing.
    page->Bar()->SetIsOpen(false);
    runSync(page->Save());
    EXPECT_FALSE(page->Bar()->IsOpen());
    EXPECT_EQ(h.tracked(QStringLiteral("ExportCSV")), 1);
}

TEST(ExportCsvPageTest, AViewerModeProjectCannotCreateThePage)
{
    ExportHost h(true);
    try {
        ExportCSV page;
        ADD_FAILURE() << "the page was made";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ExportCSV is not available in ViewerMode"));
    }
}

TEST(JsonExportPageTest, SavingOverALongerFileLeavesExactlyTheDocument)
{
    ExportHost h;
    h.fill();
    const QString target = h.file(QStringLiteral("Projekt.json"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200000, 'x'));
    }
    JsonExport* page = h.open<JsonExport>();
    ASSERT_TRUE(page);
    h.pickers->answers.push_back(target);
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return page->Bar()->IsOpen(); }));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
    ASSERT_EQ(h.pickers->requests.size(), 1u);
    EXPECT_EQ(h.pickers->requests.front().suggestedFileName, QStringLiteral("Projektexport.json"));
    EXPECT_EQ(h.pickers->requests.front().saveChoices,
              (std::vector<FileTypeChoice>{{QStringLiteral("JSON"), QStringLiteral(".json")}}));
    EXPECT_EQ(h.tracked(QStringLiteral("ExportJSON")), 1);

    const QByteArray expected = get<JsonExporter>(*h.scope)->CreateElementsJson(false).toUtf8();
    EXPECT_EQ(readAll(target), expected);
    EXPECT_TRUE(expected.startsWith("{\"Zones\":"));
    EXPECT_TRUE(expected.endsWith("\"Version\":\"1.0\"}"));
}
