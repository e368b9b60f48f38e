#include "opendocument/OpenDocumentCell.h"

#include "opendocument/CellNumberText.h"
#include "opendocument/OpenDocumentXmlWriter.h"
#include "opendocument/XmlCharacters.h"

#include <bit>

namespace vanrik::opendocument {

namespace {

void writeParagraph(OpenDocumentXmlWriter& writer, const QString& text)
{
    QXmlStreamWriter& x = writer.Xml();
    x.writeStartElement(QStringLiteral("text:p"));
    OpenDocumentCell::WriteEncodedText(writer, text);
    x.writeEndElement();
}

void writeNumber(OpenDocumentXmlWriter& writer, double value)
{
    QXmlStreamWriter& x = writer.Xml();
    x.writeAttribute(QStringLiteral("office:value"), CellNumberText::OfficeValue(value));
    x.writeStartElement(QStringLiteral("text:p"));
    x.writeCharacters(CellNumberText::Paragraph(value, writer.DecimalPoint(), writer.NegativeSign()));
    x.writeEndElement();
}

bool isBlankLine(const QString& line)
{
    for (QChar c : line)
        if (!c.isSpace())
            return false;
    return true;
}

bool sameText(const NText& a, const NText& b)
{
    if (!a || !b)
        return !a && !b;
    return a->isNull() == b->isNull() && *a == *b;
}

} // namespace

bool OpenDocumentCell::operator==(const OpenDocumentCell& other) const
{
    if (Style != other.Style || Frame != other.Frame || ColumnsRepeated != other.ColumnsRepeated
        || ColumnsSpanned != other.ColumnsSpanned || RowsSpanned != other.RowsSpanned || EmptyLines != other.EmptyLines
        || Covered != other.Covered || FloatValue.has_value() != other.FloatValue.has_value())
        return false;
    // 0 and -0 are written differently.
    if (FloatValue && std::bit_cast<quint64>(*FloatValue) != std::bit_cast<quint64>(*other.FloatValue))
        return false;
    if (!sameText(Text, other.Text) || !sameText(Formula, other.Formula))
        return false;
    if (Link.isEmpty() || other.Link.isEmpty())
        return Link.isEmpty() && other.Link.isEmpty();
    return Link == other.Link && Link.toString(QUrl::FullyEncoded) == other.Link.toString(QUrl::FullyEncoded);
}

bool OpenDocumentCell::WritesOnlyStyle() const
{
    return !Covered && ColumnsRepeated >= 1 && ColumnsSpanned == 1 && RowsSpanned == 1 && Link.isEmpty()
        && !(Formula && !Formula->isEmpty()) && !(Text && !Text->isEmpty()) && !FloatValue && !Frame;
}

QString OpenDocumentCell::WrittenStyleName() const
{
    return Style ? Style->Name.value_or(QString()) : QStringLiteral("ce1");
}

void OpenDocumentCell::WriteStyleOnly(OpenDocumentXmlWriter& writer, const QString& styleName, qint64 columns)
{
    QXmlStreamWriter& x = writer.Xml();
    x.writeEmptyElement(QStringLiteral("table:table-cell"));
    if (columns != 1)
        x.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(columns));
    writer.WriteCleanAttribute(QStringLiteral("table:style-name"), styleName);
}

QString OpenDocumentCell::LinkText(const QUrl& link)
{
    if (link.scheme().compare(u"sheet", Qt::CaseInsensitive) == 0 && link.authority().isEmpty())
        return u'#' + link.fragment(QUrl::FullyDecoded);
    return link.toString();
}

bool OpenDocumentCell::HasLineBreak() const
{
    return Text && (Text->contains(u'\n') || Text->contains(u'\r'));
}

