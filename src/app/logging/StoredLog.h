#pragma once

#include <QDateTime>
#include <QString>

namespace vanrik {

// A log file of the system whose name carries a readable time stamp (local time).
struct StoredLog
{
    QString FileName;
    QDateTime Time;
};

} // namespace vanrik
