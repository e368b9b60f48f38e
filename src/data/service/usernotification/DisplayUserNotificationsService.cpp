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
    auto lock = co_await m_mutex.LockAsync();
    if (m_fetched)
        co_return;
    try {
        auto [notices, success] = co_await m_notifications->FetchApplicableNotification();
        if (success)
            m_fetched = true;
        if (notices)
            for (const auto& notice : *notices) {
                co_await show(notice);
                co_await m_notifications->DismissNotification(notice);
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
        const MessageBoxResult answer = co_await m_messages->ShowOkCancel(
            message, notice.Title, primary, Resources::Text(u"DisplayUserNotificationsService_Close"));
        if (answer == MessageBoxResult::OK && link)
            co_await m_launcher->OpenWebsiteStatic(*link);
    } else {
        co_await m_messages->Show(message, notice.Title);
    }
}

} // namespace vanrik
