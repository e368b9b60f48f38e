// The plan PDF export page end to end: a real project file with a floor plan, the page in its window, a scripted
// picker, the written PDFs read back with the real PDF clients.
#include "app/controls/InfoBar.h"
#include "app/controls/TextFit.h"
#include "app/export/ExportPagesFixture.h"
#include "data/export/PdfClients.h"
#include "data/model/Zone.h"
#include "data/model/ZoneArea.h"
#include "data/strings/Resources.h"
#include "data/viewmodel/export/ExportPDFVM.h"
#include "common/LanguageScope.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// A ground floor of 420 x 297 mm at 96 DPI, with a margin round it: outer walls, a corridor and five rooms with
// their names.
QByteArray floorPlanPng()
{
    QImage image(1587, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 10));
    p.drawRect(120, 120, 1347, 883);
    p.setPen(QPen(Qt::black, 5));
    p.drawLine(120, 520, 1467, 520);
    p.drawLine(120, 640, 1467, 640);
    for (int x : {560, 1040})
        p.drawLine(x, 120, x, 520);
    p.drawLine(800, 640, 800, 1003);
    // Door gaps.
    p.setPen(QPen(Qt::white, 7));
    for (int x : {300, 780, 1220})
        p.drawLine(x, 520, x + 80, 520);
    for (int x : {420, 1100})
        p.drawLine(x, 640, x + 80, 640);
    p.setPen(Qt::darkGray);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(28);
    p.setFont(font);
    const std::pair<QRect, const char*> rooms[] = {
        {QRect(120, 120, 440, 400), "Büro 0.01"},     {QRect(560, 120, 480, 400), "Büro 0.02"},
        {QRect(1040, 120, 427, 400), "Technik 0.03"}, {QRect(120, 640, 680, 363), "Lager 0.04"},
        {QRect(800, 640, 667, 363), "Halle 0.05"},    {QRect(120, 520, 1347, 120), "Flur"}};
    for (const auto& [rect, name] : rooms)
        p.drawText(rect.adjusted(0, 0, 0, -rect.height() / 2), Qt::AlignCenter, QString::fromUtf8(name));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Without its resolution chunk the plan measures its pixel size at 96 DPI.
    const qsizetype type = bytes.indexOf("pHYs");
    if (type >= 4)
        bytes.remove(type - 4, 4 + 4 + 9 + 4);
    return bytes;
}

struct PlanProject
{
    ExportHost h;
    std::shared_ptr<Floor> ground;
    std::shared_ptr<Floor> upper;

    // "EG" with its plan on A3 landscape, two zones and four elements; "OG" with a raster but no paper size.
    PlanProject()
    {
        auto floors = get<IFloorRepository>(*h.scope);
        auto zones = get<IZoneRepository>(*h.scope);
        auto elements = get<IElementRepository>(*h.scope);
        auto types = get<IElementTypeRepository>(*h.scope);
        ground = floors->AllFloors().first();
        ground->SetShortName(QStringLiteral("EG"));
        runSync(ground->SetBackgroundImage(floorPlanPng()));
        ground->SetPaperSizeMM(QVector2D(420, 297));
        const auto zone = [&](const QString& name, const QString& description, QRectF room, VanrikColor colour) {
            auto z = std::make_shared<Zone>(name);
            z->SetDescription(description);
            z->SetZoneColor(colour);
            auto area = z->AddNewZoneArea(ground, QVector2D(room.topLeft()));
            area->SetPoints({QVector2D(0, 0), QVector2D(room.width(), 0), QVector2D(room.width(), room.height()),
                             QVector2D(0, room.height())});
            runSync(zones->AddZone(z));
        };
        zone(QStringLiteral("01"), QStringLiteral("Büros"), QRectF(125, 125, 910, 390), VanrikColor(220, 40, 40, 90));
        zone(QStringLiteral("02"), QStringLiteral("Technik"), QRectF(1045, 125, 417, 390), VanrikColor(30, 90, 220, 90));
        const auto place = [&](std::shared_ptr<PlanElement> e, const QString& number, QVector2D at) {
            e->setNumber(number);
            e->SetPosition(ground, at, zones.get());
            runSync(elements->AddElement(e, true, true));
        };
        place(std::make_shared<Sensor>(types->Sensortypes().at(0)), QStringLiteral("17"), QVector2D(340, 330));
        place(std::make_shared<Sensor>(types->Sensortypes().at(0)), QStringLiteral("18"), QVector2D(800, 330));
        place(std::make_shared<Sensor>(types->Sensortypes().at(1)), QStringLiteral("19"), QVector2D(1200, 330));
        place(std::make_shared<Actor>(types->Actortypes().at(0)), QStringLiteral("A1"), QVector2D(1330, 430));
        upper = runSync(floors->CreateFloorBelow(QStringLiteral("OG")));
        runSync(upper->SetBackgroundImage(floorPlanPng()));
        ExportHost::settle();
    }
};

