#pragma once

#include "data/json/NotificationCondition.h"
#include "utility/Guid.h"
#include "utility/NText.h"

#include <optional>

namespace vanrik {

// One notification of the user-notification channel.
struct UserNotificationMessage
{
    Guid Id;
    NText Title;
    NText Message;
    std::optional<NotificationCondition> Conditions;
    // Opened by the dialog's primary button (http or https only).
    NText ActionUrl;
    NText ActionButtonText;

    friend bool operator==(const UserNotificationMessage&, const UserNotificationMessage&) = default;
};

} // namespace vanrik
