#include "utility/EventLoopTurn.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>

namespace vanrik {

namespace {

// Only the application's own thread runs an event loop for sure.
bool onTheApplicationsThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The steps waiting for their turn, in the order they came (touched on the application's thread only).
std::deque<EventLoopTurn::Awaiter*>& waiting()
{
    static std::deque<EventLoopTurn::Awaiter*> queue;
    return queue;
}

bool& pumpArmed()
{
    static bool armed = false;
    return armed;
}

} // namespace

// A timer of no time fires once the events waiting now have been handled. In a turn the steps that waited at its
// start go on one after the other while the turn is short; those left, and those that come meanwhile, wait for the
// next turn.
void EventLoopTurn::arm()
{
    if (pumpArmed() || waiting().empty())
        return;
    pumpArmed() = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { runWaiting(); });
}

void EventLoopTurn::runWaiting()
{
    constexpr qint64 kTurnMs = 5;
    pumpArmed() = false;
    QElapsedTimer turn;
    turn.start();
    for (std::size_t left = waiting().size(); left > 0 && !waiting().empty(); --left) {
        Awaiter* next = waiting().front();
        waiting().pop_front();
        next->m_queued = false;
        next->m_handle.resume();
        if (turn.elapsed() >= kTurnMs)
            break;
    }
    arm();
}

EventLoopTurn::Awaiter::~Awaiter()
{
    if (m_queued) {
        auto& queue = waiting();
        queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
    }
}

bool EventLoopTurn::Awaiter::await_ready() const noexcept
{
    return !onTheApplicationsThread();
}

void EventLoopTurn::Awaiter::await_suspend(std::coroutine_handle<> handle)
{
    m_handle = handle;
    m_queued = true;
    waiting().push_back(this);
    arm();
}

EventLoopTurn::EventLoopTurn(std::chrono::milliseconds budget) : m_budget(budget)
{
    m_step.start();
}

bool EventLoopTurn::Due() const
{
    return m_step.elapsed() >= m_budget.count();
}

QCoro::Task<void> EventLoopTurn::IfDue()
{
    if (!Due())
        co_return;
    co_await Next();
    m_step.start();
}

QCoro::Task<void> EventLoopTurn::Next()
{
    co_await Awaiter();
}

} // namespace vanrik
