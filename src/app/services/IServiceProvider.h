#pragma once

#include "utility/Errors.h"

#include <QString>
#include <memory>
#include <typeindex>
#include <vector>

namespace vanrik {

// What a multi-registered service type resolves to as a whole: every registration, in order.
template <typename T>
using ServiceArray = std::vector<std::shared_ptr<T>>;

// The untyped resolve. A provider handed out by a container does not own it: the container
// outlives everything it made.
class IServiceProvider
{
public:
    virtual ~IServiceProvider() = default;

    // Null when the type is not registered; the pointer addresses the service-type object.
    virtual std::shared_ptr<void> GetService(std::type_index type) = 0;

    template <typename T>
    std::shared_ptr<T> GetService()
    {
        return std::static_pointer_cast<T>(GetService(std::type_index(typeid(T))));
    }
};

// The namespace-qualified C++ name of a type, as messages show it ("vanrik::IAppSettings").
QString serviceTypeName(std::type_index type);

// Fails with "No service for type '{0}' has been registered." when the provider does not serve T.
std::shared_ptr<void> getRequiredService(IServiceProvider* provider, std::type_index type);

template <typename T>
std::shared_ptr<T> GetRequiredService(IServiceProvider* provider)
{
    return std::static_pointer_cast<T>(getRequiredService(provider, std::type_index(typeid(T))));
}

template <typename T>
std::shared_ptr<T> GetRequiredService(const std::shared_ptr<IServiceProvider>& provider)
{
    return GetRequiredService<T>(provider.get());
}

template <typename T>
ServiceArray<T> GetServices(IServiceProvider* provider)
{
    return *GetRequiredService<ServiceArray<T>>(provider);
}

} // namespace vanrik
