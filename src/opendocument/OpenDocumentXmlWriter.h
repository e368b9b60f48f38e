#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamWriter>
#include <vector>

namespace vanrik::opendocument {

// The streaming XML writer of one package entry: elements by prefix and local name, with each prefix declared
// only where it is not yet in scope, and every text cleaned of the characters XML cannot hold. No indentation.
class OpenDocumentXmlWriter
{
public:
    // Writes to the device from its current position; the device stays open.
    explicit OpenDocumentXmlWriter(QIODevice* device);

    // The UTF-8 byte-order mark and the declaration in the form spreadsheet programs write themselves
    // (`QXmlStreamWriter` would write "UTF-8").
    void WriteDeclaration();

    // Without `declare` the caller declares the element's prefix after its own declarations.
    void StartElement(QStringView prefix, QStringView localName, bool declare = true);
    void EndElement();
    // Declares the prefix on the open element unless it is already in scope.
    void DeclarePrefix(QStringView prefix);
    // Counts the prefix as declared around what this writer writes: a part of an entry written on its own (a
    // sheet kept aside until the entry is written) then has the bytes it has in place.
    void DeclaredAround(QStringView prefix);
    void WriteAttribute(QStringView prefix, QStringView localName, QStringView value);
    void WriteText(QStringView text);
    // Copies an XML fragment unchanged into the open element.
    void WriteRaw(const QByteArray& fragment);

    // The underlying writer, for the rows and cells that write qualified names of prefixes the root declared.
    QXmlStreamWriter& Xml() noexcept { return m_xml; }
    // Writes cleaned text or an attribute through the underlying writer.
    void WriteCleanText(QStringView text);
    void WriteCleanAttribute(const QString& qualifiedName, QStringView value);

    // The number paragraphs of cells are written in the user-interface culture.
    QChar DecimalPoint() const noexcept { return m_decimalPoint; }
    const QString& NegativeSign() const noexcept { return m_negativeSign; }

    bool HasError() const noexcept { return m_xml.hasError(); }

private:
    bool InScope(QStringView prefix) const noexcept;

    QIODevice* m_device;
    QXmlStreamWriter m_xml;
    QStringList m_declared;
    std::vector<qsizetype> m_scopeMarks;
    QChar m_decimalPoint;
    QString m_negativeSign;
};

} // namespace vanrik::opendocument
