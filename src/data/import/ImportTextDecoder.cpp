#include "data/import/ImportTextDecoder.h"

#include "utility/EncodingPredictor.h"

#include <QStringDecoder>
#include <unicode/ucsdet.h>

#include <array>
#include <memory>

namespace vanrik {

namespace {

// Valid UTF-8 without NUL characters: UTF-16 text of plain letters is valid UTF-8 too, but a list never holds NUL.
bool isValidUtf8(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes); // decoding happens on the conversion
    (void)text;
    return !decoder.hasError();
}

// The charset detector's best guess when it is UTF-16 of either byte order; empty otherwise.
QByteArray detectUtf16(const QByteArray& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), &ucsdet_close);
    if (U_FAILURE(status) || !detector)
        return {};
    // The detector looks at the first 8 KiB anyway; a bounded sample keeps large files cheap.
    const int length = int(qMin<qsizetype>(bytes.size(), 64 * 1024));
    ucsdet_setText(detector.get(), bytes.constData(), length, &status);
    const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || !match)
        return {};
    const char* name = ucsdet_getName(match, &status);
    if (U_FAILURE(status) || !name)
        return {};
    const QByteArray result(name);
    return result == "UTF-16LE" || result == "UTF-16BE" ? result : QByteArray();
}

// Bytes 0x80 to 0x9F of Windows-1252; 0 marks the five bytes it leaves undefined (read as their C1 controls).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = quint8(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && kWindows1252High[b - 0x80] != 0)
            c = kWindows1252High[b - 0x80];
        out[i] = QChar(c);
    }
    return text;
}

} // namespace

QByteArray ImportTextDecoder::GuessEncoding(const QByteArray& bytes)
{
    if (const auto bom = EncodingPredictor::DetectBOMBytes(bytes.left(4))) {
        switch (*bom) {
        case QStringConverter::Utf16LE: return "UTF-16LE";
        case QStringConverter::Utf16BE: return "UTF-16BE";
        case QStringConverter::Utf32LE: return "UTF-32LE";
        case QStringConverter::Utf32BE: return "UTF-32BE";
        default: return "UTF-8";
        }
    }
    if (isValidUtf8(bytes))
        return "UTF-8";
    if (QByteArray utf16 = detectUtf16(bytes); !utf16.isEmpty())
        return utf16;
    return "windows-1252";
}

QString ImportTextDecoder::Decode(const QByteArray& bytes)
{
    const QByteArray name = GuessEncoding(bytes);
    if (name == "windows-1252")
        return decodeWindows1252(bytes);
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (name == "UTF-16LE")
        encoding = QStringConverter::Utf16LE;
    else if (name == "UTF-16BE")
        encoding = QStringConverter::Utf16BE;
    else if (name == "UTF-32LE")
        encoding = QStringConverter::Utf32LE;
    else if (name == "UTF-32BE")
        encoding = QStringConverter::Utf32BE;
    // The default flags drop a leading byte-order mark; broken sequences become U+FFFD, never a failure.
    QStringDecoder decoder(encoding);
    return decoder.decode(bytes);
}

} // namespace vanrik
