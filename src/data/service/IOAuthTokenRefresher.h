#pragma once

#include "utility/NText.h"
#include "utility/Signal.h"

#include <QCoroTask>
#include <stop_token>

namespace vanrik {

// Keeps the stored account token usable: one refresh at a time, shared by every caller that met the same
// expired token.
class IOAuthTokenRefresher
{
public:
    virtual ~IOAuthTokenRefresher() = default;
    // The stored access token ("LoginToken" = "oauth:" + Base64 of the protected token); none when unset, of
    // another kind, or unreadable.
    virtual NText GetCurrentAccessToken() = 0;
    // True when a usable access token is stored afterwards (refreshed now, or by another caller meanwhile).
    virtual QCoro::Task<bool> TryRefreshAsync(QString failedAccessToken, std::stop_token cancel) = 0;
    // Sets "LoginToken", "OAuthRefreshToken" and "LoginExpiration" to none (not saved).
    virtual void ClearStoredTokens() = 0;
    // The server rejected the refresh token: the sign-in has ended. Raised after the refresh slot is free.
    virtual Signal<>& SessionInvalidated() = 0;
};

} // namespace vanrik
