#include "data/service/usernotification/UserNotificationFetcher.h"

#include "data/json/AccountMessageContracts.h"
#include "data/json/JsonDocument.h"
#include "data/service/IHttpService.h"

namespace vanrik {

UserNotificationFetcher::UserNotificationFetcher(std::shared_ptr<IHttpService> http, QUrl address,
                                                 std::shared_ptr<ILogger> logger)
    : m_http(std::move(http)), m_address(std::move(address)), m_logger(logger ? std::move(logger) : nullLogger())
{
}

QCoro::Task<std::optional<std::vector<UserNotificationMessage>>> UserNotificationFetcher::FetchNotificationsAsync()
{
    if (m_address.isEmpty() || !m_http)
        co_return std::nullopt;
    auto client = m_http->CreateHttpClient(QString(), QString(), std::nullopt);
    HttpRequest request = HttpRequest::Get(m_address);
    auto send = client->Send(std::move(request));
    const HttpResponse response = co_await std::move(send);
    if (!response.IsSuccessStatusCode()) {
        m_logger->LogWarning(QStringLiteral("Failed to fetch notifications. Status code: {StatusCode}"),
                             {response.StatusCode});
        co_return std::nullopt;
    }
    std::optional<UserNotificationsResponse> document;
    try {
        document = AccountMessageContracts::ReadUserNotificationsResponse(
            JsonDocument::parse(QByteArrayView(response.Body)).root());
    } catch (const std::exception& e) {
        // The channel is outside input: a document that does not read is no notification, told once here.
        m_logger->LogWarning(
            QStringLiteral("The JSON response could not be deserialized during the fetching of notifications."), {}, &e);
        co_return std::nullopt;
    }
    if (!document || !document->Notifications)
        co_return std::nullopt;
    std::vector<UserNotificationMessage> notices;
    for (const auto& notice : *document->Notifications)
        if (notice)
            notices.push_back(*notice);
    co_return notices;
}

} // namespace vanrik
