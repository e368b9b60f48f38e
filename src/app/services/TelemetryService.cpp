#include "app/services/TelemetryService.h"

#include "app/services/InactiveCrashReportingClient.h"

namespace vanrik {

TelemetryService::TelemetryService(std::shared_ptr<ILogger> logger, std::shared_ptr<IPolicySettingsService> policies,
                                   std::shared_ptr<ICrashReportingClient> client)
    : m_logger(logger ? std::move(logger) : nullLogger()), m_policies(std::move(policies)),
      m_client(client ? std::move(client) : std::make_shared<InactiveCrashReportingClient>())
{
}

bool TelemetryService::TelemetryDisabled() const
{
    return m_policies && !m_policies->IsTelemetryEnabled();
}

void TelemetryService::TrackException(std::exception_ptr failure) noexcept
{
    try {
        if (!failure || (m_policies && !m_policies->IsCrashReportingEnabled()))
            return;
        const QString id = m_client->CaptureException(failure).toStringN();
        const QString message = QStringLiteral("Exception tracked in telemetry with id: {Id}");
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            m_logger->LogCritical(message, {id}, &e);
        } catch (...) {
            m_logger->LogCritical(message, {id});
        }
    } catch (...) {
    }
}

} // namespace vanrik
