#pragma once

#include "utility/DateTime.h"

#include <compare>

namespace vanrik {

// A clock time with its offset from UTC. Two values are equal when they name the same instant.
class DateTimeOffset
{
public:
    constexpr DateTimeOffset() noexcept = default;
    // clockTicks: the wall-clock ticks at that offset; offset in minutes (-840..840).
    DateTimeOffset(std::int64_t clockTicks, int offsetMinutes);
    DateTimeOffset(const DateTime& clock, int offsetMinutes) : DateTimeOffset(clock.ticks(), offsetMinutes) {}

    static DateTimeOffset fromUtc(const DateTime& utc) { return DateTimeOffset(utc.ticks(), 0); }
    // Uses the system time zone's offset at that instant.
    static DateTimeOffset fromQDateTime(const QDateTime& dt);

    std::int64_t clockTicks() const noexcept { return m_clockTicks; }
    std::int64_t utcTicks() const noexcept { return m_clockTicks - std::int64_t(m_offsetMinutes) * DateTime::TicksPerMinute; }
    int offsetMinutes() const noexcept { return m_offsetMinutes; }
    DateTime dateTime() const { return DateTime(m_clockTicks, DateTimeKind::Unspecified); }
    DateTime utcDateTime() const { return DateTime(utcTicks(), DateTimeKind::Utc); }
    DateTimeOffset toOffset(int offsetMinutes) const
    {
        return DateTimeOffset(utcTicks() + std::int64_t(offsetMinutes) * DateTime::TicksPerMinute, offsetMinutes);
    }
    QDateTime toQDateTime() const;

    friend bool operator==(const DateTimeOffset& a, const DateTimeOffset& b) noexcept
    {
        return a.utcTicks() == b.utcTicks();
    }
    friend std::strong_ordering operator<=>(const DateTimeOffset& a, const DateTimeOffset& b) noexcept
    {
        return a.utcTicks() <=> b.utcTicks();
    }
    // Equal instant and equal offset.
    bool equalsExact(const DateTimeOffset& other) const noexcept
    {
        return m_clockTicks == other.m_clockTicks && m_offsetMinutes == other.m_offsetMinutes;
    }

private:
    std::int64_t m_clockTicks = 0;
    int m_offsetMinutes = 0;
};

} // namespace vanrik
