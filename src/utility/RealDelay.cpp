#include "utility/RealDelay.h"

#include "utility/Errors.h"

#include <QCoroTimer>

namespace vanrik {

QCoro::Task<void> RealDelay::delay(std::chrono::milliseconds duration, std::stop_token stop)
{
    // Short slices keep cancellation prompt without cross-thread timer juggling.
    constexpr std::chrono::milliseconds kSlice(20);
    auto remaining = duration;
    while (remaining.count() > 0) {
        if (stop.stop_requested())
            throw OperationCanceledError(QStringLiteral("The operation was canceled."));
        const auto step = std::min(remaining, kSlice);
        co_await QCoro::sleepFor(step);
        remaining -= step;
    }
    if (stop.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
}

std::shared_ptr<IDelay> realDelay()
{
    static const auto delay = std::make_shared<RealDelay>();
    return delay;
}

} // namespace vanrik
