#include "ExportTestSupport.h"
#include "PdfClients.h"

#include "common/TestSupport.h"
#include "data/database/FloorDatabaseService.h"
#include "data/export/PdfDocument.h"
#include "data/export/PdfDrawingExtensions.h"
#include "data/export/PdfPageSizeLimits.h"
#include "data/export/PdfRenderer.h"
#include "data/model/Actor.h"
#include "data/model/ElementModelTestSupport.h"
#include "data/model/PlanImages.h"
#include "data/model/Project.h"
#include "data/model/Sensor.h"
#include "data/service/ProjectModelFixture.h"
#include "utility/Errors.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace vanrik::test {
namespace {

// A stored plan of exactly that paper (Qt alone rounds page boxes to whole points).
QByteArray plainPdf(double widthMM, double heightMM)
{
    PdfDocument document(PdfDocumentInfo {});
    QPainter& painter = document.AddPage(QSizeF(widthMM * 72 / 25.4, heightMM * 72 / 25.4));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(40);
    painter.setFont(font);
    painter.drawText(QPointF(200, 400), QStringLiteral("PLANTEXT"));
    return document.Finish();
}

// A plan PDF that opens and names its page size, but whose page content does not decode.
QByteArray damagedPdf(double widthMM, double heightMM)
{
    const QByteArray content = "\x01\x02 not deflated data";
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(widthMM * 72 / 25.4, 'f', 4) + ' '
            + QByteArray::number(heightMM * 72 / 25.4, 'f', 4) + "] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " /Filter /FlateDecode >>\nstream\n" + content
            + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.7\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < qsizetype(std::size(objects)); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

struct PlanPdf : ::testing::Test
{
    LanguageScope german{QLocale::German};
    QTemporaryDir dir;
    ProjectModel model{dir.filePath(QStringLiteral("Plans.vanrik"))};
    std::shared_ptr<Floor> floor;
    std::shared_ptr<MapSettings> settings = std::make_shared<MapSettings>();
    std::shared_ptr<FloorDatabaseService> floorData;
    std::optional<DateTime> date = DateTime(2024, 3, 5, 9, 30, 0, 0, DateTimeKind::Local);
    PDFExportOptions options;

    PlanPdf()
    {
        model.initialize(true);
        floor = model.restore(true);
        floor->SetShortName(QStringLiteral("EG"));
        floorData = std::make_shared<FloorDatabaseService>(model.db, model.logger);
    }

    std::shared_ptr<PdfRenderer> renderer()
    {
        return std::make_shared<PdfRenderer>(settings, model.project, model.zones, model.elements, model.floors,
                                             model.projectInfo, floorData, model.logger);
    }

    // Renders the floors into a file and checks it with qpdf; returns the path.
    QString render(const QList<std::shared_ptr<Floor>>& floors, const QString& name = QStringLiteral("plan.pdf"),
                   std::vector<int>* progress = nullptr)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        auto r = renderer();
        std::function<void(int)> sink;
        if (progress)
            sink = [progress](int value) { progress->push_back(value); };
        EXPECT_TRUE(runSync(r->RenderExportPDF(sink, floors, &file, options, date)));
        file.close();
        ProjectModel::settle();
        PdfClients::check(path);
        return path;
    }

    void setPlan(int width, int height, QVector2D paperMM)
    {
        runSync(floor->SetBackgroundImage(planPng(width, height)));
        floor->SetPaperSizeMM(paperMM);
    }
};

TEST_F(PlanPdf, VersionAndInformationForEmptyAndAbsentCreatorName)
{
    setPlan(800, 600, {0, 0});
    model.project->Project()->setObjectName(QStringLiteral("Rathaus Süd"));
    for (const std::optional<QString>& creator : {std::optional<QString>(), std::optional<QString>(QString())}) {
        if (creator)
            settings->values.insert(QStringLiteral("CreatorName"), NText(*creator));
        const QString path = render({floor});
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("PDF version")), QStringLiteral("1.7"));
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("Author")), QStringLiteral("vanrik"));
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("Creator")), QStringLiteral("vanrik"));
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("Producer")), QStringLiteral("vanrik"));
        EXPECT_EQ(PdfClients::info(path, QStringLiteral("Subject")), QStringLiteral("Rathaus Süd"));
    }
    settings->values.insert(QStringLiteral("CreatorName"), NText(QStringLiteral("Jörg Ätzel")));
    EXPECT_EQ(PdfClients::info(render({floor}), QStringLiteral("Author")), QStringLiteral("Jörg Ätzel"));
}

