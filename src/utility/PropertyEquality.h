#pragma once

#include "utility/DateTime.h"
#include "utility/DateTimeOffset.h"
#include "utility/Guid.h"

#include <QPointF>
#include <QString>
#include <QVector2D>
#include <cmath>
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>

namespace vanrik {

// The equality a notifying setter uses to decide whether a value really changed:
// floating-point values compare numerically with NaN equal to NaN (so 0 equals -0), vectors
// component-wise by the same rule, points in time by their ticks (whatever the kind) or instant
// (whatever the offset), optionals by presence and then value, text by content, shared objects by
// identity, everything else by its own operator==.
template <typename T>
bool propertyEquals(const T& a, const T& b);

namespace detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};

inline bool floatEquals(double a, double b) noexcept
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace detail

template <typename T>
bool propertyEquals(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>) {
        return detail::floatEquals(a, b);
    } else if constexpr (std::is_same_v<T, QVector2D>) {
        return detail::floatEquals(a.x(), b.x()) && detail::floatEquals(a.y(), b.y());
    } else if constexpr (std::is_same_v<T, QPointF>) {
        return detail::floatEquals(a.x(), b.x()) && detail::floatEquals(a.y(), b.y());
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return a.ticks() == b.ticks();
    } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
        return a.utcTicks() == b.utcTicks();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (!a.has_value() || !b.has_value())
            return a.has_value() == b.has_value();
        return propertyEquals(*a, *b);
    } else if constexpr (std::is_same_v<T, QString>) {
        // Content only: a null and an empty text hold the same value here; use NText where they differ.
        return a == b;
    } else {
        return a == b;
    }
}

} // namespace vanrik
