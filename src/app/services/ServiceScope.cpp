#include "app/services/ServiceScope.h"

#include "app/services/ServiceContainer.h"

namespace vanrik {

ServiceScope::ServiceScope(ServiceContainer& root) : ServiceResolver(&root)
{
    initSlots(root.scopedSlotCount());
}

std::shared_ptr<void> ServiceScope::ResolveRegistration(int index)
{
    switch (root().registration(index).lifetime) {
    case ServiceLifetime::Singleton:
        return root().ResolveRegistration(index);
    case ServiceLifetime::Scoped:
        return fromSlot(index, root().slotOf(index));
    case ServiceLifetime::Transient:
        break;
    }
    return makeTransient(index);
}

void ServiceScope::Dispose()
{
    disposeOwned();
}

std::shared_ptr<void> ServiceScope::builtIn(std::type_index type)
{
    // Non-owning: the scope outlives what asks for it while the project is open.
    if (type == typeid(IServiceProvider))
        return std::shared_ptr<IServiceProvider>(std::shared_ptr<void>(), static_cast<IServiceProvider*>(this));
    if (type == typeid(IServiceScopeFactory) || type == typeid(IServiceProviderIsService))
        return root().GetService(type);
    return nullptr;
}

} // namespace vanrik
