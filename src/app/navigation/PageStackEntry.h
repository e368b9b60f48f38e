#pragma once

#include "app/navigation/NavigationTransition.h"
#include "app/navigation/PageType.h"

#include <any>

namespace vanrik {

// A page that a frame can return to: it is made anew with the same parameter record.
struct PageStackEntry
{
    PageType SourcePageType;
    std::any Parameter;
    NavigationTransition Transition = NavigationTransition::Default;
    // What the page kept when it was left (its SaveState), handed back when it is made anew.
    std::any PageState;
};

} // namespace vanrik