QStringList OpenDocumentCell::SplitContentLines() const
{
    QString text = Text.value_or(QString());
    // Texts from other systems end their lines with CR LF or a lone CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    switch (EmptyLines) {
    case EmptyLineHandling::Collapse:
        lines.removeIf([](const QString& l) { return l.isEmpty(); });
        break;
    case EmptyLineHandling::Preserve:
        break;
    case EmptyLineHandling::TrimEnds:
        while (!lines.isEmpty() && isBlankLine(lines.front()))
            lines.removeFirst();
        while (!lines.isEmpty() && isBlankLine(lines.back()))
            lines.removeLast();
        break;
    }
    return lines;
}

void OpenDocumentCell::WriteEncodedText(OpenDocumentXmlWriter& writer, const QString& raw)
{
    const QString text = XmlCharacters::IsClean(raw) ? raw : XmlCharacters::Clean(raw);
    QXmlStreamWriter& x = writer.Xml();
    if (!text.contains(u"  ")) {
        x.writeCharacters(text);
        return;
    }
    qsizetype start = 0; // first character not yet written
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u' ' || i + 1 >= text.size() || text[i + 1] != u' ') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == u' ')
            ++end;
        // The text before the run and the run's first blank.
        x.writeCharacters(text.mid(start, i + 1 - start));
        if (end < text.size()) {
            x.writeEmptyElement(QStringLiteral("text:s"));
            x.writeAttribute(QStringLiteral("text:c"), QString::number(end - i - 1));
        }
        start = i = end;
    }
    if (start < text.size())
        x.writeCharacters(text.mid(start));
}

void OpenDocumentCell::WriteTo(OpenDocumentXmlWriter& writer) const
{
    QXmlStreamWriter& x = writer.Xml();
    if (Covered) {
        x.writeEmptyElement(QStringLiteral("table:covered-table-cell"));
        return;
    }
    x.writeStartElement(QStringLiteral("table:table-cell"));
    if (ColumnsRepeated != 1)
        x.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(ColumnsRepeated));
    if (ColumnsSpanned != 1 || RowsSpanned != 1) {
        x.writeAttribute(QStringLiteral("table:number-columns-spanned"), QString::number(ColumnsSpanned));
        x.writeAttribute(QStringLiteral("table:number-rows-spanned"), QString::number(RowsSpanned));
    }
    if (Style)
        writer.WriteCleanAttribute(QStringLiteral("table:style-name"), Style->Name.value_or(QString()));
    else
        x.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ce1"));

    const bool hasText = Text && !Text->isEmpty();
    const bool hasFormula = Formula && !Formula->isEmpty();
    if (!Link.isEmpty()) {
        x.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
        const QString target = LinkText(Link);
        x.writeStartElement(QStringLiteral("text:p"));
        x.writeStartElement(QStringLiteral("text:a"));
        writer.WriteCleanAttribute(QStringLiteral("xlink:href"), target);
        x.writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
        if (hasText) {
            writer.WriteCleanText(*Text);
        } else {
            qsizetype from = 0;
            qsizetype to = target.size();
            while (from < to && target[from] == u'/')
                ++from;
            while (to > from && target[to - 1] == u'/')
                --to;
            writer.WriteCleanText(QStringView(target).mid(from, to - from));
        }
        x.writeEndElement();
        x.writeEndElement();
    } else if (hasFormula && !FloatValue) {
        if (hasText) {
            x.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
            writer.WriteCleanAttribute(QStringLiteral("table:formula"), *Formula);
            writeParagraph(writer, *Text);
        } else {
            writer.WriteCleanAttribute(QStringLiteral("table:formula"), *Formula);
        }
    } else if (hasFormula) {
        x.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("float"));
        writer.WriteCleanAttribute(QStringLiteral("table:formula"), *Formula);
        writeNumber(writer, *FloatValue);
    } else if (hasText) {
        x.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
        if (HasLineBreak()) {
            for (const QString& line : SplitContentLines())
                writeParagraph(writer, line);
        } else {
            writeParagraph(writer, *Text);
        }
    } else if (!FloatValue) {
        if (Frame)
            Frame->WriteTo(writer);
    } else {
        x.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("float"));
        writeNumber(writer, *FloatValue);
    }
    x.writeEndElement();
}

} // namespace vanrik::opendocument
