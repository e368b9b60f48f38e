#pragma once

#include "app/navigation/NavigationMode.h"
#include "app/navigation/NavigationTransition.h"
#include "app/navigation/PageType.h"

#include <any>

namespace vanrik {

class Page;

struct NavigationEventArgs
{
    NavigationMode Mode = NavigationMode::New;
    PageType SourcePageType;
    std::any Parameter;
    NavigationTransition Transition = NavigationTransition::Default;
    // The page arrived at (in Navigated and OnNavigatedTo) or left (in OnNavigatedFrom).
    Page* Content = nullptr;
    // On a Back navigation: what the page kept when it was left.
    std::any PageState;
};

} // namespace vanrik
