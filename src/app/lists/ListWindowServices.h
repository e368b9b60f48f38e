#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The view models and pages of the list window: the element tables and the zone table.
class ListWindowServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
