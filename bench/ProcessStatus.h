#pragma once

// The process's own figures from /proc, for benchmarks that report memory beside their times.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <ctime>

namespace vanrik::bench {

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM"); -1 when it cannot be read.
inline qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// CPU time of the whole process, every thread included.
inline double processCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The high-water mark of the resident set starts again from what is resident now.
inline void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace vanrik::bench
