#include "app/AppServices.h"

#include <atomic>

namespace vanrik {

namespace {
// Written on the UI thread only; read from any thread.
std::atomic<IServiceProvider*> g_provider{nullptr};
} // namespace

IServiceProvider* AppServices::Provider()
{
    return g_provider.load(std::memory_order_acquire);
}

void AppServices::SetProvider(IServiceProvider* provider)
{
    g_provider.store(provider, std::memory_order_release);
}

} // namespace vanrik
