#pragma once

#include "app/navigation/NavigationTransition.h"

#include <optional>

namespace vanrik {

struct NavigationOptions
{
    // When false the page left behind is not put on the back stack.
    bool IsNavigationStackEnabled = true;
    std::optional<NavigationTransition> TransitionInfoOverride;
};

} // namespace vanrik
