#include "utility/InvariantCase.h"

#include <QChar>

namespace vanrik {

QString InvariantCase::ToUpper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    const qsizetype n = text.size();
    qsizetype w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            // Most texts are ASCII: no table look-up for them.
            const char16_t u = c.unicode();
            dst[w++] = QChar(u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
        } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, text[i + 1]));
            // Simple mappings of supplementary code points stay supplementary, so the pair keeps its two units.
            dst[w++] = QChar(QChar::highSurrogate(upper));
            dst[w++] = QChar(QChar::lowSurrogate(upper));
            ++i;
        } else {
            // A lone surrogate maps to itself.
            dst[w++] = QChar(char16_t(QChar::toUpper(char32_t(c.unicode()))));
        }
    }
    return out;
}

namespace {

// The code unit at i of ToUpper(text): a surrogate pair maps as one code point, each half to its own half.
char16_t upperUnitAt(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
        return QChar::highSurrogate(QChar::toUpper(QChar::surrogateToUcs4(u, text[i + 1].unicode())));
    if (QChar::isLowSurrogate(u) && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()))
        return QChar::lowSurrogate(QChar::toUpper(QChar::surrogateToUcs4(text[i - 1].unicode(), u)));
    return char16_t(QChar::toUpper(char32_t(u)));
}

} // namespace

bool InvariantCase::UpperContains(QStringView text, QStringView upperNeedle)
{
    const qsizetype n = text.size();
    const qsizetype m = upperNeedle.size();
    if (m == 0)
        return true;
    const char16_t first = upperNeedle[0].unicode();
    for (qsizetype start = 0; start + m <= n; ++start) {
        if (upperUnitAt(text, start) != first)
            continue;
        qsizetype k = 1;
        while (k < m && upperUnitAt(text, start + k) == upperNeedle[k].unicode())
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

} // namespace vanrik