// A click on the box, where a planner clicks.
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

TEST(ExportPDFPageTest, ChosenFloorPrintedAndAModeWithoutPlansKeepsTheFile)
{
    PlanProject p;
    ExportHost& h = p.h;
    ExportPDFPage* page = h.open<ExportPDFPage>();
    ASSERT_TRUE(page);
    ExportPDFVM* vm = page->ViewModel();
    EXPECT_TRUE(page->FloorsChoice()->isChecked());
    EXPECT_EQ(vm->SelectedPageMode(), 1);
    EXPECT_FALSE(page->SchemaChoice()->isEnabled());
    EXPECT_FALSE(page->Progress()->isVisible());
    ASSERT_TRUE(page->WarningPanel()->isVisible());
    EXPECT_EQ(page->WarningText()->text(), QStringLiteral("OG"));
    ASSERT_EQ(page->FloorChoice()->count(), 2);
    EXPECT_EQ(page->FloorChoice()->currentText(), QStringLiteral("EG"));

    // The planner picks "OG" and then "EG" with the keys: the page prints that floor alone.
    page->FloorChoice()->setFocus();
    QTest::keyClick(page->FloorChoice(), Qt::Key_Down);
    EXPECT_TRUE(page->SingleChoice()->isChecked());
    EXPECT_EQ(vm->PagesSelectedForPrint(), p.upper);
    QTest::keyClick(page->FloorChoice(), Qt::Key_Up);
    EXPECT_EQ(vm->SelectedPageMode(), 0);
    EXPECT_EQ(vm->PagesSelectedForPrint(), p.ground);

    const QString target = h.file(QStringLiteral("Plan-EG.pdf"));
    h.pickers->answers.push_back(target);
    QTest::mouseClick(page->ExportPlansButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return page->Bar()->IsOpen(); }));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Ihr Dokument wurde erfolgreich gespeichert."));
    ASSERT_EQ(h.pickers->requests.size(), 1u);
    EXPECT_EQ(h.pickers->requests.front().suggestedFileName, QStringLiteral("vanrik-Plan-EG 2024-03-05 14-07-09"));
    EXPECT_EQ(h.pickers->requests.front().saveChoices,
              (std::vector<FileTypeChoice>{{QStringLiteral("PDF"), QStringLiteral(".pdf")}}));
    EXPECT_EQ(h.tracked(QStringLiteral("ExportPDFPlan")), 1);
    EXPECT_FALSE(vm->IsLoading());
    EXPECT_EQ(vm->ProgressValue(), 100);
    EXPECT_FALSE(page->Progress()->isVisible());
    EXPECT_TRUE(page->ExportPlansButton()->isEnabled());
    EXPECT_TRUE(page->ShowDateBox()->isEnabled());

    PdfClients::check(target);
    EXPECT_EQ(PdfClients::info(target, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(PdfClients::info(target, QStringLiteral("Page size")).simplified(), QStringLiteral("1190.55 x 841.89 pts (A3)"));
    const QString words = PdfClients::text(PdfClients::words(target));
    for (const char* expected : {"17", "18", "19", "A1", "Auslösebereichslegende", "Matrix-Stand:"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " in " << words.toStdString();
    saveEvidence(h.window.get(), QStringLiteral("export-pdf-page.png"));
    QDir().mkpath(QStringLiteral("evidence"));
    EXPECT_FALSE(PdfClients::firstPage(target, QStringLiteral("evidence/plan-pdf"), 50).isNull());

    // A changed option hides the message about the saved file; the zone names do not.
    tick(page->ShowZoneLabelsBox());
    EXPECT_FALSE(vm->ShowZoneLabels());
    EXPECT_TRUE(page->Bar()->IsOpen());
    tick(page->ShowZoneLabelsBox());
    tick(page->OutputActuatorsBox());
    EXPECT_FALSE(vm->OutputActuators());
    EXPECT_FALSE(page->Bar()->IsOpen());

    // Both floors become schemas: the floor plans mode has nothing to print, and the file stays as it was.
    p.ground->SetFloorType(FloorType::Schema);
    p.upper->SetFloorType(FloorType::Schema);
    choose(page->FloorsChoice());
    EXPECT_EQ(vm->SelectedPageMode(), 1);
    const QByteArray before = readAll(target);
    h.pickers->answers.push_back(target);
    QTest::mouseClick(page->ExportPlansButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return page->Bar()->IsOpen(); }));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Für diese Auswahl gibt es keine Pläne."));
    EXPECT_EQ(readAll(target), before);
    EXPECT_FALSE(vm->IsLoading());
    EXPECT_TRUE(page->ExportPlansButton()->isEnabled());
    EXPECT_EQ(h.pickers->requests.back().suggestedFileName, QStringLiteral("vanrik-Pläne-Geschosse 2024-03-05 14-07-09"));
}

TEST(ExportPDFPageTest, LegendSavedFailuresShownAndOptionsRememberedForTheNextPage)
{
    PlanProject p;
    ExportHost& h = p.h;
    ExportPDFPage* page = h.open<ExportPDFPage>();
    ASSERT_TRUE(page);

    const QString legend = h.file(QStringLiteral("Legende.pdf"));
    h.pickers->answers.push_back(legend);
    QTest::mouseClick(page->ExportLegendButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return page->Bar()->IsOpen(); }));
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Success);
    EXPECT_EQ(h.pickers->requests.front().suggestedFileName, QStringLiteral("vanrik-Legende.pdf"));
    EXPECT_EQ(h.tracked(QStringLiteral("ExportPDFIndex")), 1);
    PdfClients::check(legend);
    EXPECT_EQ(PdfClients::info(legend, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    EXPECT_FALSE(page->ViewModel()->IsLoading());

    // A folder that is not there: the error bar, nothing recorded, nothing busy.
    h.pickers->answers.push_back(h.file(QStringLiteral("missing/Plan.pdf")));
    runSync(page->ExportPlans());
    EXPECT_EQ(page->Bar()->GetSeverity(), InfoBar::Severity::Error);
    EXPECT_EQ(page->Bar()->Message(), QStringLiteral("Es ist ein Fehler aufgetreten."));
    EXPECT_EQ(h.tracked(QStringLiteral("ExportPDFPlan")), 0);
    EXPECT_FALSE(page->ViewModel()->IsLoading());
    // A cancelled dialog leaves the page as it is.
    page->Bar()->SetIsOpen(false);
    runSync(page->ExportLegend());
    EXPECT_FALSE(page->Bar()->IsOpen());

    tick(page->OutputZonesBox());
    tick(page->NewExportModeBox());
    page->FloorChoice()->setFocus();
    QTest::keyClick(page->FloorChoice(), Qt::Key_Down);
    QTest::mouseClick(page->CloseButton(), Qt::LeftButton);
    h.settle();
    h.window.reset();
    h.settle();
    EXPECT_EQ(h.states->intOf(QStringLiteral("exportPDFPage_SelectedPageMode")), 0);

    ExportPDFPage* next = h.open<ExportPDFPage>();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->SingleChoice()->isChecked());
    EXPECT_EQ(next->FloorChoice()->currentText(), QStringLiteral("OG"));
    EXPECT_FALSE(next->OutputZonesBox()->isChecked());
    EXPECT_TRUE(next->NewExportModeBox()->isChecked());
    EXPECT_EQ(next->ViewModel()->CurrentPlanFileName(), QStringLiteral("vanrik-Plan-OG"));
    // Read once: the stored values are gone until the page is left again.
    EXPECT_FALSE(h.states->intOf(QStringLiteral("exportPDFPage_SelectedPageMode")));
}

