#pragma once

#include "data/json/UserNotificationMessage.h"

#include <QCoroTask>
#include <optional>
#include <utility>
#include <vector>

namespace vanrik {

// Which of the maker's notices this installation should see, and which it has seen.
class IUserNotificationService
{
public:
    using Result = std::pair<std::optional<std::vector<UserNotificationMessage>>, bool>;

    virtual ~IUserNotificationService() = default;
    // The applicable notices, last of the document first (none when there are none), and whether fetching worked.
    virtual QCoro::Task<Result> FetchApplicableNotification() = 0;
    virtual QCoro::Task<void> DismissNotification(std::optional<UserNotificationMessage> notice) = 0;
};

} // namespace vanrik
