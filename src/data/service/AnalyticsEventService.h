#pragma once

#include "data/service/IAnalyticsEventService.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class IAppSettings;
class IHttpService;
class IPolicySettingsService;

// Posts one usage event with its payload to the web API ("/api/analytics-event" under the configured endpoint),
// signed in as the user. Sends nothing under the policy "TelemetryDisabled" or without an endpoint; never fails.
class AnalyticsEventService final : public IAnalyticsEventService
{
public:
    AnalyticsEventService(std::shared_ptr<IHttpService> http, std::shared_ptr<IPolicySettingsService> policies,
                          std::shared_ptr<IAppSettings> settings, std::shared_ptr<ILogger> logger);

    QCoro::Task<void> TrackEventAsync(QString eventName, AnalyticsEvent::PayloadValue payload) override;

private:
    std::shared_ptr<IHttpService> m_http;
    std::shared_ptr<IPolicySettingsService> m_policies;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
