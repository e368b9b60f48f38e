#pragma once

#include "data/service/usernotification/IUserNotificationService.h"
#include "utility/AsyncMutex.h"
#include "utility/ILogger.h"

#include <memory>

namespace vanrik {

class IMessageBoxService;
class IVanrikWebLauncher;

// Shows the applicable notices once per run, one call at a time.
class DisplayUserNotificationsService
{
public:
    DisplayUserNotificationsService(std::shared_ptr<IUserNotificationService> notifications,
                                    std::shared_ptr<IMessageBoxService> messages,
                                    std::shared_ptr<IVanrikWebLauncher> launcher, std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<void> DisplayUserNotificationIfAvailable();
    void Dispose() {}

private:
    QCoro::Task<void> show(const UserNotificationMessage& notice);

    std::shared_ptr<IUserNotificationService> m_notifications;
    std::shared_ptr<IMessageBoxService> m_messages;
    std::shared_ptr<IVanrikWebLauncher> m_launcher;
    std::shared_ptr<ILogger> m_logger;
    AsyncMutex m_mutex;
    bool m_fetched = false;
};

} // namespace vanrik
