#include "utility/EncodingPredictor.h"

#include "utility/Errors.h"

#include <QIODevice>
#include <QStringDecoder>

namespace vanrik {

std::optional<QStringConverter::Encoding> EncodingPredictor::DetectBOMBytes(const QByteArray& bomBytes)
{
    const qsizetype n = bomBytes.size();
    auto at = [&](qsizetype i) { return quint8(bomBytes[i]); };
    if (n < 2)
        return std::nullopt;
    if (at(0) == 0xFF && at(1) == 0xFE && (n < 4 || at(2) != 0 || at(3) != 0))
        return QStringConverter::Utf16LE;
    if (at(0) == 0xFE && at(1) == 0xFF)
        return QStringConverter::Utf16BE;
    if (n == 2)
        return std::nullopt;
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return QStringConverter::Utf8;
    if (at(0) == 0x2B && at(1) == 0x2F && at(2) == 0x76)
        return std::nullopt; // UTF-7 is not offered
    if (n < 4)
        return std::nullopt;
    if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0)
        return QStringConverter::Utf32LE;
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
        return QStringConverter::Utf32BE;
    return std::nullopt;
}

bool EncodingPredictor::IsLegalUnicode(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        char32_t codePoint = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 >= n || !text[i + 1].isLowSurrogate())
                return false;
            codePoint = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
        if (codePoint == 0xFFFD || QChar::category(codePoint) == QChar::Other_NotAssigned)
            return false;
    }
    return true;
}

QStringConverter::Encoding EncodingPredictor::GuessEncoding(QIODevice& stream)
{
    if (stream.isSequential())
        throw NotSupportedError(QStringLiteral("The stream must be seekable."));
    stream.seek(0);
    const QByteArray head = stream.read(qMin<qint64>(stream.size(), 4));
    stream.seek(0);
    if (const auto bom = DetectBOMBytes(head))
        return *bom;

    bool legal = true;
    while (legal && !stream.atEnd()) {
        // Lines split at line feeds, which never occur inside a UTF-8 sequence.
        const QByteArray line = stream.readLine();
        if (line.isEmpty())
            break;
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        legal = IsLegalUnicode(decoder.decode(line));
    }
    stream.seek(0);
    return legal ? QStringConverter::Utf8 : QStringConverter::Latin1;
}

} // namespace vanrik
