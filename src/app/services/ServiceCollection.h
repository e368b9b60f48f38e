#pragma once

#include "app/services/CategoryLogger.h"
#include "app/services/IServiceProvider.h"
#include "app/services/ServiceLifetime.h"
#include "app/services/ServiceResolver.h"
#include "utility/ILogger.h"

#include <functional>
#include <memory>
#include <tuple>
#include <typeindex>
#include <vector>

namespace vanrik {

// One instance as a container made it: the service-type pointer and, for an implementation that
// has Dispose(), how to dispose it.
struct MadeService
{
    std::shared_ptr<void> instance;
    std::function<void()> dispose;
};

struct ServiceRegistration
{
    std::type_index service;
    ServiceLifetime lifetime;
    std::function<MadeService(ServiceResolver&)> make;
};

// The fixed list of registrations the root container is built from. A type registered several
// times resolves to its last registration; its ServiceArray (registered with AddArray) holds all.
class ServiceCollection
{
public:
    // Constructor injection: Impl is made from the services Deps, resolved in order on the
    // container that makes the instance.
    template <typename Service, typename Impl = Service, typename... Deps>
    ServiceCollection& AddSingleton() { return AddInjected<Service, Impl, Deps...>(ServiceLifetime::Singleton); }
    template <typename Service, typename Impl = Service, typename... Deps>
    ServiceCollection& AddScoped() { return AddInjected<Service, Impl, Deps...>(ServiceLifetime::Scoped); }
    template <typename Service, typename Impl = Service, typename... Deps>
    ServiceCollection& AddTransient() { return AddInjected<Service, Impl, Deps...>(ServiceLifetime::Transient); }

    template <typename Service, typename Impl, typename... Deps>
    ServiceCollection& AddInjected(ServiceLifetime lifetime)
    {
        return Add<Service>(lifetime, [](ServiceResolver& resolver) {
            // A braced list runs its initialisers left to right: arguments resolve in parameter order.
            std::tuple<std::shared_ptr<Deps>...> args{resolveArgument<Deps>(resolver)...};
            return std::apply([](auto&&... a) { return std::make_shared<Impl>(std::move(a)...); }, std::move(args));
        });
    }

    // A maker of its own; the implementation type is what the maker returns, and it is disposed
    // by its container when it has Dispose().
    template <typename Service, typename Maker>
    ServiceCollection& Add(ServiceLifetime lifetime, Maker maker)
    {
        m_registrations.push_back(
            {std::type_index(typeid(Service)), lifetime, [maker = std::move(maker)](ServiceResolver& resolver) {
                 auto impl = maker(resolver);
                 using Impl = typename decltype(impl)::element_type;
                 MadeService made;
                 made.instance = std::static_pointer_cast<void>(std::shared_ptr<Service>(impl));
                 if constexpr (requires(Impl& i) { i.Dispose(); }) {
                     Impl* raw = impl.get();
                     made.dispose = [raw] { raw->Dispose(); };
                 }
                 return made;
             }});
        return *this;
    }

    // Service resolves to the instance of Target (one object under two types). Only Target's own
    // registration disposes it.
    template <typename Service, typename Target>
    ServiceCollection& AddForward(ServiceLifetime lifetime)
    {
        m_registrations.push_back({std::type_index(typeid(Service)), lifetime, [](ServiceResolver& resolver) {
                                       MadeService made;
                                       made.instance = std::static_pointer_cast<void>(
                                           std::shared_ptr<Service>(resolver.Require<Target>()));
                                       return made;
                                   }});
        return *this;
    }

    // The array of every registration of T, itself a service with its own lifetime.
    template <typename T>
    ServiceCollection& AddArray(ServiceLifetime lifetime)
    {
        return Add<ServiceArray<T>>(lifetime, [](ServiceResolver& resolver) {
            return std::make_shared<ServiceArray<T>>(resolveArray<T>(resolver));
        });
    }

    // The category logger of T, made from the logger factory with the given category text.
    template <typename T>
    ServiceCollection& AddLogger(const QString& category)
    {
        return Add<CategoryLogger<T>>(ServiceLifetime::Singleton, [category](ServiceResolver& resolver) {
            return std::make_shared<CategoryLogger<T>>(resolver.Require<ILoggerFactory>()->CreateLogger(category));
        });
    }

    bool Contains(std::type_index service) const;
    const std::vector<ServiceRegistration>& registrations() const { return m_registrations; }

private:
    template <typename T>
    static std::shared_ptr<T> resolveArgument(ServiceResolver& resolver)
    {
        return resolver.Require<T>();
    }
    template <typename T>
    static ServiceArray<T> resolveArray(ServiceResolver& resolver)
    {
        ServiceArray<T> items;
        for (int index : resolver.registrationsOf(std::type_index(typeid(T))))
            items.push_back(std::static_pointer_cast<T>(resolver.ResolveRegistration(index)));
        return items;
    }

    std::vector<ServiceRegistration> m_registrations;
};

} // namespace vanrik
