#include "utility/SafeFilename.h"

namespace vanrik {

QString SafeFilename::ConvertToAllowedFileName(const NText& name)
{
    if (!name)
        return QString();
    QString result = *name;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u'|' || u == u'/' || u == u'\\' || u == u':' || u == u'*' || u == u'?' || u == u'"' ||
            u == u'<' || u == u'>')
            c = u'_';
    }
    qsizetype dots = 0;
    while (dots < result.size() && result[dots] == u'.')
        ++dots;
    return result.mid(dots);
}

} // namespace vanrik