TEST_F(PlanPdf, PageSizesFromPaperOrFromTheLargestRaster)
{
    setPlan(1190, 842, {420, 297});
    auto second = runSync(model.floors->CreateFloorBelow(QStringLiteral("OG")));
    runSync(second->SetBackgroundImage(planPng(1920, 1080)));
    std::vector<int> progress;
    const QString path = render({floor, second}, QStringLiteral("sizes.pdf"), &progress);
    const QString sizes = PdfClients::run(QStringLiteral("pdfinfo"),
                                          {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("2"), path});
    const QString plain = sizes.simplified();
    EXPECT_TRUE(plain.contains(QStringLiteral("Page 1 size: 1190.55 x 841.89 pts"))) << sizes.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Page 2 size: 1440 x 810 pts"))) << sizes.toStdString();
    EXPECT_EQ(progress, (std::vector<int> {5, 55, 100}));
}

TEST_F(PlanPdf, NoFloorsWriteNothing)
{
    const QString path = dir.filePath(QStringLiteral("none.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(runSync(renderer()->RenderExportPDF({}, {}, &file, options, date)));
    file.close();
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(PlanPdf, KeyElementNumbersDateAndQuilletTitle)
{
    setPlan(1920, 1080, {0, 0});
    options.OutputZones = options.ShowZoneKey = options.OutputSensors = options.OutputActuators = true;
    options.ShowDate = true;
    model.projectInfo->SetInQuilletMode(true);
    auto type = sensorType(QStringLiteral("RM"));
    runSync(model.types->InsertSensorType(type));
    auto sensor = std::make_shared<Sensor>(type);
    sensor->setNumber(QStringLiteral("17"));
    sensor->SetPosition(floor, QVector2D(400, 300), model.zones.get());
    runSync(model.elements->AddElement(sensor, true, true));

    const auto words = PdfClients::words(render({floor}));
    const auto title = PdfClients::find(words, QStringLiteral("Auslösebereichslegende"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->xMin, 67.5 + 3.75, 0.5);
    EXPECT_NEAR(title->yMin, 87.75 + 3, 1.5);
    EXPECT_TRUE(PdfClients::text(words).contains(QStringLiteral("keine Auslösebereiche in diesem Geschoss")));
    const auto number = PdfClients::find(words, QStringLiteral("17"));
    ASSERT_TRUE(number);
    // Position (400, 300) at 0.75 points per pixel: icon centre line x = 300, its top at 215.25.
    EXPECT_NEAR((number->xMin + number->xMax) / 2, 300, 0.5);
    EXPECT_NEAR(number->yMin, 215.25 + 30, 1.5);
    EXPECT_TRUE(PdfClients::text(words).contains(QStringLiteral("Matrix-Stand: 05.03.2024")));
    EXPECT_TRUE(PdfClients::text(words).contains(QStringLiteral("Sicherheitstechnisches Steuerungskonzept sSk")));
}

TEST_F(PlanPdf, ZonesWithLabelsAndOrderedKey)
{
    setPlan(1920, 1080, {0, 0});
    options.OutputZones = options.ShowZoneKey = options.ShowZoneLabels = true;
    for (const QString& name : {QStringLiteral("Z10"), QStringLiteral("Z2")}) {
        auto zone = squareZone(floor, name, name == u"Z2" ? 100 : 600, 200, 200);
        zone->SetZoneColor(VanrikColor(200, 30, 30, 128));
        runSync(model.zones->AddZone(zone));
    }
    const auto words = PdfClients::words(render({floor}));
    std::vector<PdfClients::Word> labels;
    for (const auto& w : words)
        if (w.text.startsWith(u'Z'))
            labels.push_back(w);
    // Key first (natural order: Z2 before Z10), then the labels below the centroids.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_LT(labels[0].xMin, labels[1].xMin);
    const auto isLabel = [](const PdfClients::Word& w) { return w.yMin > 200; };
    int labelCount = 0;
    for (const auto& w : labels)
        if (isLabel(w)) {
            ++labelCount;
            const double centreX = (w.xMin + w.xMax) / 2;
            EXPECT_NEAR(centreX, w.text == u"Z2" ? 150 : 525, 0.5);
            EXPECT_NEAR(w.yMin, 225 + 18.75 + 1.5, 1.5);
        }
    EXPECT_EQ(labelCount, 2);
    // Zones off: neither zones nor key.
    options.OutputZones = false;
    EXPECT_FALSE(PdfClients::find(PdfClients::words(render({floor})), QStringLiteral("Auslösebereichslegende")));
}

TEST_F(PlanPdf, AKeyWiderThanThePageContinuesOnFurtherRows)
{
    // 1440 points wide; forty entries of about 70 points each need three rows.
    setPlan(1920, 1080, {0, 0});
    options.OutputZones = options.ShowZoneKey = true;
    for (int i = 1; i <= 40; ++i) {
        auto zone = squareZone(floor, QStringLiteral("TreppenhausNord%1").arg(i, 2, 10, QLatin1Char('0')), 50, 500, 20);
        runSync(model.zones->AddZone(zone));
    }
    const auto words = PdfClients::words(render({floor}));
    std::vector<PdfClients::Word> entries;
    for (const auto& w : words)
        if (w.text.startsWith(QStringLiteral("TreppenhausNord")))
            entries.push_back(w);
    ASSERT_EQ(entries.size(), 40u);
    std::set<long> rows;
    for (const auto& w : entries) {
        EXPECT_LE(w.xMax, 1440 - 67.5) << w.text.toStdString();
        rows.insert(std::lround(w.yMin));
    }
    EXPECT_GE(rows.size(), 2u);
    // The first row keeps its place; each further row lies 36 points lower and starts at the left again.
    EXPECT_NEAR(entries.front().yMin, 87.75 + 33, 1.5);
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].yMin > entries[i - 1].yMin + 1) {
            EXPECT_NEAR(entries[i].yMin, entries[i - 1].yMin + 36, 1.5);
            EXPECT_LT(entries[i].xMin, entries[i - 1].xMin);
        }
}

struct VectorCase
{
    int turn;
    double offsetMM;
    bool copied;
};

struct VectorPlan : PlanPdf, ::testing::WithParamInterface<VectorCase>
{
};

TEST_P(VectorPlan, StoredPageIsCopiedOrDrawnUprightAsForm)
{
    const VectorCase c = GetParam();
    QByteArray stored = plainPdf(420 + c.offsetMM, 297);
    const QString storedPath = dir.filePath(QStringLiteral("stored.pdf"));
    if (c.turn != 0) {
        const QString in = dir.filePath(QStringLiteral("in.pdf"));
        const QString out = dir.filePath(QStringLiteral("turned.pdf"));
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored);
        f.close();
        PdfClients::run(QStringLiteral("qpdf"), {QStringLiteral("--rotate=+%1").arg(c.turn), in, out});
        QFile t(out);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        stored = t.readAll();
    }
    {
        QFile f(storedPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored);
    }
    // Where and how a viewer shows the plan's text on the stored page, its turn applied.
    const auto shown = PdfClients::find(PdfClients::words(storedPath), QStringLiteral("PLANTEXT"));
    ASSERT_TRUE(shown);
    const bool sideways = c.turn == 90 || c.turn == 270;
    setPlan(sideways ? 1123 : 1587, sideways ? 1587 : 1123, sideways ? QVector2D(297, 420) : QVector2D(420, 297));
    runSync(floor->SetPDFData(*floorData, stored, QStringLiteral("plan.pdf"), std::nullopt));
    options.NewExportMode = true;
    options.ShowDate = true;

    const QString path = render({floor});
    const auto words = PdfClients::words(path);
    const auto plan = PdfClients::find(words, QStringLiteral("PLANTEXT"));
    ASSERT_TRUE(plan) << PdfClients::text(words).toStdString();
    // The plan stands on the paper as it stands on the stored page (and on the canvas, whose raster was made from
    // that page): a page turned by 90 degrees shows its text running down, here as there.
    EXPECT_NEAR(plan->xMin, shown->xMin, 1.5);
    EXPECT_NEAR(plan->yMin, shown->yMin, 1.5);
    EXPECT_NEAR(plan->xMax, shown->xMax, 1.5);
    EXPECT_NEAR(plan->yMax, shown->yMax, 1.5);
    if (c.turn % 180 == 0)
        EXPECT_GT(plan->xMax - plan->xMin, 2 * (plan->yMax - plan->yMin)) << "the plan's text is not upright";
    else
        EXPECT_GT(plan->yMax - plan->yMin, 2 * (plan->xMax - plan->xMin)) << "the plan was turned against its page";
    // Our own drawing reads upright on every page.
    const auto dateWord = PdfClients::find(words, QStringLiteral("05.03.2024"));
    ASSERT_TRUE(dateWord);
    EXPECT_GT(dateWord->xMax - dateWord->xMin, 2 * (dateWord->yMax - dateWord->yMin));
    EXPECT_NEAR(dateWord->xMin, 87.75 + 103, 40); // after "Matrix-Stand:", on the upright page's top
    EXPECT_LT(dateWord->yMin, 70);
    const QString json = PdfClients::run(QStringLiteral("qpdf"), {QStringLiteral("--json"), path});
    EXPECT_EQ(json.contains(QStringLiteral("/VanrikPlan")), !c.copied);
    EXPECT_EQ(json.contains(QStringLiteral("/VanrikDrawing")), c.copied);
    // A copied page keeps its box and turn; a drawn page is the paper upright.
    const QStringList size = PdfClients::info(path, QStringLiteral("Page size")).split(u' ');
    ASSERT_GE(size.size(), 3);
    const bool boxIsLandscape = size[0].toDouble() > size[2].toDouble();
    EXPECT_EQ(boxIsLandscape, !sideways || c.copied);
    EXPECT_EQ(PdfClients::info(path, QStringLiteral("Page rot")), QString::number(c.copied ? c.turn : 0));
}

INSTANTIATE_TEST_SUITE_P(Turns, VectorPlan,
                         ::testing::Values(VectorCase {0, 0.19, true}, VectorCase {0, 0.2, false},
                                           VectorCase {90, 0.19, true}, VectorCase {90, 0.2, false},
                                           VectorCase {180, 0.19, true}, VectorCase {180, 0.2, false},
                                           VectorCase {270, 0.19, true}, VectorCase {270, 0.2, false}));

TEST_F(PlanPdf, OptimisedOutputIsAGreyRasterWithoutTheVectorPlan)
{
    runSync(floor->SetBackgroundImage(planPng(1587, 1123, QColor(200, 30, 30))));
    floor->SetPaperSizeMM({420, 297});
    runSync(floor->SetPDFData(*floorData, plainPdf(420, 297), QStringLiteral("plan.pdf"), std::nullopt));
    options.NewExportMode = true;
    options.OptimiseOutput = true;
    const QString path = render({floor});
    EXPECT_FALSE(PdfClients::find(PdfClients::words(path), QStringLiteral("PLANTEXT")));
    const QImage page = PdfClients::firstPage(path, dir.filePath(QStringLiteral("grey")));
    ASSERT_FALSE(page.isNull());
    const QColor pixel = page.pixelColor(page.width() / 2, page.height() / 2);
    EXPECT_EQ(pixel.red(), pixel.green());
    EXPECT_EQ(pixel.green(), pixel.blue());
    EXPECT_NEAR(pixel.red(), qRound(255 * (0.2126 * 200 / 255 + 0.7152 * 30 / 255 + 0.0722 * 30 / 255)), 2);
}

// A plan beyond what the generic image reader allocates by default (an A1 sheet at 300 DPI) still prints: here the
// reader's limit is lowered below a small plan instead.
TEST_F(PlanPdf, LargeRasterBeyondTheImageReaderLimitIsPrinted)
{
    setPlan(1920, 1080, {0, 0});
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const QString path = render({floor});
    QImageReader::setAllocationLimit(limit);
    const QImage page = PdfClients::firstPage(path, dir.filePath(QStringLiteral("large")));
    ASSERT_FALSE(page.isNull());
    // The white paper of the plan, not the error of a plan that could not be read.
    EXPECT_GE(page.pixelColor(page.width() / 2, page.height() / 2).lightness(), 250);
}

TEST_F(PlanPdf, UnreadableStoredPlanFallsBackToTheRaster)
{
    setPlan(1587, 1123, {420, 297});
    runSync(floor->SetPDFData(*floorData, QByteArray("not a pdf"), QStringLiteral("plan.pdf"), std::nullopt));
    options.NewExportMode = true;
    render({floor});
    bool logged = false;
    for (const auto& e : model.logger->entries())
        logged = logged || e.messageTemplate.startsWith(QStringLiteral("Error loading background PDF for floor"));
    EXPECT_TRUE(logged);
}

// One floor's stored page that cannot be drawn scaled ends nothing: that floor gets its raster, and the next floor
// its vector plan.
TEST_F(PlanPdf, AStoredPageThatDoesNotDecodeFallsBackToTheRasterAndTheOtherFloorsFollow)
{
    runSync(floor->SetBackgroundImage(planPng(1587, 1123, QColor(200, 30, 30))));
    floor->SetPaperSizeMM({420, 297});
    runSync(floor->SetPDFData(*floorData, damagedPdf(421, 297), QStringLiteral("plan.pdf"), std::nullopt));
    auto second = runSync(model.floors->CreateFloorBelow(QStringLiteral("OG")));
    runSync(second->SetBackgroundImage(planPng(1587, 1123)));
    second->SetPaperSizeMM({420, 297});
    runSync(second->SetPDFData(*floorData, plainPdf(420, 297), QStringLiteral("plan.pdf"), std::nullopt));
    options.NewExportMode = true;

    const QString path = render({floor, second});
    EXPECT_EQ(PdfClients::info(path, QStringLiteral("Pages")), QStringLiteral("2"));
    const auto plan = PdfClients::find(PdfClients::words(path), QStringLiteral("PLANTEXT"));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->page, 2);
    const QImage page = PdfClients::firstPage(path, dir.filePath(QStringLiteral("damaged")));
    ASSERT_FALSE(page.isNull());
    const QColor shown = page.pixelColor(page.width() / 2, page.height() / 2);
    EXPECT_NEAR(shown.red(), 200, 3);
    EXPECT_NEAR(shown.green(), 30, 3);
    bool logged = false;
    for (const auto& e : model.logger->entries())
        logged = logged || (e.message.startsWith(QStringLiteral("Error loading background PDF for floor %1:").arg(*floor->Id()))
                            && e.message.contains(QStringLiteral("decoding")));
    EXPECT_TRUE(logged);
}

TEST(PdfDrawingExtensions, HelpersAndPageLimits)
{
    EXPECT_THROW(PdfDrawingExtensions::CreateRect(QPointF(), -1, 2), ArgumentError);
    EXPECT_EQ(PdfDrawingExtensions::CreateRect(QPointF(1, 2), QVector2D(3, 4)), QRectF(1, 2, 3, 4));
    const QColor c = PdfDrawingExtensions::ToXColor(VanrikColor(10, 20, 30, 51));
    EXPECT_EQ(c.red(), 10);
    EXPECT_NEAR(c.alphaF(), 0.2, 1e-6);
    EXPECT_FALSE(PdfPageSizeLimits::IsLargePage(190, 190));
    EXPECT_TRUE(PdfPageSizeLimits::IsLargePage(190.01, 10));
    const PdfRenderer::PDFPageDimensions d {QPageLayout::Landscape, 420, 297, PdfRenderer::LengthUnit::Millimetre};
    EXPECT_EQ(d.ToString(), QStringLiteral("PDFPageDimensions { Orientation = Landscape, Width = 420mm, Height = 297mm }"));
}

} // namespace
} // namespace vanrik::test
