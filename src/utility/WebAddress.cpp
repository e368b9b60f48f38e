#include "utility/WebAddress.h"

#include <QStringList>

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

QUrl WebAddress::WithMailFieldsOnly(const QUrl& address)
{
    if (address.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0 || !address.hasQuery())
        return address;
    static const QStringList kKept = {QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("cc"),
                                      QStringLiteral("bcc")};
    QStringList kept;
    // The field names are read decoded, so an escaped name is no way around the list; values stay as written.
    for (const QString& field : address.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString name = QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 0, 0).toUtf8()).toLower();
        if (kKept.contains(name))
            kept.append(field);
    }
    QUrl result = address;
    if (kept.isEmpty())
        result.setQuery(QString());
    else
        result.setQuery(kept.join(QLatin1Char('&')), QUrl::StrictMode);
    return result;
}

} // namespace vanrik
