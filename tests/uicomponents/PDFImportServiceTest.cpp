#include "uicomponents/PDFImportService.h"

#include "common/TestSupport.h"
#include "uicomponents/PdfTestFiles.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QImage decode(const QByteArray& png)
{
    return QImage::fromData(png, "PNG");
}

PdfImportResult import(const QByteArray& pdf, int page, int rotation, std::optional<double> dpi = std::nullopt,
                       std::optional<QVector2D> paper = std::nullopt, std::optional<QVector2D> pixels = std::nullopt)
{
    PDFImportService service;
    return runSync(service.ImportPDFPage(pdf, page, rotation, dpi, paper, pixels));
}

} // namespace

TEST(PDFImportServiceTest, A4PageGivesRasterCopyAndPaperSize)
{
    const PdfImportResult result = import(writeA4(), 0, 0);
    const QImage raster = decode(result.Image);
    EXPECT_EQ(raster.height(), 2245);
    EXPECT_NEAR(raster.width(), 2245 * 210.0 / 297.0, 2.0);
    EXPECT_NEAR(result.PaperSizeInMM.x(), 210.0, 0.2);
    EXPECT_NEAR(result.PaperSizeInMM.y(), 297.0, 0.2);
    // A plan is paper: the margins are white, not transparent.
    EXPECT_EQ(raster.pixelColor(2, 2), QColor(Qt::white));
    // Compressed: a mostly white page is a small part of its 3 bytes per pixel (stored pixels would exceed them).
    EXPECT_LT(result.Image.size(), qsizetype(raster.width()) * raster.height() * 3 / 20);

    const PdfFacts copy = readWithQpdf(result.RawData);
    EXPECT_EQ(copy.pages, 1);
    EXPECT_EQ(copy.rotate, 0);
    EXPECT_EQ(copy.title, "Grundriss");
    EXPECT_FALSE(copy.producer.empty());
}

TEST(PDFImportServiceTest, QuarterTurnTurnsRasterPaperAndCopy)
{
    const PdfImportResult result = import(writeA4(), 0, 90);
    const QImage raster = decode(result.Image);
    EXPECT_EQ(raster.width(), 2245);
    EXPECT_NEAR(result.PaperSizeInMM.x(), 297.0, 0.2);
    EXPECT_NEAR(result.PaperSizeInMM.y(), 210.0, 0.2);
    EXPECT_EQ(readWithQpdf(result.RawData).rotate, 90);
}

TEST(PDFImportServiceTest, CopyAddsTheTurnToThePagesOwn)
{
    struct Case { int own; int rotation; int expected; };
    for (const Case c : {Case {0, 180, 180}, Case {270, 180, 90}, Case {90, 270, 0}}) {
        const QByteArray pdf = c.own ? withRotate(writeA4(), c.own) : writeA4();
        EXPECT_EQ(readWithQpdf(PDFImportService::ExtractPageToPDF(pdf, 0, c.rotation)).rotate, c.expected)
            << c.own << " + " << c.rotation;
    }
    // A page that already stands turned reports its turned size.
    const PdfImportResult turned = import(withRotate(writeA4(), 90), 0, 0);
    EXPECT_NEAR(turned.PaperSizeInMM.x(), 297.0, 0.2);
    EXPECT_EQ(decode(turned.Image).height(), 1586);  // twice 595 points in 1/96 inch
}

