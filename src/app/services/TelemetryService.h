#pragma once

#include "app/services/ICrashReportingClient.h"
#include "data/service/IVanrikTelemetry.h"
#include "platform/IPolicySettingsService.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

// Reports handled failures to crash reporting unless the policy "CrashReportingDisabled" is set.
class TelemetryService final : public IVanrikTelemetry
{
public:
    TelemetryService(std::shared_ptr<ILogger> logger, std::shared_ptr<IPolicySettingsService> policies,
                     std::shared_ptr<ICrashReportingClient> client);

    void TrackException(std::exception_ptr failure) noexcept override;
    bool TelemetryDisabled() const override;

private:
    std::shared_ptr<ILogger> m_logger;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<ICrashReportingClient> m_client;
};

} // namespace vanrik
