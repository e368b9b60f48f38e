#include "app/services/ServiceResolver.h"

#include "app/services/ServiceContainer.h"
#include "utility/ILogger.h"

namespace vanrik {

ServiceResolver::ServiceResolver(ServiceContainer* root) : m_root(root) {}

ServiceResolver::~ServiceResolver() = default;

void ServiceResolver::initSlots(int count)
{
    m_slots = std::make_unique<Slot[]>(std::size_t(count));
}

std::shared_ptr<void> ServiceResolver::GetService(std::type_index type)
{
    if (auto self = builtIn(type))
        return self;
    const int index = m_root->indexOf(type);
    return index < 0 ? nullptr : ResolveRegistration(index);
}

std::shared_ptr<void> ServiceResolver::require(std::type_index type)
{
    if (auto self = builtIn(type))
        return self;
    const int index = m_root->indexOf(type);
    if (index < 0)
        throw InvalidOperationError(QStringLiteral("Service with type ") + serviceTypeName(type)
                                    + QStringLiteral(" not registered"));
    return ResolveRegistration(index);
}

const std::vector<int>& ServiceResolver::registrationsOf(std::type_index type) const
{
    return m_root->allOf(type);
}

std::shared_ptr<void> ServiceResolver::fromSlot(int index, int slotIndex)
{
    Slot& slot = m_slots[std::size_t(slotIndex)];
    if (slot.ready.load(std::memory_order_acquire))
        return slot.instance;
    std::lock_guard lock(m_mutex);
    if (slot.ready.load(std::memory_order_relaxed))
        return slot.instance;
    const ServiceRegistration& registration = m_root->registration(index);
    // A maker that throws leaves the slot empty; the next resolve tries again.
    MadeService made = registration.make(*this);
    slot.instance = made.instance;
    if (made.dispose)
        m_owned.push_back({made.instance, std::move(made.dispose), registration.service});
    slot.ready.store(true, std::memory_order_release);
    return slot.instance;
}

std::shared_ptr<void> ServiceResolver::makeTransient(int index)
{
    const ServiceRegistration& registration = m_root->registration(index);
    MadeService made = registration.make(*this);
    if (made.dispose) {
        std::lock_guard lock(m_mutex);
        m_owned.push_back({made.instance, std::move(made.dispose), registration.service});
    }
    return made.instance;
}

void ServiceResolver::disposeOwned()
{
    std::vector<Owned> owned;
    {
        std::lock_guard lock(m_mutex);
        if (m_disposed)
            return;
        m_disposed = true;
        owned = m_owned;
    }
    const auto logger = m_root->logger();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        try {
            it->dispose();
        } catch (const std::exception& e) {
            logger->LogError(QStringLiteral("Disposing {Service} failed."), {serviceTypeName(it->service)}, &e);
        } catch (...) {
            logger->LogError(QStringLiteral("Disposing {Service} failed."), {serviceTypeName(it->service)});
        }
    }
}

} // namespace vanrik
