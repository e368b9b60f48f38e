#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The view models and pages of the properties windows of elements, zones, systems and plan flags.
class PropertiesWindowsServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
