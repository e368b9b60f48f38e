#pragma once

#include <QByteArray>
#include <optional>

namespace vanrik {

// How long this process has been running, read from the kernel's own record of its start, so that a launch time
// counts from the program's very start and not from whoever asks.
class ProcessStartTime
{
public:
    // Milliseconds since the process started (10 ms resolution); none where the record cannot be read.
    static std::optional<double> ElapsedMilliseconds();
    // The same from the two records: "/proc/self/stat" and "/proc/uptime" texts, clock ticks per second.
    static std::optional<double> ElapsedMilliseconds(const QByteArray& stat, const QByteArray& uptime, long ticksPerSecond);
};

} // namespace vanrik
