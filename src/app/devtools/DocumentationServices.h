#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The documentation window: the menu outline of the open project's window and the page that shows and
// publishes it.
class DocumentationServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
