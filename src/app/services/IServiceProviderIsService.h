#pragma once

#include <typeindex>

namespace vanrik {

// Tells whether a type can be resolved, without making anything.
class IServiceProviderIsService
{
public:
    virtual ~IServiceProviderIsService() = default;
    virtual bool IsService(std::type_index type) const = 0;
};

} // namespace vanrik
