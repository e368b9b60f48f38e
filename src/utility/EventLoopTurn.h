#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <chrono>
#include <coroutine>

namespace vanrik {

// Long work on the window's thread in steps: between two steps the event loop takes a turn (input, paints, timers),
// so that no step holds the thread for long. A step is over once its budget has passed since the last turn.
//     EventLoopTurn turn;
//     for (const auto& row : rows) { build(row); co_await turn.IfDue(); }
// The steps of all such work wait in one queue, and a turn of the loop goes on with them only while it is short:
// several pieces of long work that wait at once do not add their steps up into one long turn. Anywhere but on the application's
// own thread (a worker, a test without an application) no turn is taken.
class EventLoopTurn
{
public:
    static constexpr std::chrono::milliseconds kDefaultBudget{20};

    explicit EventLoopTurn(std::chrono::milliseconds budget = kDefaultBudget);

    // Whether the step has used its budget.
    bool Due() const;
    // Lets the event loop take a turn when the step has used its budget (goes on at once otherwise); then the next
    // step begins.
    QCoro::Task<void> IfDue();
    // Lets the event loop take a turn now.
    static QCoro::Task<void> Next();

    // What `co_await` waits on: the coroutine goes on in a later turn. A coroutine destroyed meanwhile leaves the
    // queue with it.
    class Awaiter
    {
    public:
        Awaiter() = default;
        // Moved only before it waits (the coroutine's machinery may take it over).
        Awaiter(Awaiter&&) noexcept {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter();
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() noexcept {}

    private:
        friend class EventLoopTurn;
        std::coroutine_handle<> m_handle;
        bool m_queued = false;
    };

private:
    static void arm();
    static void runWaiting();

    QElapsedTimer m_step;
    std::chrono::milliseconds m_budget;
};

} // namespace vanrik
