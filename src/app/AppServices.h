#pragma once

#include "app/services/IServiceProvider.h"

#include <memory>

namespace vanrik {

// The provider every view resolves its services through: the open project's scope, else the root
// container. The application object sets it; before that (and in tests that set none) it is null and
// Get answers null.
class AppServices
{
public:
    static IServiceProvider* Provider();
    static void SetProvider(IServiceProvider* provider);

    template <typename T>
    static std::shared_ptr<T> Get()
    {
        return Get<T>(nullptr);
    }

    // From `provider`, or from the application's when it is null (a view given no provider of its own).
    template <typename T>
    static std::shared_ptr<T> Get(IServiceProvider* provider)
    {
        if (!provider)
            provider = Provider();
        return provider ? provider->GetService<T>() : nullptr;
    }

    template <typename T>
    static std::shared_ptr<T> Require()
    {
        return GetRequiredService<T>(Provider());
    }
};

} // namespace vanrik
