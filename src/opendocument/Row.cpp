#include "opendocument/Row.h"

#include "utility/DotNetFormat.h"
#include "utility/Errors.h"

namespace vanrik::opendocument {

namespace {

[[noreturn]] void badFormat()
{
    throw FormatError(QStringLiteral("Input string was not in a correct format."));
}

QString invariantText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return DotNetFormat::formatDouble(value.toDouble());
    case QMetaType::Float:
        return DotNetFormat::formatSingle(value.toFloat());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

} // namespace

Row::Row(const std::vector<OpenDocumentCell>& cells)
{
    InsertCells(cells);
}

void Row::InsertCell(const OpenDocumentCell& cell)
{
    m_cells.push_back(cell);
    for (int i = 1; i < cell.ColumnsSpanned; ++i) {
        OpenDocumentCell covered;
        covered.Covered = true;
        m_cells.push_back(std::move(covered));
    }
}

void Row::InsertCells(const std::vector<OpenDocumentCell>& cells)
{
    for (const OpenDocumentCell& c : cells)
        InsertCell(c);
}

void Row::Insert(qsizetype index, const OpenDocumentCell& cell)
{
    if (index < 0 || index > Count())
        throw ArgumentOutOfRangeError(
            QStringLiteral("Index must be within the bounds of the List. (Parameter 'index')"));
    m_cells.insert(m_cells.begin() + index, cell);
}

void Row::RemoveAt(qsizetype index)
{
    if (index < 0 || index >= Count())
        throw ArgumentOutOfRangeError(QStringLiteral("Index was out of range. (Parameter 'index')"));
    m_cells.erase(m_cells.begin() + index);
}

QString Row::FormatComposite(const QString& format, const QVariantList& arguments)
{
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'}') {
            if (i + 1 < format.size() && format[i + 1] == u'}') {
                out.append(u'}');
                ++i;
                continue;
            }
            badFormat();
        }
        if (c != u'{') {
            out.append(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'{') {
            out.append(u'{');
            ++i;
            continue;
        }
        // {index[,alignment][:format]}
        const qsizetype close = format.indexOf(u'}', i);
        if (close < 0)
            badFormat();
        const QStringView item = QStringView(format).mid(i + 1, close - i - 1);
        qsizetype digitsEnd = 0;
        while (digitsEnd < item.size() && item[digitsEnd].isDigit() && item[digitsEnd].unicode() < 128)
            ++digitsEnd;
        if (digitsEnd == 0)
            badFormat();
        const int index = item.left(digitsEnd).toInt();
        if (index >= arguments.size())
            badFormat();
        QString text = invariantText(arguments.at(index));
        QStringView rest = item.mid(digitsEnd).trimmed();
        if (rest.startsWith(u',')) {
            const qsizetype colon = rest.indexOf(u':');
            bool ok = false;
            const int width = rest.mid(1, colon < 0 ? -1 : colon - 1).trimmed().toInt(&ok);
            if (!ok)
                badFormat();
            if (width > 0)
                text = text.rightJustified(width, u' ');
            else
                text = text.leftJustified(-width, u' ');
            rest = colon < 0 ? QStringView() : rest.mid(colon);
        }
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            badFormat();
        out.append(text);
        i = close;
    }
    return out;
}

void Row::InsertCellsFromTemplateString(
    const std::shared_ptr<OpenDocumentStyle>& style, const QString& templateString, const QVariantList& arguments)
{
    if (templateString.isNull())
        throw ArgumentNullError(QStringLiteral("templateString"));
    const QStringList pieces = templateString.trimmed().split(u'|', Qt::SkipEmptyParts);
    for (const QString& rawPiece : pieces) {
        const QString piece = rawPiece.trimmed();
        OpenDocumentCell cell;
        if (piece == u"*")
            cell.Covered = true;
        else
            cell.Text = FormatComposite(piece, arguments);
        cell.Style = style;
        InsertCell(cell);
    }
}

} // namespace vanrik::opendocument
