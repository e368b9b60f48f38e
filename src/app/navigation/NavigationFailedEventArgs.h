#pragma once

#include "app/navigation/PageType.h"

#include <exception>

namespace vanrik {

// A navigation that failed: the page could not be made or refused its parameter. A handler that sets
// Handled keeps the failure from being raised out of the navigation call.
struct NavigationFailedEventArgs
{
    PageType SourcePageType;
    std::exception_ptr Exception;
    bool Handled = false;
};

} // namespace vanrik
