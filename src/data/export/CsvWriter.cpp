#include "data/export/CsvWriter.h"

#include "utility/Errors.h"

#include <QIODevice>

namespace vanrik {

namespace {

constexpr char16_t kDelimiter = u';';
constexpr char16_t kQuote = u'"';
// Large lists are handed to the device in pieces of this size.
constexpr qsizetype kFlushSize = 64 * 1024;

bool needsQuotes(const QString& field)
{
    if (field.isEmpty())
        return false;
    if (field.front() == u' ' || field.back() == u' ')
        return true;
    for (const QChar c : field)
        if (c == kQuote || c == kDelimiter || c == u'\r' || c == u'\n')
            return true;
    return false;
}

// A sign followed by digits, with a decimal part after a point or a comma: a value, not a formula.
bool isPlainNumber(const QString& field)
{
    qsizetype i = field.front() == u'+' || field.front() == u'-' ? 1 : 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < field.size() && field[i] >= u'0' && field[i] <= u'9')
            ++i;
        return i > from;
    };
    if (!digits())
        return false;
    if (i < field.size() && (field[i] == u'.' || field[i] == u',')) {
        ++i;
        if (!digits())
            return false;
    }
    return i == field.size();
}

// A spreadsheet program takes a field that begins like this for a formula and runs it.
bool startsLikeAFormula(const QString& field)
{
    if (field.isEmpty())
        return false;
    const QChar first = field.front();
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' && first != u'\r')
        return false;
    return !isPlainNumber(field);
}

} // namespace

CsvWriter::CsvWriter(QIODevice& device) : m_device(device) {}

QString CsvWriter::Escape(const QString& field)
{
    const bool formula = startsLikeAFormula(field);
    if (!formula && !needsQuotes(field))
        return field;
    QString quoted = field;
    quoted.replace(QString(kQuote), QStringLiteral("\"\""));
    // The apostrophe inside the quotes makes the program show the field as the text it is.
    return formula ? kQuote + QStringLiteral("'") + quoted + kQuote : kQuote + quoted + kQuote;
}

void CsvWriter::ensureOpen() const
{
    if (m_closed)
        throw ObjectDisposedError(QStringLiteral("Cannot write to a closed CSV writer."));
}

void CsvWriter::WriteField(const NText& value)
{
    ensureOpen();
    if (m_fieldWritten)
        m_buffer.append(';');
    m_buffer.append(Escape(value.value_or(QString())).toUtf8());
    m_fieldWritten = true;
}

void CsvWriter::NextRecord()
{
    ensureOpen();
    m_buffer.append("\r\n");
    m_fieldWritten = false;
    if (m_buffer.size() >= kFlushSize)
        flush();
}

void CsvWriter::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    flush();
}

void CsvWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    const qint64 written = m_device.write(m_buffer);
    if (written != m_buffer.size())
        throw IOError(QStringLiteral("Could not write the CSV file: %1").arg(m_device.errorString()));
    m_buffer.clear();
}

} // namespace vanrik
