#pragma once

#include "data/model/VanrikImage.h"
#include "data/service/PdfImportResult.h"
#include "data/service/PdfPagePreview.h"

#include <QByteArray>
#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QVector2D>
#include <optional>

namespace vanrik {

// Turns PDF pages into floor plans and page previews. Stateless: every call opens its own document from the
// bytes it is given. Failures come back as empty results, never as errors; callers decide on the message.
// Rotations are clockwise degrees (0, 90, 180, 270).
class IPDFImportService
{
public:
    virtual ~IPDFImportService() = default;

    // The page as a PNG raster, a one-page PDF and its paper size. dpi, currentPaperSizeMM and currentPixelSize
    // describe the plan being replaced, so the new raster can keep its resolution and pixel scale.
    virtual QCoro::Task<PdfImportResult> ImportPDFPage(QByteArray pdf, int pageIndex, int rotation,
                                                       std::optional<double> dpi,
                                                       std::optional<QVector2D> currentPaperSizeMM,
                                                       std::optional<QVector2D> currentPixelSize) = 0;
    // A PNG of the page at most maxHeight pixels high; an image of no bytes on failure.
    virtual QCoro::Task<VanrikImagePtr> RenderPagePreview(QByteArray pdf, int pageIndex, int maxHeight,
                                                          int rotation) = 0;
    // One preview per page, in page order, each rendered when asked for. Nothing for a document that does not
    // load; a page that fails to render ends the sequence with the error.
    virtual QCoro::AsyncGenerator<PdfPagePreview> StreamPdfPagePreviews(QByteArray pdf) = 0;
    // The paper size of a page measured as ImportPDFPage measures it (unturned); none when the document does not
    // load (damaged, needs a password) or has no such page.
    virtual QCoro::Task<std::optional<QVector2D>> GetPageSizeInMM(QByteArray pdf, int pageIndex) = 0;
};

} // namespace vanrik
