#include "utility/DotNetFormat.h"

#include "utility/Errors.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <type_traits>

namespace vanrik {

namespace {

// Digits that guarantee a round trip; below this count the plain layout is kept (so 60 stays "60", not "6E+01").
template <typename T>
constexpr int kRoundTripDigits = std::is_same_v<T, float> ? 9 : 17;

// plainScaleLimit: the most digits before the point that are still written plainly; 0 takes the type's
// round-trip digit count (or the digit count when that is larger).
template <typename T>
int formatFloating(T value, char* out, int plainScaleLimit = 0) noexcept
{
    if (std::isnan(value)) {
        std::memcpy(out, "NaN", 3);
        return 3;
    }
    if (std::isinf(value)) {
        if (value < 0) {
            std::memcpy(out, "-Infinity", 9);
            return 9;
        }
        std::memcpy(out, "Infinity", 8);
        return 8;
    }
    // Shortest round-trip digits in scientific form, e.g. "-1.2345679e+08", then laid out again.
    char sci[48];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char* p = sci;
    const char* end = res.ptr;
    char* o = out;
    if (*p == '-') {
        *o++ = '-';
        ++p;
    }
    char digits[24];
    int nDigits = 0;
    while (p < end && *p != 'e') {
        if (*p != '.')
            digits[nDigits++] = *p;
        ++p;
    }
    int exponent = 0;
    ++p; // 'e'
    const bool negExp = *p == '-';
    ++p;
    while (p < end)
        exponent = exponent * 10 + (*p++ - '0');
    if (negExp)
        exponent = -exponent;

    if (nDigits == 1 && digits[0] == '0') {
        *o++ = '0';
        return int(o - out);
    }
    const int scale = exponent + 1; // digits before the decimal point
    const int maxDigits = plainScaleLimit > 0 ? plainScaleLimit : std::max(nDigits, kRoundTripDigits<T>);
    if (scale > maxDigits || scale < -3) {
        *o++ = digits[0];
        if (nDigits > 1) {
            *o++ = '.';
            std::memcpy(o, digits + 1, nDigits - 1);
            o += nDigits - 1;
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int absExp = exponent < 0 ? -exponent : exponent;
        if (absExp >= 100)
            *o++ = char('0' + absExp / 100);
        *o++ = char('0' + absExp / 10 % 10);
        *o++ = char('0' + absExp % 10);
        return int(o - out);
    }
    if (scale <= 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -scale; ++i)
            *o++ = '0';
        std::memcpy(o, digits, nDigits);
        o += nDigits;
        return int(o - out);
    }
    for (int i = 0; i < scale; ++i)
        *o++ = i < nDigits ? digits[i] : '0';
    if (nDigits > scale) {
        *o++ = '.';
        std::memcpy(o, digits + scale, nDigits - scale);
        o += nDigits - scale;
    }
    return int(o - out);
}

locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Correctly rounded conversion of a clean ASCII number text; out-of-range results come back as the infinity or the
// zero that the value rounds to (from_chars leaves those to us).
template <typename T>
T convertClean(const std::string& clean)
{
    T value{};
    const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (res.ec == std::errc())
        return value;
    if constexpr (std::is_same_v<T, float>)
        return strtof_l(clean.c_str(), nullptr, cLocale());
    else
        return strtod_l(clean.c_str(), nullptr, cLocale());
}

bool isWhite(char16_t c) noexcept { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }
bool isDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

template <typename T>
std::optional<T> parseFloating(QStringView text, unsigned styles)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    if (styles & DotNetFormat::AllowLeadingWhite)
        while (i < n && isWhite(text[i].unicode()))
            ++i;
    if (styles & DotNetFormat::AllowTrailingWhite)
        while (n > i && isWhite(text[n - 1].unicode()))
            --n;
    const QStringView body = text.mid(i, n - i);
    if (body.compare(u"NaN", Qt::CaseInsensitive) == 0)
        return std::numeric_limits<T>::quiet_NaN();
    if (body.compare(u"Infinity", Qt::CaseInsensitive) == 0 || body.compare(u"+Infinity", Qt::CaseInsensitive) == 0)
        return std::numeric_limits<T>::infinity();
    if (body.compare(u"-Infinity", Qt::CaseInsensitive) == 0)
        return -std::numeric_limits<T>::infinity();

