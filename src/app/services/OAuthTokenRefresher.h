#pragma once

#include "data/service/IOAuthTokenRefresher.h"
#include "utility/AsyncMutex.h"

#include <memory>

namespace vanrik {

class IAppSettings;
class ILogger;
class IOAuthService;
class ISecretStorage;

// Exchanges the stored refresh token for new tokens, one exchange at a time. Callers that waited while another
// refreshed find a token that differs from the one that failed them and reuse it.
class OAuthTokenRefresher final : public IOAuthTokenRefresher
{
public:
    OAuthTokenRefresher(std::shared_ptr<IOAuthService> oauth, std::shared_ptr<IAppSettings> settings,
                        std::shared_ptr<ISecretStorage> secrets, std::shared_ptr<ILogger> logger);

    NText GetCurrentAccessToken() override;
    QCoro::Task<bool> TryRefreshAsync(QString failedAccessToken, std::stop_token cancel) override;
    void ClearStoredTokens() override;
    Signal<>& SessionInvalidated() override { return m_sessionInvalidated; }

private:
    QCoro::Task<bool> refreshHoldingSlot(QString failedAccessToken, std::stop_token cancel, bool& invalidated);
    QString protect(const QString& token) const;

    std::shared_ptr<IOAuthService> m_oauth;
    std::shared_ptr<IAppSettings> m_settings;
    std::shared_ptr<ISecretStorage> m_secrets;
    std::shared_ptr<ILogger> m_logger;
    AsyncMutex m_slot;
    Signal<> m_sessionInvalidated;
};

} // namespace vanrik
