#include "utility/AsyncSemaphore.h"

#include "utility/Errors.h"

#include <QCoroFuture>
#include <QFuture>
#include <algorithm>

namespace vanrik {

QCoro::Task<void> AsyncSemaphore::WaitAsync(std::stop_token cancellation)
{
    auto state = m_state;
    if (cancellation.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
    auto waiter = std::make_shared<QPromise<bool>>();
    waiter->start();
    QFuture<bool> granted = waiter->future();
    {
        std::lock_guard lock(state->mutex);
        if (!state->taken && state->waiters.empty()) {
            state->taken = true;
            co_return;
        }
        state->waiters.push_back(waiter);
    }
    {
        // A waiter still in the queue leaves it and learns it was cancelled; one already handed the slot keeps it
        // and gives it back below.
        std::stop_callback onStop(cancellation, [state, waiter] {
            {
                std::lock_guard lock(state->mutex);
                auto it = std::find(state->waiters.begin(), state->waiters.end(), waiter);
                if (it == state->waiters.end())
                    return;
                state->waiters.erase(it);
            }
            waiter->addResult(false);
            waiter->finish();
        });
        co_await granted;
    }
    const bool holds = granted.result();
    // Pairs with the releasing thread: what the previous holder wrote is visible here.
    { std::lock_guard lock(state->mutex); }
    if (!holds)
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
}

void AsyncSemaphore::Release()
{
    std::shared_ptr<QPromise<bool>> next;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->waiters.empty()) {
            m_state->taken = false;
            return;
        }
        // The slot passes straight to the first waiter, so nobody overtakes it.
        next = std::move(m_state->waiters.front());
        m_state->waiters.pop_front();
    }
    next->addResult(true);
    next->finish();
}

bool AsyncSemaphore::IsTaken() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->taken;
}

} // namespace vanrik
