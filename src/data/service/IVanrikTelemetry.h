#pragma once

#include <exception>

namespace vanrik {

// Crash reporting, and the administrator policy that gates usage events.
class IVanrikTelemetry
{
public:
    virtual ~IVanrikTelemetry() = default;
    // Sends the failure to crash reporting unless a policy forbids it; never fails.
    virtual void TrackException(std::exception_ptr failure) noexcept = 0;
    // The machine policy "TelemetryDisabled", read at the moment of each usage event.
    virtual bool TelemetryDisabled() const = 0;
};

} // namespace vanrik
