#pragma once

#include <QtGlobal>
#include <chrono>

namespace vanrik::test {

// Milliseconds of the steady clock, which is the system's monotonic one: the same in a test and the peer it runs, so
// that the peer's time stamps compare with the test's.
inline qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace vanrik::test
