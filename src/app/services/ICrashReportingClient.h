#pragma once

#include "utility/Guid.h"

#include <exception>

namespace vanrik {

// The crash-reporting client. Without an endpoint it stays inactive and every event id is empty.
class ICrashReportingClient
{
public:
    virtual ~ICrashReportingClient() = default;
    virtual bool IsEnabled() const = 0;
    // Sends the failure; returns the event's id (empty when nothing was sent).
    virtual Guid CaptureException(const std::exception_ptr& failure) = 0;
};

} // namespace vanrik
