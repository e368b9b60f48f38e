#pragma once

#include "utility/Errors.h"
#include "utility/NotImplementedError.h"

#include <QVariant>
#include <optional>

namespace vanrik {

// What the converters share: reading typed values out of a binding's QVariant and the failures they raise.
class ConverterValues
{
public:
    template <typename T>
    static std::optional<T> As(const QVariant& value)
    {
        if (value.metaType() == QMetaType::fromType<T>())
            return value.value<T>();
        return std::nullopt;
    }
    // A double, float or int as a number.
    static std::optional<double> Number(const QVariant& value)
    {
        switch (value.metaType().id()) {
        case QMetaType::Double: return value.toDouble();
        case QMetaType::Float: return double(value.toFloat());
        case QMetaType::Int: return double(value.toInt());
        default: return std::nullopt;
        }
    }
    [[noreturn]] static void NotImplemented() { throw NotImplementedError(QStringLiteral("The method or operation is not implemented.")); }
    [[noreturn]] static void NotSupported() { throw NotSupportedError(QStringLiteral("Specified method is not supported.")); }
    [[noreturn]] static void NotSupportedOperation() { throw InvalidOperationError(QStringLiteral("not supported")); }
    [[noreturn]] static void NotAColor() { throw InvalidOperationError(QStringLiteral("The value must be a Color")); }
};

} // namespace vanrik
