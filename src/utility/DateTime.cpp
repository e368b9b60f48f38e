#include "utility/DateTime.h"

#include "utility/Errors.h"

#include <QTimeZone>

namespace vanrik {

namespace {
const QDate kEpochDate(1, 1, 1);

std::int64_t ticksOf(const QDate& date, const QTime& time)
{
    const std::int64_t days = kEpochDate.daysTo(date);
    return days * DateTime::TicksPerDay + std::int64_t(time.msecsSinceStartOfDay()) * DateTime::TicksPerMillisecond;
}
} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind)
{
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeError(QStringLiteral("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'ticks')"));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_kind(kind)
{
    const QDate d(year, month, day);
    if (!d.isValid() || year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59 || millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeError(QStringLiteral("Year, Month, and Day parameters describe an un-representable DateTime."));
    m_ticks = ticksOf(d, QTime(0, 0)) + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond
        + millisecond * TicksPerMillisecond;
}

DateTime DateTime::fromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        throw ArgumentError(QStringLiteral("Invalid date-time."));
    const auto kind = dt.timeSpec() == Qt::UTC ? DateTimeKind::Utc : DateTimeKind::Local;
    return DateTime(ticksOf(dt.date(), dt.time()), kind);
}

DateTime DateTime::fromUnixMilliseconds(std::int64_t ms, DateTimeKind kind)
{
    return DateTime(UnixEpochTicks + ms * TicksPerMillisecond, kind);
}

QDate DateTime::toQDate() const { return kEpochDate.addDays(m_ticks / TicksPerDay); }
int DateTime::year() const { return toQDate().year(); }
int DateTime::month() const { return toQDate().month(); }
int DateTime::day() const { return toQDate().day(); }

QDateTime DateTime::toQDateTime() const
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(int((m_ticks % TicksPerDay) / TicksPerMillisecond));
    return QDateTime(toQDate(), t, m_kind == DateTimeKind::Utc ? Qt::UTC : Qt::LocalTime);
}

DateTime DateTime::toUniversalTime() const
{
    if (m_kind == DateTimeKind::Utc)
        return *this;
    const std::int64_t sub = m_ticks % TicksPerMillisecond;
    const QDateTime utc = toQDateTime().toUTC();
    return DateTime(ticksOf(utc.date(), utc.time()) + sub, DateTimeKind::Utc);
}

DateTime DateTime::toLocalTime() const
{
    if (m_kind == DateTimeKind::Local)
        return *this;
    const std::int64_t sub = m_ticks % TicksPerMillisecond;
    QDateTime q = withKind(DateTimeKind::Utc).toQDateTime().toLocalTime();
    return DateTime(ticksOf(q.date(), q.time()) + sub, DateTimeKind::Local);
}

} // namespace vanrik
