#pragma once

#include "app/services/IServiceProvider.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

namespace vanrik {

class ServiceContainer;

// What the root container and a scope share: instance slots, the list of what they own and must
// dispose, and one re-entrant lock held while an instance and all its arguments are made.
class ServiceResolver : public IServiceProvider
{
public:
    ServiceResolver(const ServiceResolver&) = delete;
    ServiceResolver& operator=(const ServiceResolver&) = delete;
    ~ServiceResolver() override;

    // Null when the type is not registered.
    std::shared_ptr<void> GetService(std::type_index type) override;
    using IServiceProvider::GetService;

    template <typename T>
    std::shared_ptr<T> Get() { return std::static_pointer_cast<T>(GetService(std::type_index(typeid(T)))); }

    // The resolve of a constructor argument: fails when the type is not registered.
    template <typename T>
    std::shared_ptr<T> Require() { return std::static_pointer_cast<T>(require(std::type_index(typeid(T)))); }

    // Resolves one registration by its position in the list, by the rules of its lifetime.
    virtual std::shared_ptr<void> ResolveRegistration(int index) = 0;
    // Positions of every registration of the type, in registration order.
    const std::vector<int>& registrationsOf(std::type_index type) const;

    ServiceContainer& root() const { return *m_root; }

protected:
    explicit ServiceResolver(ServiceContainer* root);

    void initSlots(int count);
    std::shared_ptr<void> fromSlot(int index, int slot);
    std::shared_ptr<void> makeTransient(int index);
    // Disposes what this container owns, newest first, so consumers stop before what they use.
    void disposeOwned();
    virtual std::shared_ptr<void> builtIn(std::type_index type) = 0;

private:
    struct Slot
    {
        std::atomic<bool> ready{false};
        std::shared_ptr<void> instance;
    };
    struct Owned
    {
        std::shared_ptr<void> instance;
        std::function<void()> dispose;
        std::type_index service;
    };

    std::shared_ptr<void> require(std::type_index type);

    ServiceContainer* m_root;
    std::recursive_mutex m_mutex;
    std::unique_ptr<Slot[]> m_slots;
    std::vector<Owned> m_owned;
    bool m_disposed = false;
};

} // namespace vanrik
