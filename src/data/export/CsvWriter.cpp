#include "data/export/CsvWriter.h"

#include "data/export/CsvFormulaGuard.h"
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

} // namespace

CsvWriter::CsvWriter(QIODevice& device) : m_device(device) {}

QString CsvWriter::Escape(const QString& field)
{
    const bool formula = CsvFormulaGuard::Needs(field);
    if (!formula && !needsQuotes(field))
        return field;
    // The apostrophe inside the quotes makes the program show the field as the text it is.
    QString quoted = formula ? CsvFormulaGuard::Apply(field) : field;
    quoted.replace(QString(kQuote), QStringLiteral("\"\""));
    return kQuote + quoted + kQuote;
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
