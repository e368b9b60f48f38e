#include "uicomponents/PDFImportService.h"

#include "uicomponents/PdfPageCopy.h"

#include "data/model/FloorTiles.h"
#include "utility/Errors.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QImageWriter>
#include <QPainter>
#include <QPdfDocument>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>


#include <cmath>
#include <limits>

namespace vanrik {

namespace {

constexpr double kDipPerPoint = 96.0 / 72.0;
// zlib level 1: fast enough for plans of a hundred megapixels, and the files stay close to the default level's
// size. The PNG writer takes 0 to 100 and maps it onto zlib's 0 to 9 (value × 9 / 91), so 1 would store the pixels
// uncompressed: an A0 plan then takes 171 MB instead of 16 MB in the project file.
constexpr int kPngCompression = 11;

// A document opened from bytes; the buffer outlives the document that reads from it.
struct OpenedPdf
{
    QBuffer buffer;
    QPdfDocument document;

    explicit OpenedPdf(const QByteArray& bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
    }

    // Damaged files and files that need a password do not load.
    bool IsLoaded() const { return document.status() == QPdfDocument::Status::Ready; }
    bool HasPage(int index) const { return IsLoaded() && index >= 0 && index < document.pageCount(); }
};

bool isQuarterTurn(int rotation)
{
    return rotation == 90 || rotation == 270;
}

QImage renderOnWhite(QPdfDocument& document, int pageIndex, const QSize& size)
{
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    QImage page = document.render(pageIndex, size, options);
    if (page.isNull() || !page.hasAlphaChannel())
        return page;
    // The page is drawn on transparent pixels; a plan is paper, so it gets a white ground.
    QImage paper(page.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, page);
    painter.end();
    return paper;
}

VanrikImagePtr noImage()
{
    return std::make_shared<const VanrikImage>(QByteArray(""));
}

QByteArray renderPreview(const QByteArray& pdf, int pageIndex, int maxHeight, int rotation)
{
    OpenedPdf opened(pdf);
    if (!opened.HasPage(pageIndex))
        return {};
    const QSize size = PDFImportService::RenderSize(opened.document.pagePointSize(pageIndex), std::nullopt,
                                                    std::nullopt, maxHeight);
    if (!FloorTiles::FitsAllocationLimit(size.width(), size.height()))
        return {};
    const QImage page = renderOnWhite(opened.document, pageIndex, size);
    if (page.isNull())
        return {};
    return PDFImportService::EncodePng(PDFImportService::RotateImage(page, rotation));
}

// Tasks around the worker steps: the generator's promise awaits tasks, not futures.
QCoro::Task<QList<QSizeF>> pageSizes(QByteArray pdf)
{
    auto work = QtConcurrent::run([pdf] {
        QList<QSizeF> sizes;
        OpenedPdf opened(pdf);
        if (opened.IsLoaded()) {
            for (int i = 0; i < opened.document.pageCount(); ++i)
                sizes.append(opened.document.pagePointSize(i));
        }
        return sizes;
    });
    QList<QSizeF> sizes = co_await std::move(work);
    co_return sizes;
}

QCoro::Task<QByteArray> previewOf(QByteArray pdf, int pageIndex)
{
    auto work = QtConcurrent::run(
        [pdf, pageIndex] { return renderPreview(pdf, pageIndex, PDFImportService::kPreviewListHeight, 0); });
    QByteArray png = co_await std::move(work);
    co_return png;
}

} // namespace

quint32 PDFImportService::ToDestinationSize(double value) noexcept
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<quint32>::max();
    return quint32(value);
}

QVector2D PDFImportService::PaperSizeInMM(const QSizeF& pagePoints, int rotation)
{
    QVector2D dip(float(pagePoints.width() * kDipPerPoint), float(pagePoints.height() * kDipPerPoint));
    if (isQuarterTurn(rotation))
        dip = QVector2D(dip.y(), dip.x());
    return dip / 96.0f * 25.4f;
}

QSize PDFImportService::RenderSize(const QSizeF& pagePoints, std::optional<double> pixelWidth,
                                   std::optional<double> pixelHeight, int maxHeight)
{
    const double width = pagePoints.width() * kDipPerPoint;
    const double height = pagePoints.height() * kDipPerPoint;
    if (!(width > 0.0) || !(height > 0.0))
        return {};
    const auto proportional = [](double side, double ratio) {
        return int(std::min<double>(std::max(1.0, std::round(side * ratio)), std::numeric_limits<int>::max()));
    };
    const auto clampInt = [](quint32 v) { return int(std::min<quint32>(v, quint32(std::numeric_limits<int>::max()))); };
    if (pixelHeight) {
        const int h = clampInt(ToDestinationSize(*pixelHeight));
        return h == 0 ? QSize() : QSize(proportional(h, width / height), h);
    }
    if (pixelWidth) {
        const int w = clampInt(ToDestinationSize(*pixelWidth));
        return w == 0 ? QSize() : QSize(w, proportional(w, height / width));
    }
    const int h = clampInt(ToDestinationSize(std::min<double>(maxHeight, 2.0 * height)));
    return h == 0 ? QSize() : QSize(proportional(h, width / height), h);
}

QImage PDFImportService::RotateImage(const QImage& image, int rotation)
{
    if (rotation != 90 && rotation != 180 && rotation != 270)
        return image;
    return image.transformed(QTransform().rotate(rotation));
}

