#include "utility/UnhandledFailures.h"

#include <QDebug>
#include <mutex>

namespace vanrik {

namespace {
std::mutex g_mutex;
UnhandledFailureHandler g_handler;
} // namespace

void setUnhandledFailureHandler(UnhandledFailureHandler handler)
{
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

void reportUnhandledFailure(std::exception_ptr failure) noexcept
{
    UnhandledFailureHandler handler;
    {
        std::lock_guard lock(g_mutex);
        handler = g_handler;
    }
    try {
        if (handler) {
            handler(failure);
            return;
        }
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        qCritical("Unhandled failure: %s", e.what());
    } catch (...) {
        qCritical("Unhandled failure of unknown kind");
    }
}

} // namespace vanrik
