#include "utility/DateTimeOffset.h"

#include "utility/Errors.h"

#include <QTimeZone>

namespace vanrik {

DateTimeOffset::DateTimeOffset(std::int64_t clockTicks, int offsetMinutes)
    : m_clockTicks(clockTicks), m_offsetMinutes(offsetMinutes)
{
    if (offsetMinutes < -840 || offsetMinutes > 840)
        throw ArgumentOutOfRangeError(QStringLiteral("Offset must be within plus or minus 14 hours. (Parameter 'offset')"));
    const auto utc = utcTicks();
    if (clockTicks < 0 || clockTicks > DateTime::MaxTicks || utc < 0 || utc > DateTime::MaxTicks)
        throw ArgumentOutOfRangeError(QStringLiteral("The UTC time represented when the offset is applied must be between year 0 and 10,000. (Parameter 'offset')"));
}

DateTimeOffset DateTimeOffset::fromQDateTime(const QDateTime& dt)
{
    const int offset = dt.offsetFromUtc() / 60;
    return DateTimeOffset(DateTime::fromQDateTime(dt).ticks(), offset);
}

QDateTime DateTimeOffset::toQDateTime() const
{
    QDateTime q = dateTime().toQDateTime();
    q.setTimeZone(QTimeZone(m_offsetMinutes * 60));
    return q;
}

} // namespace vanrik