void PDFImportService::SetResolution(QImage& image, std::optional<double> dpi)
{
    if (!dpi || !(*dpi > 0.0))
        return;
    const int perMetre = int(std::min<double>(std::round(*dpi * 39.37), std::numeric_limits<int>::max()));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
}

QByteArray PDFImportService::EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(kPngCompression);
    if (!writer.write(image))
        return {};
    return bytes;
}

QByteArray PDFImportService::ExtractPageToPDF(const QByteArray& pdf, int pageIndex, int rotation)
{
    return PdfPageCopy::Extract(pdf, pageIndex, rotation);
}

PdfImportResult PDFImportService::ImportPage(const QByteArray& pdf, int pageIndex, int rotation,
                                             std::optional<double> dpi, std::optional<QVector2D> currentPaperSizeMM,
                                             std::optional<QVector2D> currentPixelSize)
{
    if (pdf.isEmpty())
        return {};
    try {
        OpenedPdf opened(pdf);
        if (!opened.HasPage(pageIndex))
            return {};
        const QSizeF points = opened.document.pagePointSize(pageIndex);
        const QVector2D paper = PaperSizeInMM(points, rotation);

        // Keeping the replaced plan's pixel width or height keeps element positions on the new plan. The
        // comparison is in the turned orientation, so for a quarter turn it sets the other side of the render.
        std::optional<double> pixelWidth;
        std::optional<double> pixelHeight;
        if (currentPaperSizeMM && currentPixelSize) {
            const bool turned = isQuarterTurn(rotation);
            if (std::abs(currentPaperSizeMM->x() - paper.x()) < 2.0f)
                (turned ? pixelHeight : pixelWidth) = currentPixelSize->x();
            else if (std::abs(currentPaperSizeMM->y() - paper.y()) < 2.0f)
                (turned ? pixelWidth : pixelHeight) = currentPixelSize->y();
        }
        const QSize size = RenderSize(points, pixelWidth, pixelHeight, kMaxPlanHeight);
        if (!FloorTiles::FitsAllocationLimit(size.width(), size.height()))
            return {};
        QImage raster = RotateImage(renderOnWhite(opened.document, pageIndex, size), rotation);
        if (raster.isNull())
            return {};
        SetResolution(raster, dpi);
        QByteArray png = EncodePng(raster);
        if (png.isEmpty())
            return {};
        PdfImportResult result;
        result.Image = std::move(png);
        result.Raster = std::move(raster);
        result.RawData = ExtractPageToPDF(pdf, pageIndex, rotation);
        if (result.RawData.isNull())
            result.RawData = QByteArray("");
        result.PaperSizeInMM = paper;
        return result;
    } catch (...) {
        return {};
    }
}

QCoro::Task<PdfImportResult> PDFImportService::ImportPDFPage(QByteArray pdf, int pageIndex, int rotation,
                                                             std::optional<double> dpi,
                                                             std::optional<QVector2D> currentPaperSizeMM,
                                                             std::optional<QVector2D> currentPixelSize)
{
    if (pdf.isEmpty())
        co_return PdfImportResult {};
    auto work = QtConcurrent::run(
        [=] { return ImportPage(pdf, pageIndex, rotation, dpi, currentPaperSizeMM, currentPixelSize); });
    PdfImportResult result = co_await std::move(work);
    co_return result;
}

QCoro::Task<VanrikImagePtr> PDFImportService::RenderPagePreview(QByteArray pdf, int pageIndex, int maxHeight,
                                                                int rotation)
{
    if (pdf.isEmpty())
        co_return noImage();
    auto work = QtConcurrent::run([=] {
        try {
            return renderPreview(pdf, pageIndex, maxHeight, rotation);
        } catch (...) {
            return QByteArray();
        }
    });
    const QByteArray png = co_await std::move(work);
    co_return png.isEmpty() ? noImage() : std::make_shared<const VanrikImage>(png);
}

QCoro::AsyncGenerator<PdfPagePreview> PDFImportService::StreamPdfPagePreviews(QByteArray pdf)
{
    // Everything that lives across a suspension is declared here, at function scope: the compiler this project
    // builds with destroys block-scoped ones twice.
    QList<QSizeF> sizes;
    QByteArray png;
    PdfPagePreview preview;
    std::optional<QCoro::Task<QByteArray>> render;
    int index = 0;
    if (pdf.isEmpty())
        co_return;
    auto measure = pageSizes(pdf);
    sizes = co_await std::move(measure);
    for (index = 0; index < sizes.size(); ++index) {
        render.emplace(previewOf(pdf, index));
        png = co_await std::move(*render);
        if (png.isEmpty())
            throw InvalidOperationError(
                QStringLiteral("The preview of PDF page %1 could not be rendered.").arg(index + 1));
        preview = PdfPagePreview {std::make_shared<const VanrikImage>(png), PaperSizeInMM(sizes.at(index), 0)};
        co_yield preview;
    }
}

QCoro::Task<std::optional<QVector2D>> PDFImportService::GetPageSizeInMM(QByteArray pdf, int pageIndex)
{
    if (pdf.isEmpty())
        co_return std::nullopt;
    auto work = QtConcurrent::run([=]() -> std::optional<QVector2D> {
        OpenedPdf opened(pdf);
        if (!opened.HasPage(pageIndex))
            return std::nullopt;
        return PaperSizeInMM(opened.document.pagePointSize(pageIndex), 0);
    });
    std::optional<QVector2D> size = co_await std::move(work);
    co_return size;
}

} // namespace vanrik
