#include "data/repositories/ShowStoredOnRefusal.h"

#include <exception>

namespace vanrik {

QCoro::Task<void> showStoredOnRefusal(std::function<QCoro::Task<void>()> write, std::shared_ptr<bool> showingStored,
                                      std::function<void()> showStored)
{
    std::exception_ptr failure;
    try {
        co_await write();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    const bool outer = showingStored && std::exchange(*showingStored, true);
    try {
        showStored();
    } catch (const std::exception&) {
        // The refusal itself is what the user is told.
    }
    if (showingStored)
        *showingStored = outer;
    std::rethrow_exception(failure);
}

} // namespace vanrik
