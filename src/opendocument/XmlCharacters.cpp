#include "opendocument/XmlCharacters.h"

namespace vanrik::opendocument {

namespace {

// Length of the valid character at i (1 or 2 code units), or 0 when it must be dropped.
qsizetype validLength(QStringView text, qsizetype i) noexcept
{
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r' ? 1 : 0;
    if (c == 0xFFFE || c == 0xFFFF)
        return 0;
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? 2 : 0;
    if (QChar::isLowSurrogate(c))
        return 0;
    return 1;
}

} // namespace

bool XmlCharacters::IsClean(QStringView text) noexcept
{
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        // The common case: printable and not a surrogate.
        if (c >= 0x20 && c < 0xD800) {
            ++i;
            continue;
        }
        const qsizetype n = validLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

QString XmlCharacters::Clean(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = validLength(text, i);
        if (n == 0) {
            ++i;
            continue;
        }
        out.append(text.mid(i, n));
        i += n;
    }
    return out;
}

} // namespace vanrik::opendocument
