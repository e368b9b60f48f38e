#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <optional>

class QIODevice;

namespace vanrik {

// Guesses the text encoding of an imported file.
class EncodingPredictor
{
public:
    // The encoding announced by a byte-order mark at the start of the bytes, or none.
    static std::optional<QStringConverter::Encoding> DetectBOMBytes(const QByteArray& bomBytes);

    // False for a lone surrogate, an unassigned code point or U+FFFD.
    static bool IsLegalUnicode(const QString& text);

    // The encoding of a seekable stream: its byte-order mark, else UTF-8 when every line decodes
    // cleanly as UTF-8, else Latin-1. Leaves the stream at position 0.
    static QStringConverter::Encoding GuessEncoding(QIODevice& stream);
};

} // namespace vanrik
