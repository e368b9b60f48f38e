#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The start page's part of the registration list: its view model and the shell bridges it uses.
class StartPageServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
