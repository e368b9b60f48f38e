#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The developer page that fills a project with test data: its view model (one per page) and the page.
class TestDataServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
