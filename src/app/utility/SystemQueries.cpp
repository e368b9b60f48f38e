#include "app/utility/SystemQueries.h"

#include <QSysInfo>
#include <QtGlobal>
#include <unistd.h>

namespace vanrik {

SystemQueries SystemQueries::platform()
{
    SystemQueries q;
    q.supportedOperatingSystem = [] { return true; };
    q.operatingSystemVersion = [] { return QSysInfo::kernelVersion(); };
    q.physicalMemoryBytes = []() -> std::uint64_t {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || pageSize <= 0)
            return 0;
        return std::uint64_t(pages) * std::uint64_t(pageSize);
    };
    q.remoteSession = [] { return qEnvironmentVariableIsSet("SSH_CONNECTION") || qEnvironmentVariableIsSet("XRDP_SESSION"); };
    q.workstation = [] { return true; };
    return q;
}

} // namespace vanrik
