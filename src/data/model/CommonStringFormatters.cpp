#include "data/model/CommonStringFormatters.h"

#include <QRegularExpression>

namespace vanrik {

namespace {

// Any Unicode decimal digit counts, as in the digit runs the key replaces.
const QRegularExpression& numberRegex()
{
    static const QRegularExpression re(QStringLiteral("\\d+"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// The run's value when it is ASCII digits of at most 2147483647 (leading zeros allowed).
std::optional<qint64> parseRun(QStringView run)
{
    qint64 value = 0;
    for (QChar ch : run) {
        const char16_t u = ch.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        if (value > 2147483647)
            return std::nullopt;
    }
    return value;
}

} // namespace

QString CommonStringFormatters::ToOrderable(const NText& text)
{
    if (!text)
        return QString();
    const QString trimmed = text->trimmed();
    QString result;
    result.reserve(trimmed.size() + 16);
    qsizetype last = 0;
    auto it = numberRegex().globalMatch(trimmed);
    while (it.hasNext()) {
        const auto m = it.next();
        result += QStringView(trimmed).mid(last, m.capturedStart() - last);
        if (const auto value = parseRun(m.capturedView()))
            result += QString::number(*value).rightJustified(8, QLatin1Char('0'));
        last = m.capturedEnd();
    }
    result += QStringView(trimmed).mid(last);
    return result;
}

NText CommonStringFormatters::GetOrderableValue(const NText& value, NText& cachedValue, NText& cachedKey)
{
    if (ordinalEquals(value, cachedValue))
        return cachedKey;
    cachedValue = value;
    cachedKey = ToOrderable(value);
    return cachedKey;
}

QString CommonStringFormatters::FormatComposite(const QString& format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 32);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if ((c == u'{' || c == u'}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == u'{') {
            const auto close = format.indexOf(u'}', i + 1);
            bool ok = false;
            const int index = close > i ? QStringView(format).mid(i + 1, close - i - 1).toInt(&ok) : -1;
            if (ok && index >= 0 && index < args.size()) {
                out += args[index];
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace vanrik
