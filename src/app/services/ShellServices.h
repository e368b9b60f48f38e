#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The shell's part of the registration list, in registration order. Later subsystems add theirs.
class ShellServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
