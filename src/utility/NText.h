#pragma once

#include <QString>
#include <optional>

namespace vanrik {

// Text where null and empty differ.
using NText = std::optional<QString>;

// Ordinal (UTF-16 code unit) equality; two nulls are equal, null never equals a text.
inline bool ordinalEquals(const NText& a, const NText& b) noexcept
{
    if (!a.has_value() || !b.has_value())
        return a.has_value() == b.has_value();
    return a->compare(*b, Qt::CaseSensitive) == 0;
}

inline bool ordinalEquals(const QString& a, const QString& b) noexcept
{
    return a.compare(b, Qt::CaseSensitive) == 0;
}

// Ordinal order; null sorts before every text.
inline int ordinalCompare(const NText& a, const NText& b) noexcept
{
    if (!a.has_value() || !b.has_value())
        return int(a.has_value()) - int(b.has_value());
    return a->compare(*b, Qt::CaseSensitive);
}

inline bool isNullOrEmpty(const NText& t) noexcept { return !t.has_value() || t->isEmpty(); }

inline bool isNullOrWhiteSpace(const NText& t) noexcept
{
    return !t.has_value() || t->trimmed().isEmpty();
}

} // namespace vanrik