TEST(PDFImportServiceTest, ReplacedPlanKeepsResolutionAndPixelScale)
{
    // 300 DPI carried over.
    const QImage withDpi = decode(import(writeA4(), 0, 0, 300.0).Image);
    EXPECT_EQ(withDpi.dotsPerMeterX(), 11811);
    EXPECT_EQ(withDpi.dotsPerMeterY(), 11811);

    // A plan of 420 x 297 mm and 4000 x 2829 pixels being replaced.
    const QVector2D paper(420, 297);
    const QVector2D pixels(4000, 2829);
    struct Case { double w; double h; int rotation; int width; int height; };
    for (const Case c : {Case {421.5, 300, 0, 4000, -1},      // widths within 2 mm: the pixel width stays
                         Case {425, 297.5, 0, -1, 2829},      // heights within 2 mm: the pixel height stays
                         Case {425, 300, 0, -1, 2267},        // neither: twice the height in 1/96 inch
                         Case {300, 421.5, 90, 4000, -1}}) {  // compared and kept in the turned orientation
        const QImage raster = decode(import(withMediaBoxMM(writeA4(), c.w, c.h), 0, c.rotation, std::nullopt,
                                            paper, pixels).Image);
        if (c.width >= 0) {
            EXPECT_EQ(raster.width(), c.width) << c.w << " x " << c.h;
        }
        if (c.height >= 0) {
            EXPECT_EQ(raster.height(), c.height) << c.w << " x " << c.h;
        }
    }
}

TEST(PDFImportServiceTest, BadInputsGiveTheEmptyResult)
{
    const QByteArray a4 = writeA4();
    struct Case { const char* name; QByteArray pdf; int page; bool previewFails = true; };
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"no PDF", QByteArray("%PDF-1.7 nothing follows"), 0},
        {"cut short", a4.left(a4.size() / 3), 0},
        {"user password", withPasswords(a4, "geheim", "owner"), 0},
        {"empty page tree", withEmptyPageTree(a4), 0},
        {"page -1", a4, -1},
        {"page past the end", a4, 1},
        // 10000 pixels high and forty times as wide: beyond the raster allocation limit.
        {"too many pixels", withMediaBoxMM(a4, 200000, 5000), 0, false},
    };
    for (const Case& c : cases) {
        const PdfImportResult result = import(c.pdf, c.page, 0);
        EXPECT_TRUE(result.Image.isEmpty()) << c.name;
        EXPECT_TRUE(result.RawData.isEmpty()) << c.name;
        EXPECT_EQ(result.PaperSizeInMM, QVector2D(0, 0)) << c.name;
        if (c.previewFails) {
            EXPECT_TRUE(runSync(PDFImportService().RenderPagePreview(c.pdf, c.page, 500, 0))->RawData().isEmpty())
                << c.name;
        }
    }
}

TEST(PDFImportServiceTest, OwnerPasswordOnlyImports)
{
    const PdfImportResult result = import(withPasswords(writeA4(), "", "owner"), 0, 0);
    EXPECT_EQ(decode(result.Image).height(), 2245);
    EXPECT_EQ(readWithQpdf(result.RawData).pages, 1);
}

TEST(PDFImportServiceTest, PreviewsStreamOnePerPage)
{
    const QByteArray pdf = writePdf({QSizeF(210, 297), QSizeF(420, 297), QSizeF(148, 210)});
    PDFImportService service;
    std::vector<PdfPagePreview> previews;
    runSync([&]() -> QCoro::Task<void> {
        auto stream = service.StreamPdfPagePreviews(pdf);
        auto it = co_await stream.begin();
        for (; it != stream.end(); co_await ++it)
            previews.push_back(*it);
    }());
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_EQ(decode(previews[0].Preview->RawData()).height(), 150);
    EXPECT_NEAR(previews[1].SizeInMM.x(), 420.0, 0.5);
    EXPECT_NEAR(previews[2].SizeInMM.y(), 210.0, 0.5);

    // A damaged document yields nothing.
    int count = 0;
    runSync([&]() -> QCoro::Task<void> {
        auto stream = service.StreamPdfPagePreviews(QByteArray("not a pdf"));
        for (auto it = co_await stream.begin(); it != stream.end(); co_await ++it)
            ++count;
    }());
    EXPECT_EQ(count, 0);

    const QImage single = decode(runSync(service.RenderPagePreview(pdf, 1, 500, 90))->RawData());
    EXPECT_EQ(single.width(), 500);  // the landscape page, 500 high, then turned
}
