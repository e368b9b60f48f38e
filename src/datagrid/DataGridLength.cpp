#include "datagrid/DataGridLength.h"

#include "datagrid/DataGridError.h"
#include "utility/DotNetFormat.h"

#include <cmath>

namespace vanrik {

namespace {

int saturate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return int(value);
}

double parseNumber(const QString& text)
{
    // Leading and trailing blanks, sign, decimal point and exponent; no group separators, whatever the culture.
    const auto value = DotNetFormat::tryParseDouble(text, DotNetFormat::Float);
    if (!value)
        throw FormatError(QStringLiteral("Input string was not in a correct format."));
    return *value;
}

} // namespace

DataGridLength::DataGridLength(double value) : DataGridLength(value, DataGridLengthUnitType::Pixel) {}

DataGridLength::DataGridLength(double value, DataGridLengthUnitType type)
    : DataGridLength(value, type, type == DataGridLengthUnitType::Pixel ? value : kNaN,
                     type == DataGridLengthUnitType::Pixel ? value : kNaN)
{
}

DataGridLength::DataGridLength(double value, DataGridLengthUnitType type, double desiredValue, double displayValue)
{
    if (std::isnan(value))
        throw DataGridError::ValueCannotBeSetToNAN(QStringLiteral("value"));
    if (std::isinf(value))
        throw DataGridError::ValueCannotBeSetToInfinity(QStringLiteral("value"));
    if (std::isinf(desiredValue))
        throw DataGridError::ValueCannotBeSetToInfinity(QStringLiteral("desiredValue"));
    if (std::isinf(displayValue))
        throw DataGridError::ValueCannotBeSetToInfinity(QStringLiteral("displayValue"));
    if (value < 0)
        throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("value"), QStringLiteral("value"), 0);
    if (desiredValue < 0)
        throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("desiredValue"),
                                                             QStringLiteral("desiredValue"), 0);
    if (displayValue < 0)
        throw DataGridError::ValueMustBeGreaterThanOrEqualTo(QStringLiteral("displayValue"),
                                                             QStringLiteral("displayValue"), 0);
    if (std::int32_t(type) < 0 || std::int32_t(type) > 4)
        throw DataGridError::InvalidUnitType(QStringLiteral("type"));
    m_desiredValue = desiredValue;
    m_displayValue = displayValue;
    m_value = type == DataGridLengthUnitType::Auto ? 1.0 : value;
    m_unitType = type;
}

DataGridLength DataGridLength::Auto()
{
    return DataGridLength(Unchecked{}, 1.0, DataGridLengthUnitType::Auto, kNaN, kNaN);
}

DataGridLength DataGridLength::SizeToCells()
{
    return DataGridLength(Unchecked{}, 1.0, DataGridLengthUnitType::SizeToCells, kNaN, kNaN);
}

DataGridLength DataGridLength::SizeToHeader()
{
    return DataGridLength(Unchecked{}, 1.0, DataGridLengthUnitType::SizeToHeader, kNaN, kNaN);
}

bool DataGridLength::operator==(const DataGridLength& other) const
{
    return m_unitType == other.m_unitType && m_value == other.m_value && m_desiredValue == other.m_desiredValue
        && m_displayValue == other.m_displayValue;
}

int DataGridLength::GetHashCode() const
{
    const quint32 sum = quint32(m_unitType) + quint32(saturate(m_value)) + quint32(saturate(m_desiredValue))
        + quint32(saturate(m_displayValue));
    return int(sum);
}

DataGridLength DataGridLength::ConvertFrom(const QString& source)
{
    const QString text = source.trimmed();
    if (text.endsWith(QLatin1Char('*'))) {
        const QString weight = text.left(text.size() - 1);
        return DataGridLength(weight.isEmpty() ? 1.0 : parseNumber(weight), DataGridLengthUnitType::Star);
    }
    if (text.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return Auto();
    if (text.compare(QLatin1String("sizetocells"), Qt::CaseInsensitive) == 0)
        return SizeToCells();
    if (text.compare(QLatin1String("sizetoheader"), Qt::CaseInsensitive) == 0)
        return SizeToHeader();
    return ConvertFrom(parseNumber(text));
}

DataGridLength DataGridLength::ConvertFrom(double value)
{
    if (std::isnan(value))
        return Auto();
    return DataGridLength(value, DataGridLengthUnitType::Pixel);
}

DataGridLength DataGridLength::ConvertFromNull()
{
    throw DataGridError::CannotConvertFrom(QStringLiteral("(null)"));
}

} // namespace vanrik
