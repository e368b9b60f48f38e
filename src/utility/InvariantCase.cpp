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

} // namespace vanrik
