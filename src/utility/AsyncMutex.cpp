#include "utility/AsyncMutex.h"

#include "utility/HandOver.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace vanrik {

namespace {
// The queued call that resumes a waiter. Qt copies it into its queue on the releasing thread, runs it on the
// waiter's and destroys it on whichever drops it last, handing it over through locks and counts the thread
// sanitizer cannot see: each copy announces itself when made and when read, and is accepted before either.
class ResumeWaiter
{
public:
    ResumeWaiter(std::coroutine_handle<> handle, QObject* context, bool ownsContext)
        : m_handle(handle), m_context(context), m_ownsContext(ownsContext)
    {
        announceHandOver(this);
    }
    ResumeWaiter(const ResumeWaiter& other)
        : m_handle(other.m_handle), m_context(other.m_context), m_ownsContext(other.m_ownsContext)
    {
        announceHandOver(this);
    }
    ResumeWaiter& operator=(const ResumeWaiter&) = delete;
    ~ResumeWaiter() { acceptHandOver(this); }

    void operator()() const
    {
        acceptHandOver(this);
        const std::coroutine_handle<> handle = m_handle;
        QObject* const context = m_context;
        const bool ownsContext = m_ownsContext;
        announceHandOver(this);
        if (ownsContext)
            context->deleteLater();
        handle.resume();
    }

private:
    std::coroutine_handle<> m_handle;
    QObject* m_context;
    bool m_ownsContext;
};

// A waiter resumes on its own thread, through that thread's event loop, never in the middle of
// whoever released the lock. The context is the thread's event dispatcher; a thread whose loop has
// not created one yet gets an object of its own, whose queued call runs once the loop starts.
void resume(std::coroutine_handle<> handle, QObject* context, bool ownsContext)
{
    QMetaObject::invokeMethod(context, ResumeWaiter(handle, context, ownsContext), Qt::QueuedConnection);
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
    QObject* context = QThread::currentThread()->eventDispatcher();
    const bool ownsContext = context == nullptr;
    if (ownsContext)
        context = new QObject();
    {
        std::lock_guard lock(state->mutex);
        if (!state->taken && state->waiters.empty()) {
            state->taken = true;
        } else {
            state->waiters.push_back(Waiter{handle, context, ownsContext});
            return true;
        }
    }
    if (ownsContext)
        delete context;
    return false;
}

void AsyncMutex::Awaiter::await_resume()
{
    // Pairs with the previous holder's release: what it wrote under the lock is visible here even
    // though the hand-over travelled through the event queue.
    std::lock_guard lock(state->mutex);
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
    resume(next.handle, next.context, next.ownsContext);
}

void AsyncMutex::Lock::Dispose()
{
    if (auto state = std::move(m_state)) {
        m_state.reset();
        state->release();
    }
}

} // namespace vanrik
