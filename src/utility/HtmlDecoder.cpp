#include "utility/HtmlDecoder.h"

#include <QHash>

namespace vanrik {

namespace {

// The names feeds use in practice: the markup characters, Latin-1 and the common typographic marks.
const QHash<QString, char32_t>& namedReferences()
{
    static const QHash<QString, char32_t> names = [] {
        QHash<QString, char32_t> n{
            {QStringLiteral("quot"), 34},     {QStringLiteral("amp"), 38},      {QStringLiteral("apos"), 39},
            {QStringLiteral("lt"), 60},       {QStringLiteral("gt"), 62},       {QStringLiteral("OElig"), 338},
            {QStringLiteral("oelig"), 339},   {QStringLiteral("Scaron"), 352},  {QStringLiteral("scaron"), 353},
            {QStringLiteral("Yuml"), 376},    {QStringLiteral("fnof"), 402},    {QStringLiteral("circ"), 710},
            {QStringLiteral("tilde"), 732},   {QStringLiteral("ensp"), 8194},   {QStringLiteral("emsp"), 8195},
            {QStringLiteral("thinsp"), 8201}, {QStringLiteral("zwnj"), 8204},   {QStringLiteral("zwj"), 8205},
            {QStringLiteral("lrm"), 8206},    {QStringLiteral("rlm"), 8207},    {QStringLiteral("ndash"), 8211},
            {QStringLiteral("mdash"), 8212},  {QStringLiteral("lsquo"), 8216},  {QStringLiteral("rsquo"), 8217},
            {QStringLiteral("sbquo"), 8218},  {QStringLiteral("ldquo"), 8220},  {QStringLiteral("rdquo"), 8221},
            {QStringLiteral("bdquo"), 8222},  {QStringLiteral("dagger"), 8224}, {QStringLiteral("Dagger"), 8225},
            {QStringLiteral("bull"), 8226},   {QStringLiteral("hellip"), 8230}, {QStringLiteral("permil"), 8240},
            {QStringLiteral("prime"), 8242},  {QStringLiteral("Prime"), 8243},  {QStringLiteral("lsaquo"), 8249},
            {QStringLiteral("rsaquo"), 8250}, {QStringLiteral("euro"), 8364},   {QStringLiteral("trade"), 8482},
            {QStringLiteral("larr"), 8592},   {QStringLiteral("rarr"), 8594},   {QStringLiteral("minus"), 8722},
        };
        // U+00A0 to U+00FF in code-point order.
        static const char* const latin1[] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
            "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
            "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
            "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
            "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
            "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
            "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
            "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
            "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
            "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        for (int i = 0; i < 96; ++i)
            n.insert(QString::fromLatin1(latin1[i]), char32_t(0xA0 + i));
        return n;
    }();
    return names;
}

// The character of one reference body (between "&" and ";"), or 0 when it names none.
char32_t resolve(QStringView body)
{
    if (body.size() >= 2 && body[0] == u'#') {
        const bool hex = body[1] == u'x' || body[1] == u'X';
        const QStringView digits = body.mid(hex ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 8)
            return 0;
        for (QChar c : digits) {
            const bool ok = hex ? (c.isDigit() && c.unicode() < 128) || (c.toLower() >= u'a' && c.toLower() <= u'f')
                                : c >= u'0' && c <= u'9';
            if (!ok)
                return 0;
        }
        bool ok = false;
        const uint value = digits.toUInt(&ok, hex ? 16 : 10);
        if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        return char32_t(value);
    }
    return namedReferences().value(body.toString(), 0);
}

} // namespace

QString HtmlDecoder::Decode(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'&') {
            const qsizetype end = text.indexOf(u';', i + 1);
            // Names are short; a far-away ";" closes no reference.
            if (end > i + 1 && end - i <= 33) {
                const QStringView body = QStringView(text).mid(i + 1, end - i - 1);
                if (const char32_t decoded = resolve(body)) {
                    out += QString::fromUcs4(&decoded, 1);
                    i = end + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace vanrik
