#include "sqlite/BusyRetry.h"

#include <thread>

namespace vanrik {

BusySleeper threadSleeper()
{
    return [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
}

bool isBusyResult(int resultCode) noexcept
{
    return resultCode == 5 || resultCode == 6 || resultCode == 262;
}

} // namespace vanrik
