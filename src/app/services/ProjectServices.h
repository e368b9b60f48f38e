#pragma once

#include "app/services/ServiceCollection.h"
#include "app/services/ServiceScope.h"

namespace vanrik {

// The services of one open project, all scoped to the project's scope: the project file, its
// database services, the repositories, the restore and the clean-up jobs; the per-request view
// models and the configuration service are transients owned by the scope. The scope's disposal
// runs newest first, so the database closes after everything that uses it.
class ProjectServices
{
public:
    static void Register(ServiceCollection& services);
    // Ends the open project: the floors let go of their plans and tiles and stop their preload, then the
    // scope disposes what it made, the project file last.
    static void CloseProject(ServiceScope& scope);
};

} // namespace vanrik
