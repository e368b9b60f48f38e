#pragma once

#include "utility/IDelay.h"

#include <QCoroTask>
#include <QPromise>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

namespace vanrik {

// A semaphore with one slot: first come, first served, not re-entrant and not bound to a thread
// (whoever took it releases it). Waiting never blocks the calling thread except in Wait().
class TransactionLock : public std::enable_shared_from_this<TransactionLock>
{
public:
    static std::shared_ptr<TransactionLock> create(std::shared_ptr<IDelay> delay);

    // Completes with true once the slot is ours, false when the time-out passed or the lock was disposed.
    QCoro::Task<bool> WaitAsync(std::chrono::milliseconds timeout);
    // Blocks the calling thread; only a release from another thread can end the wait early.
    bool Wait(std::chrono::milliseconds timeout);
    // Takes the slot when it is free and nobody waits for it; never waits.
    bool TryAcquire();
    // Hands the slot to the longest waiter, or frees it.
    void Release();
    // Ends every wait with false; later waits fail at once.
    void Dispose();

    bool IsHeld() const;
    bool IsDisposed() const;

private:
    explicit TransactionLock(std::shared_ptr<IDelay> delay) : m_delay(std::move(delay)) {}

    struct Waiter
    {
        QPromise<void> promise;
        std::stop_source stop;
        bool granted = false;
    };
    static QCoro::Task<void> expireAfter(std::shared_ptr<TransactionLock> self, std::shared_ptr<Waiter> waiter,
                                         std::chrono::milliseconds timeout);

    std::shared_ptr<IDelay> m_delay;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    std::deque<std::shared_ptr<Waiter>> m_waiters;
    bool m_held = false;
    bool m_disposed = false;
};

} // namespace vanrik
