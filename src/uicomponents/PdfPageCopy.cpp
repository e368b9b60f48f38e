#include "uicomponents/PdfPageCopy.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>

namespace vanrik {

namespace {

QByteArray toBytes(const Buffer& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.getBuffer()), qsizetype(buffer.getSize()));
}

QByteArray copyPage(const QByteArray& pdf, int pageIndex, int rotation, bool lenient)
{
    QPDF source;
    source.setSuppressWarnings(true);
    source.setAttemptRecovery(lenient);
    source.processMemoryFile("plan.pdf", pdf.constData(), size_t(pdf.size()));
    // The copied page must carry its own media box, resources and turn, not rely on its old page tree.
    source.pushInheritedAttributesToPage();
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
    if (pageIndex < 0 || pageIndex >= int(pages.size()))
        return {};

    QPDF target;
    target.emptyPDF();
    target.setSuppressWarnings(true);
    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle sourceInfo = source.getTrailer().getKey("/Info");
    if (sourceInfo.isDictionary()) {
        static const std::array<const char*, 8> keys {"/Title",   "/Creator", "/Author",       "/Subject",
                                                      "/Keywords", "/ModDate", "/CreationDate", "/Producer"};
        for (const char* key : keys) {
            QPDFObjectHandle value = sourceInfo.getKey(key);
            if (value.isString())
                info.replaceKey(key, QPDFObjectHandle::newString(value.getStringValue()));
        }
    }
    target.getTrailer().replaceKey("/Info", target.makeIndirectObject(info));

    QPDFPageDocumentHelper targetPages(target);
    targetPages.addPage(pages.at(size_t(pageIndex)), false);
    if (rotation != 0) {
        QPDFObjectHandle page = targetPages.getAllPages().back().getObjectHandle();
        QPDFObjectHandle own = page.getKey("/Rotate");
        const int ownTurn = own.isInteger() ? own.getIntValueAsInt() : 0;
        // The remainder keeps the sign of the sum.
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger((rotation + ownTurn) % 360));
    }

    QPDFWriter writer(target);
    writer.setOutputMemory();
    writer.setMinimumPDFVersion(source.getPDFVersion(), source.getExtensionLevel());
    writer.write();
    return toBytes(*writer.getBufferSharedPointer());
}

} // namespace

QByteArray PdfPageCopy::Extract(const QByteArray& pdf, int pageIndex, int rotation)
{
    try {
        try {
            return copyPage(pdf, pageIndex, rotation, false);
        } catch (const QPDFExc&) {
            // Damaged cross references, wrong stream lengths, references to missing objects: read leniently.
            return copyPage(pdf, pageIndex, rotation, true);
        }
    } catch (...) {
        return {};
    }
}

} // namespace vanrik
