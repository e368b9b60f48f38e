#pragma once

// The process's own figures from /proc, for benchmarks that report memory beside their times.
#include <QByteArray>
#include <QFile>
#include <QString>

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

} // namespace vanrik::bench
