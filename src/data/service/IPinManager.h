#pragma once

#include <QCoroTask>
#include <QString>

namespace vanrik {

// Places the program on the desktop. Pinning is not offered on this platform: both pin requests answer false.
class IPinManager
{
public:
    virtual ~IPinManager() = default;
    virtual QCoro::Task<bool> PinToStart() = 0;
    virtual QCoro::Task<bool> PinToTaskbar() = 0;
    // Writes a launcher of the program (an executable desktop entry) to the path; fails with IOError when it cannot.
    virtual void CreateShortcut(const QString& path) = 0;
};

} // namespace vanrik
