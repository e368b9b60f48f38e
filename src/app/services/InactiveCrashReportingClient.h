#pragma once

#include "app/services/ICrashReportingClient.h"

namespace vanrik {

// The client of an installation without a crash-reporting endpoint: sends nothing.
class InactiveCrashReportingClient final : public ICrashReportingClient
{
public:
    bool IsEnabled() const override { return false; }
    Guid CaptureException(const std::exception_ptr&) override { return Guid::empty(); }
};

} // namespace vanrik
