#include "data/service/LinkAttributionService.h"

namespace vanrik {

namespace {

QString decodeComponent(QByteArray text)
{
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

QString encodeComponent(const QString& text)
{
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')')
            out += QLatin1Char(char(c));
        else if (c == ' ')
            out += QLatin1Char('+');
        else
            out += QStringLiteral("%%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

} // namespace

QUrl LinkAttributionService::SetQueryParameters(const QUrl& uri, const Parameters& parameters)
{
    struct Pair
    {
        QString name;
        QString value;
    };
    QList<Pair> pairs;
    const QByteArray query = uri.query(QUrl::FullyEncoded).toUtf8();
    if (!query.isEmpty()) {
        for (const QByteArray& part : query.split('&')) {
            if (part.isEmpty())
                continue;
            const qsizetype equals = part.indexOf('=');
            if (equals < 0)
                pairs.append({QString(), decodeComponent(part)});
            else
                pairs.append({decodeComponent(part.left(equals)), decodeComponent(part.mid(equals + 1))});
        }
    }
    for (const auto& [name, value] : parameters) {
        const QString text = value.value_or(QString());
        qsizetype first = -1;
        for (qsizetype i = 0; i < pairs.size();) {
            if (pairs[i].name.compare(name, Qt::CaseInsensitive) != 0) {
                ++i;
            } else if (first < 0) {
                first = i;
                pairs[i].value = text;
                ++i;
            } else {
                pairs.removeAt(i);
            }
        }
        if (first < 0)
            pairs.append({name, text});
    }
    QStringList written;
    for (const Pair& pair : pairs)
        written.append(pair.name.isEmpty() ? encodeComponent(pair.value)
                                           : encodeComponent(pair.name) + QLatin1Char('=') + encodeComponent(pair.value));
    QUrl result(uri);
    if (written.isEmpty())
        result.setQuery(QString());
    else
        result.setQuery(written.join(QLatin1Char('&')), QUrl::StrictMode);
    return result;
}

QUrl LinkAttributionService::Attribute(const QUrl& uri, const QString& keyword, const QString& campaign) const
{
    return SetQueryParameters(uri, {{QStringLiteral("mtm_campaign"), campaign}, {QStringLiteral("mtm_kwd"), keyword}});
}

} // namespace vanrik
