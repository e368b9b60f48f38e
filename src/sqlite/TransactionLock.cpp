#include "sqlite/TransactionLock.h"

#include "utility/Errors.h"
#include "utility/FireAndForget.h"

#include <QCoroFuture>
#include <algorithm>

namespace vanrik {

std::shared_ptr<TransactionLock> TransactionLock::create(std::shared_ptr<IDelay> delay)
{
    return std::shared_ptr<TransactionLock>(new TransactionLock(delay ? std::move(delay) : realDelay()));
}

QCoro::Task<bool> TransactionLock::WaitAsync(std::chrono::milliseconds timeout)
{
    std::shared_ptr<TransactionLock> self;
    std::shared_ptr<Waiter> waiter;
    {
        std::lock_guard lock(m_mutex);
        if (m_disposed)
            co_return false;
        // The free lock, the common case of every write, is taken without making a waiter.
        if (!m_held && m_waiters.empty()) {
            m_held = true;
            co_return true;
        }
        if (timeout.count() <= 0)
            co_return false;
        // Kept alive while this waits: the lock's owner may be freed meanwhile.
        self = shared_from_this();
        waiter = std::make_shared<Waiter>();
        waiter->promise.start();
        m_waiters.push_back(waiter);
    }
    QFuture<void> granted = waiter->promise.future();
    fireAndForget(expireAfter(self, waiter, timeout));
    co_await granted;
    std::lock_guard lock(m_mutex);
    co_return waiter->granted;
}

QCoro::Task<void> TransactionLock::expireAfter(std::shared_ptr<TransactionLock> self, std::shared_ptr<Waiter> waiter,
                                               std::chrono::milliseconds timeout)
{
    try {
        co_await self->m_delay->delay(timeout, waiter->stop.get_token());
    } catch (const OperationCanceledError&) {
        co_return; // granted or disposed meanwhile
    }
    bool expired = false;
    {
        std::lock_guard lock(self->m_mutex);
        auto it = std::find(self->m_waiters.begin(), self->m_waiters.end(), waiter);
        if (it != self->m_waiters.end()) {
            self->m_waiters.erase(it);
            expired = true;
        }
    }
    if (expired)
        waiter->promise.finish();
}

bool TransactionLock::Wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (m_disposed)
        return false;
    const bool free = m_freed.wait_for(lock, timeout, [this] { return m_disposed || (!m_held && m_waiters.empty()); });
    if (!free || m_disposed)
        return false;
    m_held = true;
    return true;
}

bool TransactionLock::TryAcquire()
{
    std::lock_guard lock(m_mutex);
    if (m_disposed || m_held || !m_waiters.empty())
        return false;
    m_held = true;
    return true;
}

void TransactionLock::Release()
{
    std::shared_ptr<Waiter> next;
    {
        std::lock_guard lock(m_mutex);
        if (!m_waiters.empty()) {
            next = m_waiters.front();
            m_waiters.pop_front();
            next->granted = true; // the slot passes straight on, it is never free in between
        } else {
            m_held = false;
            m_freed.notify_all();
        }
    }
    if (next) {
        next->stop.request_stop();
        next->promise.finish();
    }
}

void TransactionLock::Dispose()
{
    std::deque<std::shared_ptr<Waiter>> waiters;
    {
        std::lock_guard lock(m_mutex);
        m_disposed = true;
        waiters.swap(m_waiters);
        m_freed.notify_all();
    }
    for (auto& w : waiters) {
        w->stop.request_stop();
        w->promise.finish();
    }
}

bool TransactionLock::IsHeld() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

bool TransactionLock::IsDisposed() const
{
    std::lock_guard lock(m_mutex);
    return m_disposed;
}

} // namespace vanrik
