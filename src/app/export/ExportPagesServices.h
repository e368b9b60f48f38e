#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The CSV, JSON and plan PDF export pages with their view models and writers, and the element-type documentation.
class ExportPagesServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
