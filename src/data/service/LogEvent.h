#pragma once

#include "utility/DateTime.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vanrik {

// One usage event waiting for the statistics server.
struct LogEvent
{
    QString EventName;           // empty for a ping
    DateTime Time;               // local time of recording
    std::int32_t Retries = 0;    // failed attempts behind this copy
    std::optional<double> LaunchTime; // ms from the process's start (launch events)
    std::optional<double> LoadTime;   // a load duration in ms given by the caller
    bool Ping = false;

    friend bool operator==(const LogEvent&, const LogEvent&) = default;
};

} // namespace vanrik
