#include "utility/RetryHelper.h"

#include <thread>

namespace vanrik {

void RetryHelper::threadSleep(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace vanrik
