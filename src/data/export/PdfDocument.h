#pragma once

#include "data/export/PdfDocumentFinisher.h"
#include "data/export/PdfDocumentInfo.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSizeF>
#include <memory>
#include <optional>
#include <vector>

class QPdfWriter;

namespace vanrik {

// A PDF being drawn in memory: pages of exact sizes in points, painted from their top left with one painter, then
// finished (stored plans, version, information) into bytes.
class PdfDocument
{
public:
    explicit PdfDocument(PdfDocumentInfo info);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Ends the current page and starts one of the size; the painter's state is reset.
    QPainter& AddPage(const QSizeF& points);
    QPainter& Painter() { return m_painter; }
    int PageCount() const { return int(m_pageSizes.size()); }
    QSizeF PageSize(int index) const { return m_pageSizes.at(size_t(index)); }
    const PdfDocumentInfo& Info() const noexcept { return m_info; }

    void SetBackground(int pageIndex, PdfDocumentFinisher::Background background);
    bool HasBackground(int pageIndex) const;

    // The finished document; empty when it has no page. The document cannot be drawn on afterwards.
    QByteArray Finish();

private:
    PdfDocumentInfo m_info;
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::vector<QSizeF> m_pageSizes;
    std::vector<std::optional<PdfDocumentFinisher::Background>> m_backgrounds;
};

} // namespace vanrik
