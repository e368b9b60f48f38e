#pragma once

#include "utility/IClock.h"

#include <atomic>

namespace vanrik {

// A clock that moves only when told to; its local zone is a fixed offset.
class ManualClock final : public IClock
{
public:
    explicit ManualClock(DateTime utc = DateTime(2025, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc), int offsetMinutes = 60)
        : m_utcTicks(utc.ticks()), m_offsetMinutes(offsetMinutes) {}

    DateTime utcNow() const override { return DateTime(m_utcTicks.load(), DateTimeKind::Utc); }
    DateTime now() const override
    {
        return DateTime(m_utcTicks.load() + m_offsetMinutes * DateTime::TicksPerMinute, DateTimeKind::Local);
    }
    DateTimeOffset offsetNow() const override
    {
        return DateTimeOffset(m_utcTicks.load() + m_offsetMinutes * DateTime::TicksPerMinute, m_offsetMinutes);
    }

    void setUtc(const DateTime& utc) { m_utcTicks = utc.ticks(); }
    void advance(std::int64_t ticks) { m_utcTicks += ticks; }
    void advanceMs(std::int64_t ms) { advance(ms * DateTime::TicksPerMillisecond); }

private:
    std::atomic<std::int64_t> m_utcTicks;
    int m_offsetMinutes;
};

} // namespace vanrik
