#include "opendocument/OpenDocumentXmlWriter.h"

#include "opendocument/NamespacePrefixes.h"
#include "opendocument/XmlCharacters.h"
#include "utility/Errors.h"

#include <QLocale>

namespace vanrik::opendocument {

OpenDocumentXmlWriter::OpenDocumentXmlWriter(QIODevice* device) : m_device(device), m_xml(device)
{
    if (!device)
        throw ArgumentNullError(QStringLiteral("writer"));
    m_xml.setAutoFormatting(false);
    const QLocale locale;
    const QString point = locale.decimalPoint();
    m_decimalPoint = point.isEmpty() ? QChar(u'.') : point.front();
    m_negativeSign = locale.negativeSign();
}

void OpenDocumentXmlWriter::WriteDeclaration()
{
    static const QByteArray kHead = QByteArrayLiteral("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" "
                                                      "standalone=\"yes\"?>");
    if (m_device->write(kHead) != kHead.size())
        throw IOError(QStringLiteral("Could not write to the stream: %1").arg(m_device->errorString()));
}

bool OpenDocumentXmlWriter::InScope(QStringView prefix) const noexcept
{
    for (const QString& p : m_declared)
        if (p == prefix)
            return true;
    return false;
}

void OpenDocumentXmlWriter::StartElement(QStringView prefix, QStringView localName, bool declare)
{
    const auto ns = NamespacePrefixes::FindPrefixedNamespace(prefix);
    m_xml.writeStartElement(ns.prefix + u':' + localName.toString());
    m_scopeMarks.push_back(m_declared.size());
    if (declare)
        DeclarePrefix(ns.prefix);
}

void OpenDocumentXmlWriter::EndElement()
{
    m_xml.writeEndElement();
    if (!m_scopeMarks.empty()) {
        m_declared.resize(m_scopeMarks.back());
        m_scopeMarks.pop_back();
    }
}

void OpenDocumentXmlWriter::DeclarePrefix(QStringView prefix)
{
    const auto ns = NamespacePrefixes::FindPrefixedNamespace(prefix);
    if (InScope(ns.prefix))
        return;
    m_xml.writeAttribute(QStringLiteral("xmlns:") + ns.prefix, ns.namespaceName);
    m_declared.append(ns.prefix);
}

void OpenDocumentXmlWriter::DeclaredAround(QStringView prefix)
{
    const auto ns = NamespacePrefixes::FindPrefixedNamespace(prefix);
    if (!InScope(ns.prefix))
        m_declared.append(ns.prefix);
}

void OpenDocumentXmlWriter::WriteAttribute(QStringView prefix, QStringView localName, QStringView value)
{
    const auto ns = NamespacePrefixes::FindPrefixedNamespace(prefix);
    DeclarePrefix(ns.prefix);
    WriteCleanAttribute(ns.prefix + u':' + localName.toString(), value);
}

void OpenDocumentXmlWriter::WriteText(QStringView text)
{
    WriteCleanText(text);
}

void OpenDocumentXmlWriter::WriteRaw(const QByteArray& fragment)
{
    // Ends the open start tag first.
    m_xml.writeCharacters(QString());
    if (m_device->write(fragment) != fragment.size())
        throw IOError(QStringLiteral("Could not write to the stream: %1").arg(m_device->errorString()));
}

void OpenDocumentXmlWriter::WriteCleanText(QStringView text)
{
    if (XmlCharacters::IsClean(text))
        m_xml.writeCharacters(text.toString());
    else
        m_xml.writeCharacters(XmlCharacters::Clean(text));
}

void OpenDocumentXmlWriter::WriteCleanAttribute(const QString& qualifiedName, QStringView value)
{
    if (XmlCharacters::IsClean(value))
        m_xml.writeAttribute(qualifiedName, value.toString());
    else
        m_xml.writeAttribute(qualifiedName, XmlCharacters::Clean(value));
}

} // namespace vanrik::opendocument
