#include "data/service/usernotification/DisplayUserNotificationsService.h"

#include "data/service/IMessageBoxService.h"
#include "data/service/IVanrikWebLauncher.h"
#include "data/strings/Resources.h"
#include "utility/Errors.h"

#include <QUrl>

namespace vanrik {

DisplayUserNotificationsService::DisplayUserNotificationsService(std::shared_ptr<IUserNotificationService> notifications,
                                                                 std::shared_ptr<IMessageBoxService> messages,
                                                                 std::shared_ptr<IVanrikWebLauncher> launcher,
                                                                 std::shared_ptr<ILogger> logger)
    : m_notifications(std::move(notifications)), m_messages(std::move(messages)), m_launcher(std::move(launcher)),
      m_logger(logger ? std::move(logger) : nullLogger())
{
}

QCoro::Task<void> DisplayUserNotificationsService::DisplayUserNotificationIfAvailable()
{
    auto locking = m_mutex.LockAsync();
    auto lock = co_await std::move(locking);
    if (m_fetched)
        co_return;
    try {
        auto fetch = m_notifications->FetchApplicableNotification();
        IUserNotificationService::Result result = co_await std::move(fetch);
        if (result.second)
            m_fetched = true;
        if (result.first)
            for (const auto& notice : *result.first) {
                auto shown = show(notice);
                co_await std::move(shown);
                auto dismissed = m_notifications->DismissNotification(notice);
                co_await std::move(dismissed);
            }
    } catch (const std::exception& e) {
        m_logger->LogWarning(QStringLiteral("Error displaying user notification"), {}, &e);
    }
}

QCoro::Task<void> DisplayUserNotificationsService::show(const UserNotificationMessage& notice)
{
    const QString message = notice.Message.value_or(QString());
    QString actionText = notice.ActionUrl.value_or(QString());
    std::optional<QUrl> link;
    if (!actionText.isEmpty()) {
        const QUrl url(actionText, QUrl::StrictMode);
        if (!url.isValid() || url.isRelative())
            throw FormatError(QStringLiteral("The notification's action_url is not an absolute address."));
        // Only encrypted pages are opened; the notice then reads as one without a link.
        if (url.scheme() == u"https")
            link = url;
        else
            m_logger->LogWarning(QStringLiteral("Notification {Id}: action address {Address} refused, only https addresses are opened."),
                                 {notice.Id.toString(), actionText});
    }
    const bool hasButton = notice.ActionButtonText && !notice.ActionButtonText->isEmpty();
    if (hasButton || link) {
        const QString primary = hasButton ? *notice.ActionButtonText
                                          : Resources::Text(u"DisplayUserNotificationsService_LearnMore");
        const NText close = Resources::Text(u"DisplayUserNotificationsService_Close");
        auto dialog = m_messages->ShowOkCancel(message, notice.Title, NText(primary), close);
        const MessageBoxResult answer = co_await std::move(dialog);
        if (answer == MessageBoxResult::OK && link) {
            auto open = m_launcher->OpenWebsiteStatic(*link);
            co_await std::move(open);
        }
    } else {
        auto dialog = m_messages->Show(message, notice.Title);
        co_await std::move(dialog);
    }
}

} // namespace vanrik
