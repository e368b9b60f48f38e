#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector2D>

namespace vanrik {

// One imported PDF page as a floor keeps it. The empty result (both arrays empty, size (0, 0)) means the
// page could not be imported.
struct PdfImportResult
{
    QByteArray Image;         // PNG of the page, already turned
    QByteArray RawData;       // one-page PDF of the page; empty when only the copy failed
    QVector2D PaperSizeInMM;  // in the turned orientation
    // Image decoded, when the service has it at hand, so the plan's tiles are cut without decoding it again.
    QImage Raster;

    bool IsEmpty() const noexcept { return Image.isEmpty(); }
    friend bool operator==(const PdfImportResult&, const PdfImportResult&) = default;
};

} // namespace vanrik
