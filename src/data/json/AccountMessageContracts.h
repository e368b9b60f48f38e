#pragma once

#include "data/json/JsonElement.h"
#include "data/json/JsonWriter.h"
#include "data/json/LoginLinkResponse.h"
#include "data/json/LoginResponse.h"
#include "data/json/NotificationCondition.h"
#include "data/json/UserNotificationMessage.h"
#include "data/json/UserNotificationsResponse.h"

#include <optional>

namespace vanrik {

// Replies of the account web services (login link, login and token renewal) and the user-notification channel.
// Every key is always written, nulls as null. Reading matches keys in exact case, skips unknown keys and gives
// absent keys their defaults (false, null, the all-zero identifier). The record types read the document null as
// no object; LoginResponse, a value, cannot be read from null. Link and ActionUrl keep only http(s) addresses.
class AccountMessageContracts
{
public:
    static void Write(JsonWriter& w, const LoginLinkResponse& value);
    static void Write(JsonWriter& w, const std::optional<LoginLinkResponse>& value);
    static std::optional<LoginLinkResponse> ReadLoginLinkResponse(const JsonElement& e);

    static void Write(JsonWriter& w, const LoginResponse& value);
    static LoginResponse ReadLoginResponse(const JsonElement& e);

    static void Write(JsonWriter& w, const UserNotificationsResponse& value);
    static void Write(JsonWriter& w, const std::optional<UserNotificationsResponse>& value);
    static std::optional<UserNotificationsResponse> ReadUserNotificationsResponse(const JsonElement& e);

    static void Write(JsonWriter& w, const std::optional<UserNotificationMessage>& value);
    static std::optional<UserNotificationMessage> ReadUserNotificationMessage(const JsonElement& e);

    static void Write(JsonWriter& w, const std::optional<NotificationCondition>& value);
    static std::optional<NotificationCondition> ReadNotificationCondition(const JsonElement& e);
};

} // namespace vanrik
