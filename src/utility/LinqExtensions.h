#pragma once

#include "utility/Errors.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <memory>
#include <optional>
#include <type_traits>

namespace vanrik {

// Helpers on lists and texts.
class LinqExtensions
{
public:
    // Folds the sequence from the left; an empty sequence, or a fold that ends empty (a null
    // optional or pointer), gives the fallback.
    template <typename Range, typename T, typename Combine>
    static T AggregateOrDefault(const Range& source, Combine combine, T fallback)
    {
        auto it = std::begin(source);
        if (it == std::end(source))
            return fallback;
        T result = *it;
        for (++it; it != std::end(source); ++it)
            result = combine(result, *it);
        if (isNull(result))
            return fallback;
        return result;
    }

    // Only an empty optional or a null pointer is "no value": 0, false and empty texts are values.
    template <typename T>
    static bool isNull(const T& value)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return value == nullptr;
        else if constexpr (isOptional<T>::value || isSmartPointer<T>::value)
            return !value;
        else
            return false;
    }
    template <typename T> struct isOptional : std::false_type {};
    template <typename T> struct isOptional<std::optional<T>> : std::true_type {};
    template <typename T> struct isSmartPointer : std::false_type {};
    template <typename T> struct isSmartPointer<std::shared_ptr<T>> : std::true_type {};
    template <typename T> struct isSmartPointer<std::unique_ptr<T>> : std::true_type {};

    // The texts joined by ", ".
    static QString CommaAggregate(const QStringList& texts) { return texts.join(QStringLiteral(", ")); }
    // The texts joined by ",\n".
    static QString CommaAggregateMultiline(const QStringList& texts) { return texts.join(QStringLiteral(",\n")); }

    // Where every element agrees, a list of that one value: one empty element when all are empty,
    // the first present element when every element equals it (an empty one never does). Otherwise,
    // and for an empty list, the list itself. Optionals compare by value, pointers by identity.
    template <typename T>
    static QList<T> SingleIfAllSame(const QList<T>& items)
    {
        if (items.isEmpty())
            return items;
        const T* first = nullptr;
        for (const T& item : items) {
            if (item) {
                first = &item;
                break;
            }
        }
        if (!first)
            return QList<T>{T{}};
        for (const T& item : items) {
            if (!item || !sameValue(item, *first))
                return items;
        }
        return QList<T>{*first};
    }

    // An element drawn uniformly; ArgumentOutOfRangeError for an empty list.
    template <typename T>
    static const T& RandomElement(const QList<T>& source, QRandomGenerator* random = nullptr)
    {
        if (source.isEmpty())
            throw ArgumentOutOfRangeError(QStringLiteral("Index was out of range. (Parameter 'index')"));
        QRandomGenerator* generator = random ? random : QRandomGenerator::global();
        return source[qsizetype(generator->bounded(quint32(source.size())))];
    }

private:
    template <typename T>
    static bool sameValue(const T& a, const T& b)
    {
        if constexpr (requires { a.has_value(); })
            return *a == *b;
        else
            return a == b;
    }
};

} // namespace vanrik
