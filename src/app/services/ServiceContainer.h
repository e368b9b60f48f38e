#pragma once

#include "app/services/IServiceProviderIsService.h"
#include "app/services/IServiceScopeFactory.h"
#include "app/services/ServiceCollection.h"
#include "app/services/ServiceResolver.h"
#include "app/services/ServiceScope.h"
#include "utility/ILogger.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vanrik {

// The root container: owns the singletons, the root scope (the scoped instances used while no
// project is open) and the disposable transients asked of it. It must outlive every scope it
// creates; the application keeps it for the whole run.
class ServiceContainer final : public ServiceResolver, public IServiceScopeFactory, public IServiceProviderIsService
{
public:
    using Scope = ServiceScope;

    explicit ServiceContainer(const ServiceCollection& services, std::shared_ptr<ILogger> logger = nullLogger());
    ~ServiceContainer() override;

    std::shared_ptr<ServiceScope> CreateScope() override;
    bool IsService(std::type_index type) const override;
    std::shared_ptr<void> ResolveRegistration(int index) override;

    // The root scope first (its instances use the singletons), then what the root owns, newest
    // first. A failing disposal is logged and the rest still run.
    void Dispose();

    // Where failures of disposal are logged.
    void SetLogger(std::shared_ptr<ILogger> logger);
    std::shared_ptr<ILogger> logger() const;

    // The registration list, read by scopes.
    const ServiceRegistration& registration(int index) const { return m_registrations[std::size_t(index)]; }
    int slotOf(int index) const { return m_slots[std::size_t(index)]; }
    int indexOf(std::type_index type) const;
    const std::vector<int>& allOf(std::type_index type) const;
    int scopedSlotCount() const { return m_scopedCount; }

protected:
    std::shared_ptr<void> builtIn(std::type_index type) override;

private:
    ServiceScope& rootScope();

    std::vector<ServiceRegistration> m_registrations;
    std::vector<int> m_slots;
    std::unordered_map<std::type_index, std::vector<int>> m_byType;
    int m_singletonCount = 0;
    int m_scopedCount = 0;

    std::mutex m_rootScopeMutex;
    std::atomic<ServiceScope*> m_rootScopePtr{nullptr};
    std::unique_ptr<ServiceScope> m_rootScope;

    mutable std::mutex m_loggerMutex;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
