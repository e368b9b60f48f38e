#pragma once

#include "data/json/UserNotificationMessage.h"

#include <QCoroTask>
#include <optional>
#include <vector>

namespace vanrik {

// Downloads the maker's notices for the users of the program.
class IUserNotificationFetcher
{
public:
    virtual ~IUserNotificationFetcher() = default;
    // None when the server refused or nothing is configured; transport and JSON failures go to the caller.
    virtual QCoro::Task<std::optional<std::vector<UserNotificationMessage>>> FetchNotificationsAsync() = 0;
};

} // namespace vanrik
