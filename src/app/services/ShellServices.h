#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The shell's part of the registration list, in registration order. Later subsystems add theirs.
class ShellServices
{
public:
    static void Register(ServiceCollection& services);
    // The main window and what it and the pages need of the user interface.
    static void RegisterWindows(ServiceCollection& services);
};

} // namespace vanrik
