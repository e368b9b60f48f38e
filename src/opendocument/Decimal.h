#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace vanrik::opendocument {

// Wide enough for 96 significant bits times a factor; a compiler extension, so named once.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// A base-ten number that keeps its scale, so "2.50" is written back as "2.50": a signed mantissa of up to
// 96 bits and a scale of 0 to 28 fraction digits.
class Decimal
{
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() noexcept = default;
    Decimal(std::int64_t value) noexcept : m_mantissa(value) {} // NOLINT: numbers read naturally
    // mantissa / 10^scale; fails when the mantissa is beyond 96 bits or the scale beyond 28.
    static Decimal FromParts(Int128 mantissa, int scale);

    // Invariant number text: blanks around it, a leading sign, "." as decimal point, "," between integral digits.
    // A FormatError when the text is no number; "Value was either too large or too small for a Decimal." when
    // it does not fit. Fraction digits beyond 28 are rounded away.
    static Decimal Parse(QStringView text);

    // Plain notation with exactly `Scale()` fraction digits ("2.50", "-9.89", "0").
    QString ToString() const;
    double ToDouble() const noexcept;

    Int128 Mantissa() const noexcept { return m_mantissa; }
    int Scale() const noexcept { return m_scale; }

    // this * numerator / denominator, rounded to at most 28 fraction digits (half away from zero).
    Decimal MultiplyDivide(std::int64_t numerator, std::int64_t denominator) const;

    // Numeric order: 2.5 and 2.50 are equal.
    int CompareTo(const Decimal& other) const noexcept;
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return a.CompareTo(b) == 0; }
    friend bool operator!=(const Decimal& a, const Decimal& b) noexcept { return a.CompareTo(b) != 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) noexcept { return a.CompareTo(b) < 0; }

    // Equal for numerically equal values.
    std::size_t Hash() const noexcept;

private:
    Int128 m_mantissa = 0;
    int m_scale = 0;
};

} // namespace vanrik::opendocument
