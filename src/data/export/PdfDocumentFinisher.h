#pragma once

#include "data/export/PdfDocumentInfo.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace vanrik {

// The last step of every PDF the program writes: pages drawn by Qt get their stored vector plans, the version
// and the document information. Kept in its own unit so that the PDF library's headers stay out of the drawing code.
class PdfDocumentFinisher
{
public:
    // A stored plan for one drawn page.
    struct Background
    {
        QByteArray Pdf;
        // The stored first page becomes the page and the drawing is laid over it; otherwise the stored page is
        // drawn as a form, scaled into the page, under the drawing.
        bool AsPage = false;
    };

    // The drawn document with each page's exact size in points (the drawing keeps its top left), each page's
    // background (absent for none), version "1.7" and the information. FormatError when the drawn document or a
    // background cannot be read.
    static QByteArray Finish(const QByteArray& drawn, const PdfDocumentInfo& info, const std::vector<QSizeF>& sizes,
                             const std::vector<std::optional<Background>>& backgrounds);

    // The size of the first page in points as shown (turn applied); absent when the bytes hold no readable page.
    static std::optional<QSizeF> FirstPageSize(const QByteArray& pdf);
    // Why the first page cannot be drawn as a form (its content does not decode); absent when it can. A copied
    // page keeps its content as it is stored, so only the form needs it read.
    static std::optional<QString> FormFailure(const QByteArray& pdf);
};

} // namespace vanrik
