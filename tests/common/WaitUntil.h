#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace vanrik::test {

// Lets queued events and coroutine resumptions run until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A few rounds of queued events: posted updates and resumed continuations that wait for nothing else.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The same through QTest, which also runs deferred deletions: widgets closed on the way are gone when it returns.
inline bool waitFor(const std::function<bool()>& done, int ms = 20000) { return QTest::qWaitFor(done, ms); }

} // namespace vanrik::test