TEST(ExportPDFPageTest, AStoredSchemaModeShowsTheFloorPlansInAProjectWithoutSchemas)
{
    PlanProject p;
    p.h.states->setInt(QStringLiteral("exportPDFPage_SelectedPageMode"), 3);
    ExportPDFPage* page = p.h.open<ExportPDFPage>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->FloorsChoice()->isChecked());
    EXPECT_EQ(page->ViewModel()->SelectedPageMode(), 1);
}

class ExportPDFPageTexts : public ::testing::TestWithParam<QLocale::Language>
{
};

// Every text of the page can be read whole at the export window's size, in German and in English, also with the
// warning shown and in a Quillet project.
TEST_P(ExportPDFPageTexts, FitTheWindow)
{
    InterfaceLanguage language(GetParam());
    PlanProject p;
    get<ProjectInfo>(*p.h.scope)->SetInQuilletMode(true);
    ExportPDFPage* page = p.h.open<ExportPDFPage>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->WarningPanel()->isVisible());
    EXPECT_EQ(page->OutputActuatorsBox()->text(), GetParam() == QLocale::English ? QStringLiteral("Systems") : QStringLiteral("Anlagen"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QStringList problems = TextFit::Problems(*p.h.window);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // Room beside the export window's navigation, which takes a part of its 800 pixels.
    EXPECT_LE(page->minimumSizeHint().width(), 560);
    saveEvidence(p.h.window.get(),
                 QStringLiteral("export-pdf-page-quillet-") + (GetParam() == QLocale::English ? QStringLiteral("en") : QStringLiteral("de")) + QStringLiteral(".png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ExportPDFPageTexts, ::testing::Values(QLocale::German, QLocale::English));
