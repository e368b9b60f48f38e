#pragma once

#include "utility/ObservableObject.h"
#include "utility/PropertyEquality.h"

#include <utility>

namespace vanrik {

// Base of view models and of the entities that notify. Setters store through Set, which notifies
// only on a real change and only after the new value is in place.
class ViewModelBase : public ObservableObject
{
protected:
    template <typename T, typename U>
    void Set(T& field, U&& value, QAnyStringView propertyName)
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<U>, T>) {
            if (propertyEquals<T>(field, value))
                return;
            field = std::forward<U>(value);
        } else {
            T converted(std::forward<U>(value));
            if (propertyEquals<T>(field, converted))
                return;
            field = std::move(converted);
        }
        OnPropertyChanged(propertyName);
    }
};

} // namespace vanrik
