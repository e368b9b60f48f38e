#pragma once

#include "data/service/IPDFImportService.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QtGlobal>

namespace vanrik {

// Renders PDF pages with QtPdf and copies single pages with qpdf. Every render loads its own document on a
// worker thread; the caller's thread only waits. Rasters are rendered to an exact pixel size, so nothing
// depends on the screen.
class PDFImportService : public IPDFImportService
{
public:
    static constexpr int kMaxPlanHeight = 10000;
    static constexpr int kPreviewListHeight = 150;

    QCoro::Task<PdfImportResult> ImportPDFPage(QByteArray pdf, int pageIndex, int rotation, std::optional<double> dpi,
                                               std::optional<QVector2D> currentPaperSizeMM,
                                               std::optional<QVector2D> currentPixelSize) override;
    QCoro::Task<VanrikImagePtr> RenderPagePreview(QByteArray pdf, int pageIndex, int maxHeight, int rotation) override;
    QCoro::AsyncGenerator<PdfPagePreview> StreamPdfPagePreviews(QByteArray pdf) override;
    QCoro::Task<std::optional<QVector2D>> GetPageSizeInMM(QByteArray pdf, int pageIndex) override;

    // The synchronous steps, callable on any thread.
    static PdfImportResult ImportPage(const QByteArray& pdf, int pageIndex, int rotation, std::optional<double> dpi,
                                      std::optional<QVector2D> currentPaperSizeMM,
                                      std::optional<QVector2D> currentPixelSize);
    // A PDF of that one page, its /Rotate grown by rotation; empty when the file cannot be read or has no such page.
    static QByteArray ExtractPageToPDF(const QByteArray& pdf, int pageIndex, int rotation);
    // Millimetres from a page size in points, turned for 90 and 270 degrees.
    static QVector2D PaperSizeInMM(const QSizeF& pagePoints, int rotation);
    // The pixel size a page is rendered to: pixelWidth or pixelHeight when given (the other side in proportion),
    // else min(maxHeight, 2 x the page height in 1/96 inch).
    static QSize RenderSize(const QSizeF& pagePoints, std::optional<double> pixelWidth,
                            std::optional<double> pixelHeight, int maxHeight);
    // Quarter turns clockwise; any other angle leaves the image as it is.
    static QImage RotateImage(const QImage& image, int rotation);
    // With a positive dpi the image states that resolution (and so does its PNG).
    static void SetResolution(QImage& image, std::optional<double> dpi);
    static QByteArray EncodePng(const QImage& image);
    // A destination size as the renderer takes it: truncated toward zero, 0 for negative or NaN, clamped above.
    static quint32 ToDestinationSize(double value) noexcept;
};

} // namespace vanrik
