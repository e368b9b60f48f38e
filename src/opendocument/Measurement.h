#pragma once

#include "opendocument/Decimal.h"
#include "opendocument/OpenDocumentEnums.h"

#include <QString>
#include <cstddef>

namespace vanrik::opendocument {

// A length with its unit, written as the number followed by the unit ("2.50cm", "50mm").
class Measurement
{
public:
    Measurement(Decimal value, Unit unit) noexcept : m_value(value), m_unit(unit) {}
    // A length from the invariant text of its number ("2.5").
    static Measurement Parse(QStringView number, opendocument::Unit unit) { return {Decimal::Parse(number), unit}; }

    const Decimal& Value() const noexcept { return m_value; }
    opendocument::Unit Unit() const noexcept { return m_unit; }

    QString ToString() const;
    // The length in millimetres; px and em fail, they have no fixed length.
    Decimal ConvertToMM() const;
    // By length: equal units compare their numbers, others compare in millimetres.
    int CompareTo(const Measurement& other) const;

    // Same unit and numerically equal value.
    friend bool operator==(const Measurement& a, const Measurement& b) noexcept
    {
        return a.m_unit == b.m_unit && a.m_value == b.m_value;
    }
    friend bool operator!=(const Measurement& a, const Measurement& b) noexcept { return !(a == b); }
    std::size_t Hash() const noexcept;

private:
    Decimal m_value;
    opendocument::Unit m_unit;
};

} // namespace vanrik::opendocument
