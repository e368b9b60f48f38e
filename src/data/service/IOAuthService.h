#pragma once

#include "data/service/OAuthRefreshResult.h"
#include "data/service/OAuthTokenResult.h"
#include "utility/NText.h"

#include <QCoroTask>
#include <optional>
#include <stop_token>

namespace vanrik {

// The account server's sign-in: login in the browser, refresh, revocation and the user's picture address.
class IOAuthService
{
public:
    virtual ~IOAuthService() = default;
    // None when the login failed or was cancelled.
    virtual QCoro::Task<std::optional<OAuthTokenResult>> LoginAsync(std::stop_token cancel) = 0;
    virtual QCoro::Task<OAuthRefreshResult> RefreshAsync(QString refreshToken, std::stop_token cancel) = 0;
    virtual QCoro::Task<void> RevokeAsync(QString refreshToken, std::stop_token cancel) = 0;
    virtual QCoro::Task<NText> GetUserInfoPictureUrlAsync(QString accessToken, std::stop_token cancel) = 0;
};

} // namespace vanrik
