#include "utility/SystemClock.h"

#include <chrono>

namespace vanrik {

namespace {
std::int64_t utcTicksNow()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int localOffsetMinutes(std::int64_t utcTicks)
{
    const auto ms = (utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc() / 60;
}
} // namespace

DateTime SystemClock::utcNow() const { return DateTime(utcTicksNow(), DateTimeKind::Utc); }

DateTime SystemClock::now() const
{
    const auto utc = utcTicksNow();
    return DateTime(utc + localOffsetMinutes(utc) * DateTime::TicksPerMinute, DateTimeKind::Local);
}

DateTimeOffset SystemClock::offsetNow() const
{
    const auto utc = utcTicksNow();
    const int offset = localOffsetMinutes(utc);
    return DateTimeOffset(utc + offset * DateTime::TicksPerMinute, offset);
}

std::shared_ptr<IClock> systemClock()
{
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace vanrik
