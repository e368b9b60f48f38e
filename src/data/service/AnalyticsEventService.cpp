#include "data/service/AnalyticsEventService.h"

#include "data/json/AnalyticsEventContracts.h"
#include "data/service/ApiEndpointGuard.h"
#include "data/service/IHttpService.h"
#include "data/settings/IAppSettings.h"
#include "platform/IPolicySettingsService.h"
#include "utility/WebAddress.h"

namespace vanrik {

AnalyticsEventService::AnalyticsEventService(std::shared_ptr<IHttpService> http,
                                             std::shared_ptr<IPolicySettingsService> policies,
                                             std::shared_ptr<IAppSettings> settings, std::shared_ptr<ILogger> logger)
    : m_http(std::move(http)), m_policies(std::move(policies)), m_settings(std::move(settings)),
      m_logger(logger ? std::move(logger) : nullLogger())
{
}

QCoro::Task<void> AnalyticsEventService::TrackEventAsync(QString eventName, AnalyticsEvent::PayloadValue payload)
{
    if (!m_policies || !m_policies->IsTelemetryEnabled())
        co_return;
    try {
        // The sign-in goes along: only to an https endpoint (or this machine), and to none when nothing is set.
        const QString endpoint = m_settings ? m_settings->ApiEndpoint() : QString();
        if (endpoint.trimmed().isEmpty())
            co_return;
        const QUrl address = WebAddress::Join(ApiEndpointGuard::Checked(endpoint, *m_logger), QStringLiteral("/api/analytics-event"));
        if (address.isEmpty())
            co_return;
        const AnalyticsEvent event{eventName, std::move(payload)};
        HttpContent content = IHttpService::SerializeToJsonAsHttpContent(
            [&event](JsonWriter& w) { AnalyticsEventContracts::Write(w, event); });
        content.Headers.Set(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8"));
        auto client = m_http->CreateHttpClient(QString(), QString(), std::nullopt);
        m_http->AddAuthentication(client->DefaultRequestHeaders());
        // g++ 12 may destroy a temporary inside a co_await expression twice: the task is made first.
        auto sending = client->Send(HttpRequest::Post(address, std::move(content)));
        const HttpResponse response = co_await std::move(sending);
        m_logger->LogInformation(QStringLiteral("Analytics event '{EventName}' sent: {StatusCode}"),
                                 {eventName, response.StatusCode});
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Failed to send analytics event '{EventName}'."), {eventName}, &e);
    }
}

} // namespace vanrik
