#include "data/export/PdfDocumentFinisher.h"

#include "utility/Errors.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>

namespace vanrik {

namespace {

std::unique_ptr<QPDF> open(const QByteArray& pdf, const char* name)
{
    auto doc = std::make_unique<QPDF>();
    doc->setSuppressWarnings(true);
    doc->processMemoryFile(name, pdf.constData(), size_t(pdf.size()));
    doc->pushInheritedAttributesToPage();
    return doc;
}

QPDFObjectHandle newString(const QString& text)
{
    // Single-byte text encoding when it can hold the text, UTF-16 otherwise.
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

// Adds the form to the page's own resources (shared dictionaries are copied first) under the name.
void addXObject(QPDFPageObjectHelper& page, const std::string& name, QPDFObjectHandle form)
{
    QPDFObjectHandle pageObject = page.getObjectHandle();
    QPDFObjectHandle resources = pageObject.getKey("/Resources");
    resources = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    xobjects.replaceKey(name, form);
    resources.replaceKey("/XObject", xobjects);
    pageObject.replaceKey("/Resources", resources);
}

QPDFObjectHandle::Rectangle mediaBox(QPDFPageObjectHelper& page)
{
    return page.getMediaBox().getArrayAsRectangle();
}

} // namespace

QByteArray PdfDocumentFinisher::Finish(const QByteArray& drawn, const PdfDocumentInfo& info,
                                       const std::vector<QSizeF>& sizes,
                                       const std::vector<std::optional<Background>>& backgrounds)
{
    try {
        std::unique_ptr<QPDF> target = open(drawn, "drawn.pdf");
        // Foreign objects are read from their documents when the result is written.
        std::vector<std::unique_ptr<QPDF>> sources;
        QPDFPageDocumentHelper pageDocument(*target);
        const std::vector<QPDFPageObjectHelper> drawnPages = pageDocument.getAllPages();
        // Qt's page boxes are whole points; the paper's size is not. The box keeps its top edge, where the
        // drawing's origin lies.
        for (size_t i = 0; i < sizes.size() && i < drawnPages.size(); ++i) {
            QPDFPageObjectHelper page = drawnPages[i];
            const QPDFObjectHandle::Rectangle box = mediaBox(page);
            page.getObjectHandle().replaceKey(
                "/MediaBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                                 box.llx, box.ury - sizes[i].height(), box.llx + sizes[i].width(), box.ury)));
            page.getObjectHandle().removeKey("/CropBox");
        }
        for (size_t i = 0; i < backgrounds.size() && i < drawnPages.size(); ++i) {
            if (!backgrounds[i])
                continue;
            sources.push_back(open(backgrounds[i]->Pdf, "plan.pdf"));
            const std::vector<QPDFPageObjectHelper> storedPages = QPDFPageDocumentHelper(*sources.back()).getAllPages();
            if (storedPages.empty())
                throw FormatError(QStringLiteral("The stored plan has no page."));
            QPDFPageObjectHelper drawnPage = drawnPages[i];
            if (backgrounds[i]->AsPage) {
                QPDFObjectHandle drawing = drawnPage.getFormXObjectForPage(false);
                pageDocument.addPageAt(storedPages.front(), false, drawnPage);
                pageDocument.removePage(drawnPage);
                QPDFPageObjectHelper page = pageDocument.getAllPages().at(i);
                addXObject(page, "/VanrikDrawing", drawing);
                // The drawing keeps its upright orientation on a turned page.
                const std::string placement =
                    page.placeFormXObject(drawing, "/VanrikDrawing", mediaBox(page), true, true, true);
                page.addPageContents(QPDFObjectHandle::newStream(target.get(), "q\n"), true);
                page.addPageContents(QPDFObjectHandle::newStream(target.get(), "\nQ\nq\n" + placement + "\nQ\n"),
                                     false);
            } else {
                QPDFPageObjectHelper stored = storedPages.front();
                QPDFObjectHandle plan = target->copyForeignObject(stored.getFormXObjectForPage(true));
                addXObject(drawnPage, "/VanrikPlan", plan);
                const std::string placement =
                    drawnPage.placeFormXObject(plan, "/VanrikPlan", mediaBox(drawnPage), false, true, true);
                drawnPage.addPageContents(QPDFObjectHandle::newStream(target.get(), "q\n" + placement + "\nQ\n"),
                                          true);
            }
        }

        QPDFObjectHandle information = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle drawnInformation = target->getTrailer().getKey("/Info");
        if (drawnInformation.isDictionary() && drawnInformation.getKey("/CreationDate").isString())
            information.replaceKey("/CreationDate", drawnInformation.getKey("/CreationDate").shallowCopy());
        information.replaceKey("/Author", newString(info.Author));
        information.replaceKey("/Subject", newString(info.Subject));
        information.replaceKey("/Creator", newString(info.Creator));
        information.replaceKey("/Producer", newString(info.Producer));
        target->getTrailer().replaceKey("/Info", target->makeIndirectObject(information));

        QPDFWriter writer(*target);
        writer.setOutputMemory();
        writer.forcePDFVersion("1.7");
        writer.write();
        std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const QPDFExc& e) {
        throw FormatError(QString::fromStdString(e.what()));
    } catch (const std::logic_error& e) {
        throw FormatError(QString::fromStdString(e.what()));
    } catch (const std::runtime_error& e) {
        throw FormatError(QString::fromStdString(e.what()));
    }
}

std::optional<QSizeF> PdfDocumentFinisher::FirstPageSize(const QByteArray& pdf)
{
    try {
        std::unique_ptr<QPDF> doc = open(pdf, "plan.pdf");
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*doc).getAllPages();
        if (pages.empty())
            return std::nullopt;
        QPDFPageObjectHelper page = pages.front();
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        double width = box.urx - box.llx;
        double height = box.ury - box.lly;
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        const int turn = rotate.isInteger() ? ((rotate.getIntValueAsInt() % 360) + 360) % 360 : 0;
        if (turn == 90 || turn == 270)
            std::swap(width, height);
        return QSizeF(std::abs(width), std::abs(height));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> PdfDocumentFinisher::FormFailure(const QByteArray& pdf)
{
    try {
        std::unique_ptr<QPDF> doc = open(pdf, "plan.pdf");
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*doc).getAllPages();
        if (pages.empty())
            return QStringLiteral("The stored plan has no page.");
        QPDFPageObjectHelper page = pages.front();
        Pl_Discard discard;
        page.pipeContents(&discard);
        return std::nullopt;
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
}

} // namespace vanrik
