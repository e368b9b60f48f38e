#pragma once

#include "data/json/UserNotificationMessage.h"

#include <optional>
#include <vector>

namespace vanrik {

// The user-notification channel document. Entries may be null in the document and stay so.
struct UserNotificationsResponse
{
    std::optional<std::vector<std::optional<UserNotificationMessage>>> Notifications;
};

} // namespace vanrik
