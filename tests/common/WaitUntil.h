#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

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

} // namespace vanrik::test
