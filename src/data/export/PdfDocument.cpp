#include "data/export/PdfDocument.h"

#include "utility/Errors.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace vanrik {

namespace {

QPageLayout layoutOf(const QSizeF& points)
{
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

PdfDocument::PdfDocument(PdfDocumentInfo info) : m_info(std::move(info)), m_buffer(&m_bytes)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setResolution(72);
    m_writer->setCreator(m_info.Creator);
    m_writer->setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
}

PdfDocument::~PdfDocument()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter& PdfDocument::AddPage(const QSizeF& points)
{
    if (points.width() <= 0 || points.height() <= 0)
        throw ArgumentError(QStringLiteral("A page needs a positive size."));
    if (m_pageSizes.empty()) {
        m_writer->setPageLayout(layoutOf(points));
        m_painter.begin(m_writer.get());
    } else {
        m_writer->setPageLayout(layoutOf(points));
        m_writer->newPage();
    }
    m_painter.resetTransform();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_pageSizes.push_back(points);
    m_backgrounds.emplace_back();
    return m_painter;
}

void PdfDocument::SetBackground(int pageIndex, PdfDocumentFinisher::Background background)
{
    m_backgrounds.at(size_t(pageIndex)) = std::move(background);
}

bool PdfDocument::HasBackground(int pageIndex) const
{
    return m_backgrounds.at(size_t(pageIndex)).has_value();
}

QByteArray PdfDocument::Finish()
{
    if (m_pageSizes.empty())
        return {};
    m_painter.end();
    m_buffer.close();
    return PdfDocumentFinisher::Finish(m_bytes, m_info, m_pageSizes, m_backgrounds);
}

} // namespace vanrik
