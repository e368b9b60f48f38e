#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The window requests (one service for the process) and each project's window manager and commands.
class WindowServices
{
public:
    static void RegisterShell(ServiceCollection& services);
    static void RegisterProject(ServiceCollection& services);
};

} // namespace vanrik
