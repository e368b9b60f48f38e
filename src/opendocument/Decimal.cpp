#include "opendocument/Decimal.h"

#include "utility/Errors.h"

#include <cmath>
#include <functional>

namespace vanrik::opendocument {

namespace {

constexpr Int128 kMaxMantissa = (Int128(1) << 96) - 1;
constexpr Int128 kInt128Max = Int128(~UInt128(0) >> 1);

Int128 pow10(int n) noexcept
{
    Int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

Int128 abs128(Int128 v) noexcept { return v < 0 ? -v : v; }

[[noreturn]] void tooLarge()
{
    throw OverflowError(QStringLiteral("Value was either too large or too small for a Decimal."));
}

// Drops fraction digits until the value fits, rounding half away from zero.
Decimal fitted(Int128 mantissa, int scale)
{
    while (scale > Decimal::kMaxScale || (abs128(mantissa) > kMaxMantissa && scale > 0)) {
        const Int128 rest = mantissa % 10;
        mantissa /= 10;
        if (rest >= 5)
            ++mantissa;
        else if (rest <= -5)
            --mantissa;
        --scale;
    }
    return Decimal::FromParts(mantissa, scale);
}

} // namespace

Decimal Decimal::FromParts(Int128 mantissa, int scale)
{
    if (scale < 0 || scale > kMaxScale || abs128(mantissa) > kMaxMantissa)
        tooLarge();
    Decimal d;
    d.m_mantissa = mantissa;
    d.m_scale = scale;
    return d;
}

Decimal Decimal::Parse(QStringView text)
{
    const auto fail = [&] {
        throw FormatError(QStringLiteral("The input string '%1' was not in a correct format.").arg(text));
    };
    qsizetype i = 0;
    qsizetype n = text.size();
    const auto white = [](QChar c) { return c == u' ' || (c.unicode() >= 0x09 && c.unicode() <= 0x0D); };
    while (i < n && white(text[i]))
        ++i;
    while (n > i && white(text[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    Int128 mantissa = 0;
    int scale = 0;
    bool anyDigit = false;
    bool inFraction = false;
    bool droppedRoundsUp = false;
    bool dropping = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            if (inFraction && (scale >= kMaxScale || mantissa > kMaxMantissa / 10)) {
                // Beyond what a decimal holds: only the first dropped digit decides the rounding.
                if (!dropping)
                    droppedRoundsUp = c >= u'5';
                dropping = true;
                continue;
            }
            mantissa = mantissa * 10 + (c - u'0');
            if (mantissa > kMaxMantissa)
                tooLarge();
            if (inFraction)
                ++scale;
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if (c == u',' && !inFraction && anyDigit) {
            continue;
        } else {
            fail();
        }
    }
    if (!anyDigit)
        fail();
    if (droppedRoundsUp)
        ++mantissa;
    if (mantissa > kMaxMantissa)
        tooLarge();
    return FromParts(negative ? -mantissa : mantissa, scale);
}

QString Decimal::ToString() const
{
    // 29 digits at most, a point and a sign.
    char digits[40];
    int count = 0;
    Int128 v = abs128(m_mantissa);
    do {
        digits[count++] = char('0' + int(v % 10));
        v /= 10;
    } while (v != 0);
    while (count <= m_scale)
        digits[count++] = '0';
    QString out;
    out.reserve(count + 2);
    if (m_mantissa < 0)
        out.append(u'-');
    for (int k = count - 1; k >= 0; --k) {
        out.append(QLatin1Char(digits[k]));
        if (k == m_scale && k != 0)
            out.append(u'.');
    }
    return out;
}

double Decimal::ToDouble() const noexcept
{
    return double(m_mantissa) / std::pow(10.0, m_scale);
}

Decimal Decimal::MultiplyDivide(std::int64_t numerator, std::int64_t denominator) const
{
    if (denominator == 0)
        throw ArgumentError(QStringLiteral("Attempted to divide by zero."));
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Int128 product = m_mantissa * numerator;
    if (abs128(product) / (numerator == 0 ? 1 : abs128(numerator)) != abs128(m_mantissa))
        tooLarge();
    int scale = m_scale;
    // Exact when the denominator divides; otherwise as many fraction digits as fit, then rounded.
    Int128 quotient = product / denominator;
    Int128 rest = product % denominator;
    while (rest != 0 && scale < kMaxScale && abs128(quotient) <= kMaxMantissa / 10) {
        rest *= 10;
        quotient = quotient * 10 + rest / denominator;
        rest %= denominator;
        ++scale;
    }
    if (rest != 0 && abs128(rest) * 2 >= denominator)
        quotient += product < 0 ? -1 : 1;
    return fitted(quotient, scale);
}

int Decimal::CompareTo(const Decimal& other) const noexcept
{
    Int128 a = m_mantissa;
    Int128 b = other.m_mantissa;
    // Both fit in 96 bits and the scales differ by at most 28, so one side times 10^28 fits in 128 bits only
    // for small values; compare by integral parts first where it would not.
    const int diff = m_scale - other.m_scale;
    const Int128 factor = pow10(diff < 0 ? -diff : diff);
    Int128& scaled = diff < 0 ? a : b;
    if (abs128(scaled) <= kInt128Max / factor) {
        scaled *= factor;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    const double x = ToDouble();
    const double y = other.ToDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::size_t Decimal::Hash() const noexcept
{
    Int128 m = m_mantissa;
    int s = m_scale;
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    const auto lo = std::uint64_t(m);
    const auto hi = std::uint64_t(m >> 64);
    std::size_t h = std::hash<std::uint64_t>()(lo);
    h ^= std::hash<std::uint64_t>()(hi) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(s) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

} // namespace vanrik::opendocument
