#pragma once

#include "utility/Errors.h"
#include "utility/NText.h"

#include <any>
#include <optional>

namespace vanrik {

// The check a page runs on the parameter it was navigated to with. An empty std::any is "no parameter".
class PageParameterHelpers
{
public:
    // False (value empty) for no parameter when that is allowed; the record and true when it is a T;
    // otherwise "Invalid parameter type passed to page.".
    template <typename T>
    static bool IsExpectedPageParameters(const std::any& parameter, std::optional<T>& value, bool allowNull = true)
    {
        if (!parameter.has_value() && allowNull) {
            value.reset();
            return false;
        }
        const T* record = std::any_cast<T>(&parameter);
        if (!record)
            throw InvalidOperationError(QStringLiteral("Invalid parameter type passed to page."));
        value = *record;
        return true;
    }

    // The initial sub-page tag of the three navigation-page parameters (export, settings, floor editing);
    // none for any other parameter or a null tag.
    static NText InitialSubPageOf(const std::any& parameter);
};

} // namespace vanrik
