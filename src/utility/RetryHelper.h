#pragma once

#include <chrono>
#include <functional>

namespace vanrik {

class RetryHelper
{
public:
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    // Runs the operation; after a failure of kind TFailure it waits delayMs times the retry's number
    // (1, 2, 3, ...) on the calling thread and tries again, at most maxRetries times. Other failures,
    // and the failure after the last retry, propagate. Tests pass their own sleep.
    template <typename TFailure, typename Operation>
    static auto Retry(Operation&& operation, int maxRetries, int delayMs, const Sleep& sleep = threadSleep)
        -> decltype(operation())
    {
        for (int retry = 1;; ++retry) {
            try {
                return operation();
            } catch (const TFailure&) {
                if (retry > maxRetries)
                    throw;
            }
            sleep(std::chrono::milliseconds(std::int64_t(delayMs) * retry));
        }
    }

    static void threadSleep(std::chrono::milliseconds duration);
};

} // namespace vanrik
