#pragma once

#include "data/service/usernotification/IUserNotificationFetcher.h"
#include "utility/ILogger.h"

#include <QUrl>
#include <memory>

namespace vanrik {

class IHttpService;

class UserNotificationFetcher final : public IUserNotificationFetcher
{
public:
    // address: the notification document; empty means nothing is fetched.
    UserNotificationFetcher(std::shared_ptr<IHttpService> http, QUrl address, std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<std::optional<std::vector<UserNotificationMessage>>> FetchNotificationsAsync() override;

private:
    std::shared_ptr<IHttpService> m_http;
    QUrl m_address;
    std::shared_ptr<ILogger> m_logger;
};

} // namespace vanrik
