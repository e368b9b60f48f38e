#include "utility/AsyncMutex.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace vanrik {

namespace {
// A waiter resumes on its own thread, through that thread's event loop, never in the middle of
// whoever released the lock; only a thread without any event dispatcher is resumed in place.
QObject* contextForCurrentThread()
{
    return QThread::currentThread()->eventDispatcher();
}

void resume(std::coroutine_handle<> handle, QObject* context)
{
    if (!context) {
        handle.resume();
        return;
    }
    QMetaObject::invokeMethod(context, [handle]() { handle.resume(); }, Qt::QueuedConnection);
}
} // namespace

AsyncMutex::AsyncMutex() : m_state(std::make_shared<State>()) {}

QCoro::Task<AsyncMutex::Lock> AsyncMutex::LockAsync()
{
    auto state = m_state;
    co_await Awaiter{state.get()};
    co_return Lock(std::move(state));
}

bool AsyncMutex::Awaiter::await_ready()
{
    std::lock_guard lock(state->mutex);
    if (!state->taken && state->waiters.empty()) {
        state->taken = true;
        return true;
    }
    return false;
}

bool AsyncMutex::Awaiter::await_suspend(std::coroutine_handle<> handle)
{
    QObject* context = contextForCurrentThread();
    {
        std::lock_guard lock(state->mutex);
        if (!state->taken && state->waiters.empty()) {
            state->taken = true;
        } else {
            state->waiters.push_back(Waiter{handle, context});
            return true;
        }
    }
    return false;
}

void AsyncMutex::State::release()
{
    Waiter next;
    {
        std::lock_guard lock(mutex);
        if (waiters.empty()) {
            taken = false;
            return;
        }
        // The slot passes straight to the first waiter, so nobody can overtake it.
        next = waiters.front();
        waiters.pop_front();
    }
    resume(next.handle, next.context);
}

void AsyncMutex::Lock::Dispose()
{
    if (auto state = std::move(m_state)) {
        m_state.reset();
        state->release();
    }
}

} // namespace vanrik
