#pragma once

#include <QCoroTask>
#include <QPromise>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

namespace vanrik {

// One slot for asynchronous work, whose waits can be given up: a stopped token takes the waiter out of the queue
// and ends its wait with OperationCanceledError. Waiters are served first come, first served, each on its own
// thread's event loop, never inside whoever released the slot.
class AsyncSemaphore
{
public:
    AsyncSemaphore() : m_state(std::make_shared<State>()) {}
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    // Completes holding the slot; OperationCanceledError (and no slot) once the token is stopped first.
    QCoro::Task<void> WaitAsync(std::stop_token cancellation = {});
    // Hands the slot to the next waiter, or frees it.
    void Release();
    // Whether the slot is taken (for tests and diagnostics).
    bool IsTaken() const;

private:
    struct State
    {
        mutable std::mutex mutex;
        bool taken = false;
        std::deque<std::shared_ptr<QPromise<bool>>> waiters;
    };
    std::shared_ptr<State> m_state;
};

} // namespace vanrik
