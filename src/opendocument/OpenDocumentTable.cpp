#include "opendocument/OpenDocumentTable.h"

#include "opendocument/OpenDocumentTableRow.h"
#include "opendocument/OpenDocumentXmlWriter.h"
#include "opendocument/XmlCharacters.h"
#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

#include <limits>

namespace vanrik::opendocument {

const SerializedMembers& OpenDocumentTable::Serializers()
{
    static const SerializedMembers kMembers{
        Attribute<&OpenDocumentTable::m_name>(u"table", u"name"),
        Child<&OpenDocumentTable::Shapes>(),
        Attribute<&OpenDocumentTable::StyleName>(u"table", u"style-name"),
        Child<&OpenDocumentTable::Columns>(),
    };
    return kMembers;
}

OpenDocumentTable::OpenDocumentTable(const QString& name)
{
    SetName(name.isNull() ? NText() : NText(name.left(31)));
}

void OpenDocumentTable::SetName(const NText& value)
{
    if (!value)
        throw ArgumentNullError(QStringLiteral("value"));
    if (value->size() >= 32)
        throw ArgumentError(QStringLiteral("Table name too long (31 char. max)"));
    m_name = WrittenName(*value);
}

QString OpenDocumentTable::WrittenName(const QString& name)
{
    // A name of nothing but dropped characters is no name either.
    const QString escaped = name.isEmpty() ? QString() : EscapeTableName(name);
    return escaped.isEmpty() ? QStringLiteral("Tabelle 1") : escaped;
}

QString OpenDocumentTable::EscapeTableName(const QString& name)
{
    // The name as the file holds it: what XML cannot carry is dropped here rather than by the writer, so that
    // names compare as they are written; a line break has no place in a sheet's tab.
    QString out = XmlCharacters::IsClean(name) ? name : XmlCharacters::Clean(name);
    out.replace(u'\r', u'_')
        .replace(u'\n', u'_')
        .replace(u'[', u'(')
        .replace(u']', u')')
        .replace(u'*', u'"')
        .replace(u'?', u'!')
        .replace(u':', u';')
        .replace(u'/', u'|')
        .replace(u'\\', u'|')
        .replace(u'\'', u'|');
    if (out == u"History")
        return QStringLiteral("Tabelle 1");
    return out.replace(u'.', u';').replace(u' ', u'_');
}

int OpenDocumentTable::ParseNumberColumnsRepeated(const Column& column)
{
    if (!column.NumberColumnsRepeated)
        return 0;
    return DotNetFormat::tryParseInt32(*column.NumberColumnsRepeated).value_or(0);
}

int OpenDocumentTable::TotalNumberOfColumns() const
{
    qint64 total = 0;
    for (const Column& c : Columns)
        total += ParseNumberColumnsRepeated(c);
    return int(std::min<qint64>(total, std::numeric_limits<int>::max()));
}

void OpenDocumentTable::AddColumn(const Column& column)
{
    Columns.push_back(column);
    if (qsizetype(Columns.size()) == m_columnCountAtTotal + 1)
        m_columnTotal += ParseNumberColumnsRepeated(column);
    else
        m_columnTotal = TotalNumberOfColumns();
    m_columnCountAtTotal = qsizetype(Columns.size());
    if (m_columnTotal > MaxColumns)
        throw InvalidOperationError(QStringLiteral("Tables shall not have more than %1 Columns").arg(MaxColumns));
}

void OpenDocumentTable::AddColumns(const std::vector<Column>& columns)
{
    for (const Column& c : columns)
        AddColumn(c);
}

void OpenDocumentTable::WriteTable(OpenDocumentXmlWriter& writer) const
{
    // The columns are padded to the sheet's width only in the file: the last column stands for the rest.
    const auto writeColumns = [this](OpenDocumentXmlWriter& w) {
        if (Columns.empty())
            return;
        const int total = TotalNumberOfColumns();
        for (std::size_t i = 0; i + 1 < Columns.size(); ++i)
            Columns[i].WriteTo(w);
        Column last = Columns.back();
        const int padded = kSheetColumns - (total - ParseNumberColumnsRepeated(last));
        if (padded >= 1)
            last.NumberColumnsRepeated = QString::number(padded);
        last.WriteTo(w);
    };
    const auto writeRows = [this](OpenDocumentXmlWriter& w) {
        QXmlStreamWriter& x = w.Xml();
        for (const Row& row : Rows) {
            x.writeStartElement(QStringLiteral("table:table-row"));
            if (row.Style)
                w.WriteCleanAttribute(QStringLiteral("table:style-name"), row.Style->Name.value_or(QString()));
            else
                x.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ro1"));
            qint64 used = 0;
            // Empty cells of one style in a row are written as one element standing for all their columns.
            QString pendingStyle;
            qint64 pending = 0;
            const auto flush = [&] {
                if (pending > 0)
                    OpenDocumentCell::WriteStyleOnly(w, pendingStyle, pending);
                pending = 0;
            };
            for (const Row::Run& run : row.Runs()) {
                const OpenDocumentCell& cell = run.Cell();
                used += qint64(cell.ColumnsRepeated) * run.Count;
                if (cell.WritesOnlyStyle()) {
                    QString style = cell.WrittenStyleName();
                    if (pending > 0 && style != pendingStyle)
                        flush();
                    pendingStyle = std::move(style);
                    pending += qint64(cell.ColumnsRepeated) * run.Count;
                    continue;
                }
                flush();
                for (qsizetype i = 0; i < run.Count; ++i)
                    cell.WriteTo(w);
            }
            flush();
            if (kSheetColumns - used > 0) {
                OpenDocumentTableCell padding;
                padding.NumberColumnsRepeated = int(kSheetColumns - used);
                padding.WriteTo(w);
            }
            x.writeEndElement();
        }
        const qint64 rest = kSheetRows - qint64(Rows.size());
        if (rest > 0) {
            OpenDocumentTableRow padding;
            padding.NumberRowsRepeated = QString::number(rest);
            padding.StyleName = QStringLiteral("ro1");
            OpenDocumentTableCell cell;
            cell.NumberColumnsRepeated = kSheetColumns;
            padding.TableCells.push_back(cell);
            padding.WriteTo(w);
        }
    };
    // The same attributes and children as the member table, with the padded columns and the rows.
    writer.StartElement(u"table", u"table");
    writer.WriteAttribute(u"table", u"name", m_name.value_or(QString()));
    if (StyleName)
        writer.WriteAttribute(u"table", u"style-name", *StyleName);
    if (Shapes)
        Shapes->WriteTo(writer);
    writeColumns(writer);
    writeRows(writer);
    writer.EndElement();
}

} // namespace vanrik::opendocument
