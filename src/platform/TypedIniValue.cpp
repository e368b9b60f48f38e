#include "platform/TypedIniValue.h"

namespace vanrik {

namespace {
QString quote(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out + u'"';
}

// Reads one quoted text at pos; moves pos past it.
bool unquote(QStringView s, qsizetype& pos, QString& out)
{
    if (pos >= s.size() || s[pos] != u'"')
        return false;
    ++pos;
    out.clear();
    while (pos < s.size()) {
        const QChar c = s[pos++];
        if (c == u'"')
            return true;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (pos >= s.size())
            return false;
        switch (s[pos++].unicode()) {
        case u'\\': out += u'\\'; break;
        case u'"': out += u'"'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        default: return false;
        }
    }
    return false;
}

bool hexNumber(QStringView digits, int maxDigits, std::uint64_t& out)
{
    if (digits.isEmpty() || digits.size() > maxDigits)
        return false;
    out = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const int d = (u >= u'0' && u <= u'9') ? u - u'0'
            : (u >= u'a' && u <= u'f')         ? u - u'a' + 10
            : (u >= u'A' && u <= u'F')         ? u - u'A' + 10
                                               : -1;
        if (d < 0)
            return false;
        out = out * 16 + std::uint64_t(d);
    }
    return true;
}
} // namespace

QString TypedIniValue::format() const
{
    switch (kind) {
    case TypedIniKind::String:
        return quote(text);
    case TypedIniKind::MultiString: {
        QStringList parts;
        for (const QString& line : lines)
            parts << quote(line);
        return QStringLiteral("multi:") + parts.join(u',');
    }
    case TypedIniKind::DWord:
        return QStringLiteral("dword:%1").arg(dword, 8, 16, QLatin1Char('0'));
    case TypedIniKind::QWord:
        return QStringLiteral("qword:%1").arg(qword, 16, 16, QLatin1Char('0'));
    case TypedIniKind::Binary: {
        QStringList parts;
        for (const char b : bytes)
            parts << QStringLiteral("%1").arg(quint8(b), 2, 16, QLatin1Char('0'));
        return QStringLiteral("hex:") + parts.join(u',');
    }
    case TypedIniKind::Unknown:
        break;
    }
    return text;
}

TypedIniValue TypedIniValue::parse(QStringView raw)
{
    const QStringView s = raw.trimmed();
    TypedIniValue unknown;
    unknown.text = s.toString();

    if (s.startsWith(u'"')) {
        qsizetype pos = 0;
        QString text;
        if (unquote(s, pos, text) && pos == s.size())
            return string(text);
        return unknown;
    }
    if (s.startsWith(u"multi:")) {
        QStringList lines;
        const QStringView rest = s.mid(6).trimmed();
        qsizetype pos = 0;
        while (pos < rest.size()) {
            QString line;
            if (!unquote(rest, pos, line))
                return unknown;
            lines << line;
            while (pos < rest.size() && rest[pos].isSpace())
                ++pos;
            if (pos < rest.size()) {
                if (rest[pos] != u',')
                    return unknown;
                ++pos;
                while (pos < rest.size() && rest[pos].isSpace())
                    ++pos;
                if (pos == rest.size())
                    return unknown;
            }
        }
        return multiString(lines);
    }
    std::uint64_t n = 0;
    if (s.startsWith(u"dword:"))
        return hexNumber(s.mid(6), 8, n) ? fromDWord(std::uint32_t(n)) : unknown;
    if (s.startsWith(u"qword:"))
        return hexNumber(s.mid(6), 16, n) ? fromQWord(n) : unknown;
    if (s.startsWith(u"hex:")) {
        QByteArray bytes;
        const QStringView rest = s.mid(4).trimmed();
        if (!rest.isEmpty()) {
            for (const QStringView part : rest.split(u',')) {
                if (!hexNumber(part.trimmed(), 2, n))
                    return unknown;
                bytes.append(char(n));
            }
        }
        return binary(bytes);
    }
    return unknown;
}

} // namespace vanrik
