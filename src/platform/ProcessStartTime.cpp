#include "platform/ProcessStartTime.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace vanrik {

std::optional<double> ProcessStartTime::ElapsedMilliseconds(const QByteArray& stat, const QByteArray& uptime,
                                                            long ticksPerSecond)
{
    if (ticksPerSecond <= 0)
        return std::nullopt;
    // The command name in parentheses may hold spaces and parentheses itself: the fields follow the last ")".
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    // After the name: state is field 3 of the record, the start time field 22.
    constexpr int kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName)
        return std::nullopt;
    bool okStart = false;
    const qulonglong startTicks = fields.at(kStartTimeAfterName).toULongLong(&okStart);
    bool okUptime = false;
    const double upSeconds = uptime.simplified().split(' ').value(0).toDouble(&okUptime);
    if (!okStart || !okUptime)
        return std::nullopt;
    const double elapsed = upSeconds * 1000.0 - double(startTicks) * 1000.0 / double(ticksPerSecond);
    return elapsed < 0 ? 0.0 : elapsed;
}

std::optional<double> ProcessStartTime::ElapsedMilliseconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ElapsedMilliseconds(stat.readAll(), uptime.readAll(), sysconf(_SC_CLK_TCK));
}

} // namespace vanrik
