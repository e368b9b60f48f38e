#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The project's floor selector, the plan import and the pages of the floor editing window.
class FloorEditingServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
