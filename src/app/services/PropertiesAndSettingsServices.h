#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The project properties window, the settings window and the new-project guides: their view models and
// their pages (known by name to the window manager).
class PropertiesAndSettingsServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
