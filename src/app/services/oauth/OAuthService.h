#pragma once

#include "app/services/oauth/OAuthLoginFlow.h"
#include "app/services/oauth/OidcClient.h"
#include "data/service/IOAuthService.h"
#include "utility/DateTime.h"

#include <mutex>

namespace vanrik {

class IAppSettings;
class IClock;
class IProxyHttpHandlerFactory;

// The account server's OpenID Connect sign-in for this program (a public client), with the server's provider
// information cached for an hour after each discovery.
class OAuthService final : public IOAuthService
{
public:
    static inline const QString ClientId = QStringLiteral("vanrik-desktop-app");
    static inline const QString Scope = QStringLiteral("openid email profile desktop long_session");
    static constexpr std::int64_t kProviderCacheSeconds = 3600;

    struct Services
    {
        std::shared_ptr<ILogger> logger;
        std::shared_ptr<IAppSettings> settings;
        std::shared_ptr<IProxyHttpHandlerFactory> proxyHandlers;
        std::shared_ptr<IPolicySettingsService> policies;
        std::shared_ptr<IVanrikWebLauncher> launcher;
        std::shared_ptr<IClock> clock;
        OAuthLoginFlow::Options flow; // the login flow's delay, port picker and window raising (tests)
    };

    explicit OAuthService(Services services);
    ~OAuthService() override;

    QCoro::Task<std::optional<OAuthTokenResult>> LoginAsync(std::stop_token cancel) override;
    QCoro::Task<OAuthRefreshResult> RefreshAsync(QString refreshToken, std::stop_token cancel) override;
    QCoro::Task<void> RevokeAsync(QString refreshToken, std::stop_token cancel) override;
    QCoro::Task<NText> GetUserInfoPictureUrlAsync(QString accessToken, std::stop_token cancel) override;

    OidcClientOptions BuildOptions(const QString& redirectUri);
    void Dispose();

    void CacheProviderInformation(const OidcProviderInformationPtr& value);
    OidcProviderInformationPtr GetCachedProviderInformation() const;

private:
    std::shared_ptr<IHttpHandler> backchannel();
    // The authority when it may carry sign-ins (https, or this machine); otherwise logged and none.
    std::optional<QString> checkedAuthority();

    Services m_services;
    std::once_flag m_handlerOnce;
    std::shared_ptr<IHttpHandler> m_handler;
    mutable std::mutex m_cacheLock;
    OidcProviderInformationPtr m_cached;
    DateTime m_cachedAt;
};

} // namespace vanrik
