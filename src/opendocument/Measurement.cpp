#include "opendocument/Measurement.h"

#include "utility/Errors.h"

namespace vanrik::opendocument {

QString Measurement::ToString() const
{
    return m_value.ToString() + GetStringValue(m_unit);
}

Decimal Measurement::ConvertToMM() const
{
    switch (m_unit) {
    case Unit::CM:
        return m_value.MultiplyDivide(10, 1);
    case Unit::MM:
        return m_value;
    case Unit::Inch:
        return m_value.MultiplyDivide(254, 10);
    case Unit::PT:
        return m_value.MultiplyDivide(254, 720);
    case Unit::PC:
        return m_value.MultiplyDivide(12 * 254, 720);
    case Unit::PX:
    case Unit::EM:
        break;
    }
    throw NotSupportedError(QStringLiteral("This unit can not be compared (yet)"));
}

int Measurement::CompareTo(const Measurement& other) const
{
    if (m_unit == other.m_unit)
        return m_value.CompareTo(other.m_value);
    return ConvertToMM().CompareTo(other.ConvertToMM());
}

std::size_t Measurement::Hash() const noexcept
{
    return m_value.Hash() * 31 + std::size_t(m_unit);
}

} // namespace vanrik::opendocument
