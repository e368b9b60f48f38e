#pragma once

#include "utility/NText.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vanrik {

// Writes records of text fields as CSV in UTF-8: ";" between fields, CRLF after each record, the double quote
// as quote character. A field is quoted when it holds a quote, the delimiter, any carriage return or line feed,
// or begins or ends with a blank; inside quotes a quote is doubled. Nothing is trimmed. A field that a
// spreadsheet program would run as a formula is written quoted with an apostrophe first (CsvFormulaGuard), which
// the list import takes off again. The device stays open after Close, so a QSaveFile can still be committed by its
// owner.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice& device);

    // An absent value is an empty field.
    void WriteField(const NText& value);
    void NextRecord();
    // Hands the buffered bytes to the device; any later write fails with ObjectDisposedError.
    void Close();
    bool IsClosed() const noexcept { return m_closed; }

    // The field as it stands in the file, quoted where needed.
    static QString Escape(const QString& field);

private:
    void ensureOpen() const;
    void flush();

    QIODevice& m_device;
    QByteArray m_buffer;
    bool m_fieldWritten = false;
    bool m_closed = false;
};

} // namespace vanrik
