#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The settings window's pages (known by name to the window manager).
class SettingsServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
