#include "utility/CaptureFailure.h"

namespace vanrik {

QCoro::Task<void> captureFailure(QCoro::Task<void> task, std::exception_ptr& failure)
{
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
}

} // namespace vanrik
