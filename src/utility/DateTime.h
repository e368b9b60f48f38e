#pragma once

#include <QDateTime>
#include <compare>
#include <cstdint>

namespace vanrik {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A point in time as 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian) plus its kind.
// Comparison looks at the ticks only, as stored files do.
class DateTime
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() noexcept = default;
    // Fails with ArgumentOutOfRangeError outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime minValue() noexcept { return DateTime(); }
    static DateTime maxValue() { return DateTime(MaxTicks); }
    // Keeps the QDateTime's wall clock; kind follows its time spec (UTC, else Local).
    static DateTime fromQDateTime(const QDateTime& dt);
    static DateTime fromUnixMilliseconds(std::int64_t ms, DateTimeKind kind = DateTimeKind::Utc);

    std::int64_t ticks() const noexcept { return m_ticks; }
    DateTimeKind kind() const noexcept { return m_kind; }
    DateTime withKind(DateTimeKind kind) const { return DateTime(m_ticks, kind); }

    int year() const;
    int month() const;
    int day() const;
    int hour() const noexcept { return int((m_ticks / TicksPerHour) % 24); }
    int minute() const noexcept { return int((m_ticks / TicksPerMinute) % 60); }
    int second() const noexcept { return int((m_ticks / TicksPerSecond) % 60); }
    int millisecond() const noexcept { return int((m_ticks / TicksPerMillisecond) % 1000); }
    // The ticks within the second (0..9,999,999).
    int fractionTicks() const noexcept { return int(m_ticks % TicksPerSecond); }
    DateTime date() const { return DateTime(m_ticks - m_ticks % TicksPerDay, m_kind); }
    QDate toQDate() const;

    // Local and unspecified times convert to UTC through the system time zone.
    DateTime toUniversalTime() const;
    DateTime toLocalTime() const;
    QDateTime toQDateTime() const;

    DateTime addTicks(std::int64_t ticks) const { return DateTime(m_ticks + ticks, m_kind); }
    DateTime addMilliseconds(std::int64_t ms) const { return addTicks(ms * TicksPerMillisecond); }
    DateTime addSeconds(std::int64_t s) const { return addTicks(s * TicksPerSecond); }
    DateTime addDays(std::int64_t d) const { return addTicks(d * TicksPerDay); }

    friend bool operator==(const DateTime& a, const DateTime& b) noexcept { return a.m_ticks == b.m_ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) noexcept
    {
        return a.m_ticks <=> b.m_ticks;
    }

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace vanrik