    std::string clean;
    clean.reserve(std::size_t(n - i) + 4);
    if (i < n && (text[i] == u'+' || text[i] == u'-') && (styles & DotNetFormat::AllowLeadingSign)) {
        if (text[i] == u'-')
            clean.push_back('-');
        ++i;
    }
    int digitCount = 0;
    bool anyIntegral = false;
    while (i < n) {
        const char16_t c = text[i].unicode();
        if (isDigit(c)) {
            clean.push_back(char(c));
            ++digitCount;
            anyIntegral = true;
        } else if (c == u',' && anyIntegral && (styles & DotNetFormat::AllowThousands)) {
            // group separators are dropped
        } else {
            break;
        }
        ++i;
    }
    if (digitCount == 0)
        clean.push_back('0');
    if (i < n && text[i] == u'.' && (styles & DotNetFormat::AllowDecimalPoint)) {
        clean.push_back('.');
        ++i;
        while (i < n && isDigit(text[i].unicode())) {
            clean.push_back(char(text[i].unicode()));
            ++digitCount;
            ++i;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E') && (styles & DotNetFormat::AllowExponent)) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exp.push_back(char(text[j++].unicode()));
        const qsizetype firstExpDigit = j;
        while (j < n && isDigit(text[j].unicode()))
            exp.push_back(char(text[j++].unicode()));
        if (j > firstExpDigit) {
            clean += exp;
            i = j;
        }
    }
    if (i != n)
        return std::nullopt;
    return convertClean<T>(clean);
}

template <typename T>
std::optional<T> parseJsonFloating(std::string_view text) noexcept
{
    T value{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc() && res.ptr == text.data() + text.size())
        return value;
    if (res.ec != std::errc::result_out_of_range)
        return std::nullopt;
    try {
        const T rounded = convertClean<T>(std::string(text));
        if (std::isinf(rounded))
            return std::nullopt;
        return rounded;
    } catch (...) {
        return std::nullopt;
    }
}

// ---- date-time texts

void put2(char*& o, int v)
{
    *o++ = char('0' + v / 10);
    *o++ = char('0' + v % 10);
}

// yyyy-MM-ddTHH:mm:ss, then the fraction (all seven digits, or trimmed), into o.
void putClock(char*& o, std::int64_t ticks, bool fullFraction)
{
    const QDate d = QDate(1, 1, 1).addDays(ticks / DateTime::TicksPerDay);
    const int y = d.year();
    *o++ = char('0' + y / 1000);
    *o++ = char('0' + y / 100 % 10);
    put2(o, y % 100);
    *o++ = '-';
    put2(o, d.month());
    *o++ = '-';
    put2(o, d.day());
    *o++ = 'T';
    put2(o, int(ticks / DateTime::TicksPerHour % 24));
    *o++ = ':';
    put2(o, int(ticks / DateTime::TicksPerMinute % 60));
    *o++ = ':';
    put2(o, int(ticks / DateTime::TicksPerSecond % 60));
    int fraction = int(ticks % DateTime::TicksPerSecond);
    if (!fullFraction && fraction == 0)
        return;
    char digits[7];
    for (int i = 6; i >= 0; --i) {
        digits[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    int len = 7;
    if (!fullFraction)
        while (digits[len - 1] == '0')
            --len;
    *o++ = '.';
    std::memcpy(o, digits, len);
    o += len;
}

void putOffset(char*& o, int minutes)
{
    *o++ = minutes < 0 ? '-' : '+';
    const int a = minutes < 0 ? -minutes : minutes;
    put2(o, a / 60);
    *o++ = ':';
    put2(o, a % 60);
}

QString formatDateTime(const DateTime& value, bool full)
{
    char buf[40];
    char* o = buf;
    putClock(o, value.ticks(), full);
    if (value.kind() == DateTimeKind::Utc)
        *o++ = 'Z';
    else if (value.kind() == DateTimeKind::Local)
        putOffset(o, DotNetFormat::localOffsetMinutes(value));
    return QString::fromLatin1(buf, o - buf);
}

QString formatDateTimeOffset(const DateTimeOffset& value, bool full)
{
    char buf[40];
    char* o = buf;
    putClock(o, value.clockTicks(), full);
    putOffset(o, value.offsetMinutes());
    return QString::fromLatin1(buf, o - buf);
}

enum class Zone { None, Utc, Offset };

struct IsoParts
{
    std::int64_t clockTicks = 0;
    Zone zone = Zone::None;
    int offsetMinutes = 0;
};

std::optional<IsoParts> parseIso(QStringView t)
{
    const qsizetype len = t.size();
    if (len < 10 || len > 42)
        return std::nullopt;
    auto num = [&](qsizetype at, int count) -> int {
        int v = 0;
        for (int k = 0; k < count; ++k) {
            if (at + k >= len || !isDigit(t[at + k].unicode()))
                return -1;
            v = v * 10 + (t[at + k].unicode() - u'0');
        }
        return v;
    };
    const int year = num(0, 4), month = num(5, 2), day = num(8, 2);
    if (year < 1 || month < 1 || day < 1 || t[4] != u'-' || t[7] != u'-' || month > 12
        || day > QDate(year, month, 1).daysInMonth())
        return std::nullopt;
    IsoParts parts;
    parts.clockTicks = QDate(1, 1, 1).daysTo(QDate(year, month, day)) * DateTime::TicksPerDay;
    qsizetype pos = 10;
    if (pos == len)
        return parts;
    if (t[pos] != u'T' || len < 16 || t[13] != u':')
        return std::nullopt;
    const int hour = num(11, 2), minute = num(14, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    parts.clockTicks += hour * DateTime::TicksPerHour + minute * DateTime::TicksPerMinute;
    pos = 16;
    if (pos < len && t[pos] == u':') {
        const int second = num(pos + 1, 2);
        if (second < 0 || second > 59)
            return std::nullopt;
        parts.clockTicks += second * DateTime::TicksPerSecond;
        pos += 3;
        if (pos < len && t[pos] == u'.') {
            ++pos;
            int digits = 0;
            std::int64_t fraction = 0;
            while (pos < len && isDigit(t[pos].unicode())) {
                if (digits < 7)
                    fraction = fraction * 10 + (t[pos].unicode() - u'0');
                ++digits;
                ++pos;
            }
            if (digits < 1 || digits > 16)
                return std::nullopt;
            for (int k = digits; k < 7; ++k)
                fraction *= 10;
            parts.clockTicks += fraction;
        }
    }
    if (pos == len)
        return parts;
    if (t[pos] == u'Z') {
        parts.zone = Zone::Utc;
        ++pos;
    } else if (t[pos] == u'+' || t[pos] == u'-') {
        const bool negative = t[pos] == u'-';
        const int oh = num(pos + 1, 2);
        int om = 0;
        pos += 3;
        if (pos < len && t[pos] == u':') {
            om = num(pos + 1, 2);
            pos += 3;
        }
        if (oh < 0 || om < 0 || om > 59 || oh * 60 + om > 14 * 60)
            return std::nullopt;
        parts.zone = Zone::Offset;
        parts.offsetMinutes = (negative ? -1 : 1) * (oh * 60 + om);
    }
    if (pos != len)
        return std::nullopt;
    return parts;
}

} // namespace

QString DotNetFormat::formatSingle(float value)
{
    char buf[kNumberBufferSize];
    return QString::fromLatin1(buf, formatSingle(value, buf));
}

QString DotNetFormat::formatDouble(double value)
{
    char buf[kNumberBufferSize];
    return QString::fromLatin1(buf, formatDouble(value, buf));
}

int DotNetFormat::formatSingle(float value, char* out) noexcept { return formatFloating(value, out); }
int DotNetFormat::formatDouble(double value, char* out) noexcept { return formatFloating(value, out); }

int DotNetFormat::formatDoubleShortPlain(double value, char* out) noexcept { return formatFloating(value, out, 15); }

QString DotNetFormat::formatDoubleShortPlain(double value)
{
    char buf[kNumberBufferSize];
    return QString::fromLatin1(buf, formatDoubleShortPlain(value, buf));
}

std::optional<float> DotNetFormat::tryParseSingle(QStringView text, unsigned styles)
{
    return parseFloating<float>(text, styles);
}

std::optional<double> DotNetFormat::tryParseDouble(QStringView text, unsigned styles)
{
    return parseFloating<double>(text, styles);
}

std::optional<std::int64_t> DotNetFormat::tryParseInt64(QStringView text, unsigned styles)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    if (styles & AllowLeadingWhite)
        while (i < n && isWhite(text[i].unicode()))
            ++i;
    if (styles & AllowTrailingWhite)
        while (n > i && isWhite(text[n - 1].unicode()))
            --n;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-') && (styles & AllowLeadingSign)) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        return std::nullopt;
    // Accumulate as a negative number so that the minimum value fits.
    std::int64_t acc = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (!isDigit(c))
            return std::nullopt;
        const int d = c - u'0';
        if (acc < (std::numeric_limits<std::int64_t>::min() + d) / 10)
            return std::nullopt;
        acc = acc * 10 - d;
    }
    if (!negative) {
        if (acc == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        acc = -acc;
    }
    return acc;
}

std::optional<std::int32_t> DotNetFormat::tryParseInt32(QStringView text, unsigned styles)
{
    const auto v = tryParseInt64(text, styles);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*v);
}

std::optional<float> DotNetFormat::parseJsonSingle(std::string_view text) noexcept
{
    return parseJsonFloating<float>(text);
}

std::optional<double> DotNetFormat::parseJsonDouble(std::string_view text) noexcept
{
    return parseJsonFloating<double>(text);
}

QString DotNetFormat::formatIsoDateTime(const DateTime& value) { return formatDateTime(value, false); }
QString DotNetFormat::formatRoundtripDateTime(const DateTime& value) { return formatDateTime(value, true); }
QString DotNetFormat::formatIsoDateTimeOffset(const DateTimeOffset& value) { return formatDateTimeOffset(value, false); }
QString DotNetFormat::formatRoundtripDateTimeOffset(const DateTimeOffset& value)
{
    return formatDateTimeOffset(value, true);
}

int DotNetFormat::localOffsetMinutes(const DateTime& localClock)
{
    const DateTime clock = localClock.withKind(DateTimeKind::Local);
    const QDateTime local = clock.toQDateTime();
    if (local.isValid())
        return local.offsetFromUtc() / 60;
    // A wall-clock time skipped by a daylight-saving change: take the offset in force just before it.
    return QDateTime(clock.toQDate(), QTime(0, 0), Qt::UTC)
               .addMSecs((clock.ticks() % DateTime::TicksPerDay) / DateTime::TicksPerMillisecond)
               .toLocalTime()
               .offsetFromUtc()
        / 60;
}

std::optional<DateTime> DotNetFormat::tryParseIsoDateTime(QStringView text)
{
    const auto parts = parseIso(text);
    if (!parts)
        return std::nullopt;
    try {
        switch (parts->zone) {
        case Zone::None:
            return DateTime(parts->clockTicks, DateTimeKind::Unspecified);
        case Zone::Utc:
            return DateTime(parts->clockTicks, DateTimeKind::Utc);
        case Zone::Offset:
            return DateTime(parts->clockTicks - std::int64_t(parts->offsetMinutes) * DateTime::TicksPerMinute,
                            DateTimeKind::Utc)
                .toLocalTime();
        }
    } catch (const ArgumentError&) {
    }
    return std::nullopt;
}

std::optional<DateTimeOffset> DotNetFormat::tryParseIsoDateTimeOffset(QStringView text)
{
    const auto parts = parseIso(text);
    if (!parts)
        return std::nullopt;
    try {
        const int offset = parts->zone == Zone::Offset ? parts->offsetMinutes
            : parts->zone == Zone::Utc                 ? 0
                                                       : localOffsetMinutes(DateTime(parts->clockTicks));
        return DateTimeOffset(parts->clockTicks, offset);
    } catch (const ArgumentError&) {
    }
    return std::nullopt;
}

QString DotNetFormat::formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString DotNetFormat::formatTimeSpan(std::int64_t ticks)
{
    constexpr std::int64_t ticksPerSecond = 10000000;
    QString text;
    // The magnitude as unsigned, so the smallest value does not overflow.
    std::uint64_t rest = ticks < 0 ? std::uint64_t(0) - std::uint64_t(ticks) : std::uint64_t(ticks);
    if (ticks < 0)
        text += u'-';
    const std::uint64_t fraction = rest % ticksPerSecond;
    rest /= ticksPerSecond;
    const std::uint64_t seconds = rest % 60;
    rest /= 60;
    const std::uint64_t minutes = rest % 60;
    rest /= 60;
    const std::uint64_t hours = rest % 24;
    const std::uint64_t days = rest / 24;
    if (days > 0)
        text += QString::number(days) + u'.';
    text += QStringLiteral("%1:%2:%3")
                .arg(hours, 2, 10, QLatin1Char('0'))
                .arg(minutes, 2, 10, QLatin1Char('0'))
                .arg(seconds, 2, 10, QLatin1Char('0'));
    if (fraction > 0)
        text += u'.' + QStringLiteral("%1").arg(fraction, 7, 10, QLatin1Char('0'));
    return text;
}

namespace {

// Fixed tables, so the texts do not follow the system's locale data.
constexpr const char16_t* kGermanDays[] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag",
                                           u"Samstag", u"Sonntag"};
constexpr const char16_t* kEnglishDays[] = {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday",
                                            u"Saturday", u"Sunday"};
constexpr const char16_t* kGermanMonths[] = {u"Januar", u"Februar", u"M\u00e4rz", u"April", u"Mai", u"Juni",
                                             u"Juli", u"August", u"September", u"Oktober", u"November",
                                             u"Dezember"};
constexpr const char16_t* kEnglishMonths[] = {u"January", u"February", u"March", u"April", u"May", u"June",
                                              u"July", u"August", u"September", u"October", u"November",
                                              u"December"};

} // namespace

QString DotNetFormat::formatShortDate(const DateTime& value, bool english)
{
    const QDate d = value.toQDate();
    if (english)
        return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString DotNetFormat::formatIsoDate(const DateTime& value)
{
    const QDate d = value.toQDate();
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString DotNetFormat::formatFixedNoDecimals(double value)
{
    if (!std::isfinite(value))
        return formatDouble(value);
    // std::round goes half away from zero on the exact binary value, which is what the layout asks for; the
    // rounded value is a whole number that %.0f writes exactly.
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
    return QString::fromLatin1(buffer, n);
}

QString DotNetFormat::formatSingleOneOptionalDecimal(float value) { return formatSingleOptionalDecimals(value, 1); }

QString DotNetFormat::formatSingleOptionalDecimals(float value, int decimals)
{
    if (!std::isfinite(value))
        return formatSingle(value);
    decimals = std::max(0, decimals);
    // Seven significant digits as d.dddddde±XX, then decimal rounding on those digits (no second binary rounding).
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", double(std::fabs(value)));
    std::string digits;
    for (const char* p = buffer; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') // whatever the C locale's decimal point
            digits.push_back(*p);
    }
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // Value = 0.d1d2...d7 * 10^(exponent + 1); keep the digits up to the last decimal asked for.
    int pointPos = exponent + 1; // digits before the decimal point
    if (pointPos < 0) {
        digits.insert(0, std::size_t(-pointPos), '0');
        pointPos = 0;
    }
    while (int(digits.size()) < pointPos + decimals + 1)
        digits.push_back('0');
    std::string kept = digits.substr(0, std::size_t(pointPos + decimals));
    if (digits[std::size_t(pointPos + decimals)] >= '5') {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[std::size_t(i)] == '9')
            kept[std::size_t(i--)] = '0';
        if (i >= 0)
            ++kept[std::size_t(i)];
        else {
            kept.insert(0, 1, '1');
            ++pointPos;
        }
    }
    std::string integral = kept.substr(0, std::size_t(pointPos));
    std::string fraction = kept.substr(std::size_t(pointPos));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const std::size_t firstNonZero = integral.find_first_not_of('0');
    integral = firstNonZero == std::string::npos ? std::string("0") : integral.substr(firstNonZero);
    std::string out = std::signbit(value) ? "-" : "";
    out += integral;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString DotNetFormat::formatLongDate(const DateTime& value, bool english)
{
    const QDate d = value.toQDate();
    const int weekday = d.dayOfWeek() - 1;
    if (english)
        return QStringLiteral("%1, %2 %3, %4")
            .arg(QString::fromUtf16(kEnglishDays[weekday]), QString::fromUtf16(kEnglishMonths[d.month() - 1]))
            .arg(d.day())
            .arg(d.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1, %2. %3 %4")
        .arg(QString::fromUtf16(kGermanDays[weekday]))
        .arg(d.day())
        .arg(QString::fromUtf16(kGermanMonths[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

} // namespace vanrik
