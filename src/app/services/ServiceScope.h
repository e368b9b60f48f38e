#pragma once

#include "app/services/ServiceResolver.h"

namespace vanrik {

// One scope per open project: owns the scoped instances made in it and the disposable transients
// asked of it; singletons come from the root.
class ServiceScope final : public ServiceResolver
{
public:
    explicit ServiceScope(ServiceContainer& root);

    std::shared_ptr<void> ResolveRegistration(int index) override;

    // Disposes what the scope owns, newest first: view models, timers and consumers stop before
    // the repositories and the database they use. A failing disposal is logged and the rest still
    // run. A second call does nothing.
    void Dispose();

protected:
    std::shared_ptr<void> builtIn(std::type_index type) override;
};

} // namespace vanrik
