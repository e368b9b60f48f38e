#include "app/converters/InverseBooleanConverter.h"

#include "utility/Errors.h"

#include <optional>

namespace vanrik {

namespace {
QVariant negate(const QVariant& value)
{
    if (!value.isValid())
        return false;
    return !value.toBool();
}
} // namespace

QVariant InverseBooleanConverter::Convert(const QVariant& value, QMetaType targetType, const QVariant&) const
{
    if (targetType != QMetaType::fromType<bool>() && targetType != QMetaType::fromType<std::optional<bool>>())
        throw InvalidOperationError(QStringLiteral("The target must be a boolean"));
    return negate(value);
}

QVariant InverseBooleanConverter::ConvertBack(const QVariant& value, QMetaType targetType, const QVariant&) const
{
    if (targetType != QMetaType::fromType<bool>())
        throw InvalidOperationError(QStringLiteral("The target must be a boolean"));
    return negate(value);
}

} // namespace vanrik
