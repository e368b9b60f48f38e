#pragma once

#include <memory>

namespace vanrik {

class ServiceScope;

class IServiceScopeFactory
{
public:
    virtual ~IServiceScopeFactory() = default;
    virtual std::shared_ptr<ServiceScope> CreateScope() = 0;
};

} // namespace vanrik
