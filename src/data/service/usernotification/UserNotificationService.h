#pragma once

#include "data/service/usernotification/IUserNotificationFetcher.h"
#include "data/service/usernotification/IUserNotificationService.h"
#include "utility/ILogger.h"
#include "utility/Version.h"

#include <QList>
#include <memory>

namespace vanrik {

class IAppSettings;
class IPolicySettingsService;

class UserNotificationService final : public IUserNotificationService
{
public:
    UserNotificationService(std::shared_ptr<IUserNotificationFetcher> fetcher, std::shared_ptr<IAppSettings> settings,
                            std::shared_ptr<IPolicySettingsService> policies, Version installedVersion,
                            std::shared_ptr<ILogger> logger = nullptr);

    QCoro::Task<Result> FetchApplicableNotification() override;
    QCoro::Task<void> DismissNotification(std::optional<UserNotificationMessage> notice) override;
    bool IsNotificationApplicable(const UserNotificationMessage& notice) const;

private:
    std::shared_ptr<IUserNotificationFetcher> m_fetcher;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<IPolicySettingsService> m_policies;
    Version m_installedVersion;
    std::shared_ptr<ILogger> m_logger;
    QList<Guid> m_dismissed;
};

} // namespace vanrik
