#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The pages the main window starts with (first-run disclaimer, welcome, recent projects) and the new-project
// guides, known by name, so the window and the window manager reach them through the page registry.
class StartViewsServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
