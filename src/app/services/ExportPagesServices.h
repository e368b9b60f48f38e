#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The CSV and JSON export pages with their view model and exporter, and the element-type documentation.
class ExportPagesServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
