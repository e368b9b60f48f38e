#include "app/services/ServiceContainer.h"

namespace vanrik {

ServiceContainer::ServiceContainer(const ServiceCollection& services, std::shared_ptr<ILogger> logger)
    : ServiceResolver(this), m_registrations(services.registrations()), m_logger(std::move(logger))
{
    m_slots.reserve(m_registrations.size());
    for (std::size_t i = 0; i < m_registrations.size(); ++i) {
        const auto& r = m_registrations[i];
        m_byType[r.service].push_back(int(i));
        switch (r.lifetime) {
        case ServiceLifetime::Singleton:
            m_slots.push_back(m_singletonCount++);
            break;
        case ServiceLifetime::Scoped:
            m_slots.push_back(m_scopedCount++);
            break;
        case ServiceLifetime::Transient:
            m_slots.push_back(-1);
            break;
        }
    }
    if (!m_logger)
        m_logger = nullLogger();
    initSlots(m_singletonCount);
}

ServiceContainer::~ServiceContainer() = default;

int ServiceContainer::indexOf(std::type_index type) const
{
    const auto it = m_byType.find(type);
    return it == m_byType.end() ? -1 : it->second.back();
}

const std::vector<int>& ServiceContainer::allOf(std::type_index type) const
{
    static const std::vector<int> none;
    const auto it = m_byType.find(type);
    return it == m_byType.end() ? none : it->second;
}

bool ServiceContainer::IsService(std::type_index type) const
{
    return type == typeid(IServiceProvider) || type == typeid(IServiceScopeFactory)
        || type == typeid(IServiceProviderIsService) || m_byType.contains(type);
}

std::shared_ptr<ServiceScope> ServiceContainer::CreateScope()
{
    return std::make_shared<ServiceScope>(*this);
}

std::shared_ptr<void> ServiceContainer::ResolveRegistration(int index)
{
    switch (registration(index).lifetime) {
    case ServiceLifetime::Singleton:
        return fromSlot(index, slotOf(index));
    case ServiceLifetime::Scoped:
        return rootScope().ResolveRegistration(index);
    case ServiceLifetime::Transient:
        break;
    }
    return makeTransient(index);
}

ServiceScope& ServiceContainer::rootScope()
{
    if (auto* scope = m_rootScopePtr.load(std::memory_order_acquire))
        return *scope;
    std::lock_guard lock(m_rootScopeMutex);
    if (!m_rootScope) {
        m_rootScope = std::make_unique<ServiceScope>(*this);
        m_rootScopePtr.store(m_rootScope.get(), std::memory_order_release);
    }
    return *m_rootScope;
}

void ServiceContainer::Dispose()
{
    if (auto* scope = m_rootScopePtr.load(std::memory_order_acquire))
        scope->Dispose();
    disposeOwned();
}

void ServiceContainer::SetLogger(std::shared_ptr<ILogger> logger)
{
    std::lock_guard lock(m_loggerMutex);
    m_logger = logger ? std::move(logger) : nullLogger();
}

std::shared_ptr<ILogger> ServiceContainer::logger() const
{
    std::lock_guard lock(m_loggerMutex);
    return m_logger;
}

std::shared_ptr<void> ServiceContainer::builtIn(std::type_index type)
{
    if (type == typeid(IServiceProvider))
        return std::shared_ptr<IServiceProvider>(std::shared_ptr<void>(), static_cast<IServiceProvider*>(this));
    if (type == typeid(IServiceScopeFactory))
        return std::shared_ptr<IServiceScopeFactory>(std::shared_ptr<void>(), static_cast<IServiceScopeFactory*>(this));
    if (type == typeid(IServiceProviderIsService))
        return std::shared_ptr<IServiceProviderIsService>(std::shared_ptr<void>(),
                                                          static_cast<IServiceProviderIsService*>(this));
    return nullptr;
}

} // namespace vanrik
