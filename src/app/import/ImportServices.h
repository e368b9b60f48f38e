#pragma once

#include "app/services/ServiceCollection.h"

namespace vanrik {

// The element list importer of a project, the import page's view model and the pages of the import window.
class ImportServices
{
public:
    static void Register(ServiceCollection& services);
};

} // namespace vanrik
