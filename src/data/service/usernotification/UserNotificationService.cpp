#include "data/service/usernotification/UserNotificationService.h"

#include "data/settings/IAppSettings.h"
#include "platform/IPolicySettingsService.h"

namespace vanrik {

namespace {

bool given(const NText& text)
{
    return text && !text->isEmpty();
}

} // namespace

UserNotificationService::UserNotificationService(std::shared_ptr<IUserNotificationFetcher> fetcher,
                                                 std::shared_ptr<IAppSettings> settings,
                                                 std::shared_ptr<IPolicySettingsService> policies,
                                                 Version installedVersion, std::shared_ptr<ILogger> logger)
    : m_fetcher(std::move(fetcher)), m_settings(std::move(settings)), m_policies(std::move(policies)),
      m_installedVersion(installedVersion), m_logger(logger ? std::move(logger) : nullLogger())
{
}

QCoro::Task<IUserNotificationService::Result> UserNotificationService::FetchApplicableNotification()
{
    if (m_policies && !m_policies->IsUserNotificationChannelEnabled())
        co_return Result{std::nullopt, true};
    std::optional<std::vector<UserNotificationMessage>> notices;
    try {
        auto fetch = m_fetcher->FetchNotificationsAsync();
        notices = co_await std::move(fetch);
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Failed to fetch user notifications."), {}, &e);
        co_return Result{std::nullopt, false};
    }
    if (!notices)
        co_return Result{std::nullopt, false};
    std::vector<UserNotificationMessage> applicable;
    for (auto it = notices->rbegin(); it != notices->rend(); ++it)
        if (IsNotificationApplicable(*it))
            applicable.push_back(*it);
    if (applicable.empty())
        co_return Result{std::nullopt, true};
    co_return Result{std::move(applicable), true};
}

bool UserNotificationService::IsNotificationApplicable(const UserNotificationMessage& notice) const
{
    if (m_dismissed.contains(notice.Id))
        return false;
    const NotificationCondition conditions = notice.Conditions.value_or(NotificationCondition{});
    if (given(conditions.MinVersion)) {
        const auto min = Version::tryParse(*conditions.MinVersion);
        if (!min || m_installedVersion < *min)
            return false;
    }
    if (given(conditions.MaxVersion)) {
        const auto max = Version::tryParse(*conditions.MaxVersion);
        if (!max || *max < m_installedVersion)
            return false;
    }
    // Bounds on a Windows version never hold here: this program runs on none.
    if (given(conditions.MinWindowsVersion) || given(conditions.MaxWindowsVersion))
        return false;
    if (conditions.PackagedOnly.value_or(false))
        return false;
    if (conditions.ShowOnce && m_settings && m_settings->ShownNotificationIds().contains(notice.Id)) {
        m_logger->LogInformation(QStringLiteral("Notification {Id} already shown and marked as show-once."),
                                 {notice.Id.toString()});
        return false;
    }
    m_logger->LogDebug(QStringLiteral("Notification {Id} is applicable for this user."), {notice.Id.toString()});
    return true;
}

QCoro::Task<void> UserNotificationService::DismissNotification(std::optional<UserNotificationMessage> notice)
{
    if (!notice)
        co_return;
    m_dismissed.append(notice->Id);
    const bool showOnce = notice->Conditions && notice->Conditions->ShowOnce;
    if (showOnce && m_settings) {
        QList<Guid> shown = m_settings->ShownNotificationIds();
        if (!shown.contains(notice->Id)) {
            shown.append(notice->Id);
            m_settings->Set(QStringLiteral("ShownNotificationIds"), shown);
            m_settings->Save();
        }
    }
}

} // namespace vanrik
