#include "utility/SystemClock.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace vanrik {

namespace {
std::int64_t utcTicksNow()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int localOffsetMinutes(std::int64_t utcTicks)
{
    // Asking the time zone takes a while and thousands of objects are made with the time at once (a project's
    // comments as they load): the offset is asked once per minute of the clock and zone, on each thread.
    thread_local std::int64_t askedFor = -1;
    thread_local std::string zoneAskedFor;
    thread_local int offset = 0;
    const std::int64_t minute = utcTicks / DateTime::TicksPerMinute;
    const char* zone = std::getenv("TZ");
    if (minute != askedFor || zoneAskedFor != (zone ? zone : "")) {
        const auto ms = (utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
        offset = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc() / 60;
        askedFor = minute;
        zoneAskedFor = zone ? zone : "";
    }
    return offset;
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
