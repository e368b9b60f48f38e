#pragma once

#include <QCoroTask>
#include <coroutine>
#include <deque>
#include <memory>
#include <mutex>

class QObject;

namespace vanrik {

// Serialises asynchronous work: one holder at a time, waiters served first come, first served,
// without blocking any thread. No time-out and no cancellation.
class AsyncMutex
{
    struct State;

public:
    // The token LockAsync yields; releasing it (Dispose or destruction) frees the slot once.
    class Lock
    {
    public:
        Lock() = default;
        Lock(Lock&& other) noexcept : m_state(std::move(other.m_state)) {}
        Lock& operator=(Lock&& other) noexcept
        {
            if (this != &other) {
                Dispose();
                m_state = std::move(other.m_state);
            }
            return *this;
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock() { Dispose(); }

        void Dispose();
        bool isHeld() const noexcept { return m_state != nullptr; }

    private:
        friend class AsyncMutex;
        explicit Lock(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::shared_ptr<State> m_state;
    };

    AsyncMutex();
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;

    QCoro::Task<Lock> LockAsync();

private:
    struct Waiter
    {
        std::coroutine_handle<> handle;
        // An object of the waiter's thread, so the waiter resumes on its own thread.
        QObject* context = nullptr;
        bool ownsContext = false;
    };

    struct State
    {
        std::mutex mutex;
        bool taken = false;
        std::deque<Waiter> waiters;
        void release();
    };

    // Holds a plain pointer: the coroutine frame keeps the state alive, and awaiters with
    // non-trivial members have been destroyed twice by some compilers' coroutine code.
    struct Awaiter
    {
        State* state;
        bool await_ready();
        bool await_suspend(std::coroutine_handle<> handle);
        void await_resume();
    };

    std::shared_ptr<State> m_state;
};

} // namespace vanrik
