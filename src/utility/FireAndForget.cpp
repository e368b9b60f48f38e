#include "utility/FireAndForget.h"

#include "utility/UnhandledFailures.h"

namespace vanrik {

namespace {
QCoro::Task<void> guarded(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUnhandledFailure(std::current_exception());
    }
}
} // namespace

void fireAndForget(QCoro::Task<void>&& task)
{
    // QCoro tasks start eagerly and outlive their handle, so dropping the guard is safe.
    [[maybe_unused]] auto running = guarded(std::move(task));
}

} // namespace vanrik
