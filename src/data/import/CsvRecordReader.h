#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vanrik {

// Reads records of delimited values from text, RFC 4180 style: the double quote quotes a cell and, doubled, stands
// for itself; quoted cells may hold delimiters and line breaks; lines end at "\r\n", "\n" or "\r". Malformed input
// never fails: a quote inside an unquoted cell is cell text, text after a closing quote joins the cell, an unclosed
// quote runs to the end. Empty lines are skipped; cells are not trimmed; a line starting with "#" is data.
class CsvRecordReader
{
public:
    CsvRecordReader(QStringView text, QChar delimiter);

    // The next record into cells; false at the end of the text.
    bool Read(QStringList& cells);
    // How far the reader got, as a character offset (for progress).
    qsizetype Position() const noexcept { return m_position; }

private:
    QStringView m_text;
    QChar m_delimiter;
    qsizetype m_position = 0;
};

} // namespace vanrik
