#include "utility/WebAddress.h"

namespace vanrik {

QUrl WebAddress::Join(const QString& endpoint, const QString& path)
{
    return Join(QUrl(endpoint.trimmed(), QUrl::StrictMode), path);
}

QUrl WebAddress::Join(const QUrl& endpoint, const QString& path)
{
    if (!endpoint.isValid() || endpoint.isRelative() || endpoint.host().isEmpty())
        return QUrl();
    QString base = endpoint.path();
    while (base.endsWith(u'/'))
        base.chop(1);
    QString tail = path;
    while (tail.startsWith(u'/'))
        tail.remove(0, 1);
    QUrl joined(endpoint);
    joined.setPath(tail.isEmpty() ? base + u'/' : base + u'/' + tail);
    return joined;
}

} // namespace vanrik
