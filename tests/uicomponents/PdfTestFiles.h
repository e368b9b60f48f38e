#pragma once

// Small PDFs written in the tests: QPdfWriter draws them, qpdf changes what QPdfWriter cannot (exact media
// boxes, /Rotate, passwords, an empty page tree).

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <memory>

namespace vanrik::test {

constexpr double kPointsPerMM = 72.0 / 25.4;

// One page per size (millimetres), each with a frame and its number drawn on it.
inline QByteArray writePdf(const QList<QSizeF>& pageSizesMM, const QString& title = QStringLiteral("Grundriss"))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Planer"));
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(QPageSize(pageSizesMM.value(0, QSizeF(210, 297)), QPageSize::Millimeter));
        QPainter painter(&writer);
        for (int i = 0; i < pageSizesMM.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(QPageSize(pageSizesMM.at(i), QPageSize::Millimeter));
                writer.newPage();
            }
            const QRect area = painter.viewport();
            painter.setPen(QPen(Qt::black, 4));
            painter.drawRect(area.adjusted(10, 10, -10, -10));
            painter.setBrush(Qt::red);
            painter.drawEllipse(area.center(), 40, 40);
            painter.drawText(area.adjusted(20, 20, -20, -20), QStringLiteral("Seite %1").arg(i + 1));
        }
    }
    return bytes;
}

inline QByteArray writeA4()
{
    return writePdf({QSizeF(210, 297)});
}

// Rewrites the PDF after changing it with qpdf.
inline QByteArray changePdf(const QByteArray& pdf, const std::function<void(QPDF&)>& change,
                            const std::function<void(QPDFWriter&)>& configure = {})
{
    QPDF q;
    q.setSuppressWarnings(true);
    q.processMemoryFile("test.pdf", pdf.constData(), size_t(pdf.size()));
    change(q);
    QPDFWriter writer(q);
    writer.setOutputMemory();
    if (configure)
        configure(writer);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Every page gets this media box, in millimetres.
inline QByteArray withMediaBoxMM(const QByteArray& pdf, double widthMM, double heightMM)
{
    return changePdf(pdf, [&](QPDF& q) {
        for (auto& page : QPDFPageDocumentHelper(q).getAllPages())
            page.getObjectHandle().replaceKey(
                "/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, widthMM * kPointsPerMM,
                                                                                     heightMM * kPointsPerMM)));
    });
}

inline QByteArray withRotate(const QByteArray& pdf, int rotate)
{
    return changePdf(pdf, [&](QPDF& q) {
        for (auto& page : QPDFPageDocumentHelper(q).getAllPages())
            page.getObjectHandle().replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate));
    });
}

inline QByteArray withPasswords(const QByteArray& pdf, const char* user, const char* owner)
{
    return changePdf(
        pdf, [](QPDF&) {},
        [&](QPDFWriter& w) { w.setR6EncryptionParameters(user, owner, true, true, true, true, true, true,
                                                          qpdf_r3p_full, true); });
}

inline QByteArray withEmptyPageTree(const QByteArray& pdf)
{
    return changePdf(pdf, [](QPDF& q) {
        QPDFObjectHandle pages = q.getRoot().getKey("/Pages");
        pages.replaceKey("/Kids", QPDFObjectHandle::newArray());
        pages.replaceKey("/Count", QPDFObjectHandle::newInteger(0));
    });
}

// What qpdf reads from a PDF: its page count, the first page's /Rotate and its document information.
struct PdfFacts
{
    int pages = -1;
    int rotate = 0;
    std::string title;
    std::string producer;
};

inline PdfFacts readWithQpdf(const QByteArray& pdf)
{
    PdfFacts facts;
    QPDF q;
    q.setSuppressWarnings(true);
    q.processMemoryFile("copy.pdf", pdf.constData(), size_t(pdf.size()));
    auto pages = QPDFPageDocumentHelper(q).getAllPages();
    facts.pages = int(pages.size());
    if (!pages.empty()) {
        QPDFObjectHandle rotate = pages.front().getObjectHandle().getKey("/Rotate");
        if (rotate.isInteger())
            facts.rotate = rotate.getIntValueAsInt();
    }
    QPDFObjectHandle info = q.getTrailer().getKey("/Info");
    if (info.isDictionary()) {
        if (info.getKey("/Title").isString())
            facts.title = info.getKey("/Title").getUTF8Value();
        if (info.getKey("/Producer").isString())
            facts.producer = info.getKey("/Producer").getUTF8Value();
    }
    return facts;
}

} // namespace vanrik::test
