#include "app/converters/ZeroIndexToOneIndexConverter.h"

#include "app/converters/ConverterValues.h"

#include <cmath>
#include <limits>

namespace vanrik {

QVariant ZeroIndexToOneIndexConverter::Convert(const QVariant& value, QMetaType, const QVariant&) const
{
    if (const auto i = ConverterValues::As<int>(value))
        return double(*i) + 1.0;
    return 1.0;
}

QVariant ZeroIndexToOneIndexConverter::ConvertBack(const QVariant& value, QMetaType, const QVariant&) const
{
    const auto x = ConverterValues::As<double>(value);
    if (!x)
        return 0;
    qint64 t = 0;
    if (std::isnan(*x))
        t = 0;
    else if (*x >= 2147483648.0)
        t = std::numeric_limits<int>::max();
    else if (*x <= -2147483648.0)
        t = std::numeric_limits<int>::min();
    else
        t = qint64(std::trunc(*x));
    return int(std::max<qint64>(0, t - 1));
}

} // namespace vanrik
