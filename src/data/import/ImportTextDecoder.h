#pragma once

#include <QByteArray>
#include <QString>

namespace vanrik {

// Turns the bytes of an imported list into text. The encoding is guessed in this order: a byte-order mark decides;
// valid UTF-8 (without NUL characters) is UTF-8; UTF-16 without a mark is taken when the charset detector names it; everything else is
// Windows-1252 (which reads every ISO-8859-1 letter the same and adds the quotes, dashes and euro sign of
// spreadsheet exports).
class ImportTextDecoder
{
public:
    // "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE" or "windows-1252".
    static QByteArray GuessEncoding(const QByteArray& bytes);
    // The text of the bytes in the guessed encoding, without a byte-order mark.
    static QString Decode(const QByteArray& bytes);
};

} // namespace vanrik
