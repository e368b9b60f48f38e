#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The project properties window: its view models and its pages (known by name to the window manager).
class ProjectPropertiesServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
