#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace vanrik {

// The platform questions the requirements check asks; tests replace them.
struct SystemQueries
{
    std::function<bool()> supportedOperatingSystem;
    std::function<QString()> operatingSystemVersion;
    // 0 when the size cannot be read.
    std::function<std::uint64_t()> physicalMemoryBytes;
    std::function<bool()> remoteSession;
    std::function<bool()> workstation;

    // This machine: the program starts only where its libraries are, so the system itself passes; memory from
    // sysconf; a session is remote when SSH_CONNECTION or XRDP_SESSION is set; no server editions exist here.
    static SystemQueries platform();
};

} // namespace vanrik
