#include "app/services/oauth/OAuthService.h"

#include "app/services/HttpClient.h"
#include "app/services/oauth/OAuthConstants.h"
#include "data/service/ApiEndpointGuard.h"
#include "data/service/IProxyHttpHandlerFactory.h"
#include "data/settings/IAppSettings.h"
#include "utility/Errors.h"
#include "utility/IClock.h"
#include "utility/ILogger.h"

namespace vanrik {

namespace {

NText firstClaim(const OidcClaims& claims, const QString& type)
{
    for (const auto& [name, value] : claims)
        if (name == type)
            return value;
    return std::nullopt;
}

} // namespace

OAuthService::OAuthService(Services services) : m_services(std::move(services))
{
    if (!m_services.logger)
        m_services.logger = nullLogger();
    if (!m_services.clock)
        m_services.clock = systemClock();
}

OAuthService::~OAuthService()
{
    Dispose();
}

void OAuthService::Dispose()
{
    m_handler.reset();
}

std::shared_ptr<IHttpHandler> OAuthService::backchannel()
{
    std::call_once(m_handlerOnce, [this] {
        if (m_services.proxyHandlers)
            m_handler = m_services.proxyHandlers->CreateProxyHandler(QString(), QString(), std::nullopt);
    });
    if (!m_handler)
        throw InvalidOperationError(QStringLiteral("No HTTP handler for the account server."));
    return m_handler;
}

std::optional<QString> OAuthService::checkedAuthority()
{
    const QString authority = m_services.settings ? m_services.settings->ApiEndpoint() : QString();
    if (ApiEndpointGuard::Checked(authority, *m_services.logger).isEmpty())
        return std::nullopt;
    return authority;
}

OidcClientOptions OAuthService::BuildOptions(const QString& redirectUri)
{
    OidcClientOptions options;
    options.Authority = m_services.settings ? m_services.settings->ApiEndpoint() : QString();
    options.ClientId = ClientId;
    options.ClientSecret = QString();
    options.Scope = Scope;
    options.RedirectUri = redirectUri;
    options.Browser = nullptr;
    options.BackchannelHandler = backchannel();
    options.ProviderInformation = GetCachedProviderInformation();
    options.RefreshDiscoveryDocumentForLogin = false;
    options.RefreshDiscoveryOnSignatureFailure = true;
    options.LoadProfile = false;
    options.Clock = m_services.clock;
    return options;
}

void OAuthService::CacheProviderInformation(const OidcProviderInformationPtr& value)
{
    if (!value)
        return;
    std::lock_guard lock(m_cacheLock);
    // Handing the cached object back does not renew it: the cache ends an hour after the last discovery.
    if (value == m_cached)
        return;
    m_cached = value;
    m_cachedAt = m_services.clock->utcNow();
}

OidcProviderInformationPtr OAuthService::GetCachedProviderInformation() const
{
    std::lock_guard lock(m_cacheLock);
    if (!m_cached)
        return nullptr;
    const std::int64_t age = m_services.clock->utcNow().ticks() - m_cachedAt.ticks();
    return age < kProviderCacheSeconds * DateTime::TicksPerSecond ? m_cached : nullptr;
}

QCoro::Task<std::optional<OAuthTokenResult>> OAuthService::LoginAsync(std::stop_token cancel)
{
    OAuthLoginFlow flow(m_services.launcher, m_services.logger, m_services.policies, m_services.flow);
    try {
        if (!checkedAuthority()) {
            m_services.logger->LogWarning(QStringLiteral("OAuth login failed: {Error} — {Description}"),
                                          {QStringLiteral("invalid_authority"),
                                           QStringLiteral("The account server's address is not https.")});
            co_return std::nullopt;
        }
        OidcClientOptions options = BuildOptions(flow.PrepareRedirectUri());
        options.Browser = &flow;
        OidcClient client(std::move(options));
        const OidcLoginResult result = co_await client.LoginAsync(cancel);
        CacheProviderInformation(client.ProviderInformation());
        flow.CompleteBrowserAnswer(result.Error.trimmed().isEmpty());
        if (result.Error.trimmed().isEmpty()) {
            OAuthTokenResult tokens;
            tokens.AccessToken = result.AccessToken;
            tokens.RefreshToken = result.RefreshToken;
            tokens.ExpiresAt = result.AccessTokenExpiration;
            tokens.Email = firstClaim(result.Claims, QStringLiteral("email"));
            tokens.GivenName = firstClaim(result.Claims, QStringLiteral("given_name"));
            tokens.FamilyName = firstClaim(result.Claims, QStringLiteral("family_name"));
            co_return tokens;
        }
        m_services.logger->LogWarning(QStringLiteral("OAuth login failed: {Error} — {Description}"),
                                      {result.Error, result.ErrorDescription});
        co_return std::nullopt;
    } catch (const OperationCanceledError&) {
        m_services.logger->LogInformation(QStringLiteral("OAuth login cancelled."));
        co_return std::nullopt;
    } catch (const std::exception& e) {
        m_services.logger->LogError(QStringLiteral("OAuth login error."), {}, &e);
        co_return std::nullopt;
    }
}

QCoro::Task<OAuthRefreshResult> OAuthService::RefreshAsync(QString refreshToken, std::stop_token cancel)
{
    try {
        if (!checkedAuthority())
            throw InvalidOperationError(QStringLiteral("The account server's address is not https."));
        OidcClient client(BuildOptions(OAuthConstants::CustomSchemeRedirectUri));
        const OidcRefreshResult result = co_await client.RefreshTokenAsync(refreshToken, cancel);
        CacheProviderInformation(client.ProviderInformation());
        if (result.Error.trimmed().isEmpty())
            co_return OAuthRefreshResult{
                OAuthTokenResult{result.AccessToken, result.RefreshToken, result.AccessTokenExpiration, {}, {}, {}},
                std::nullopt};
        const OAuthRefreshFailure kind =
            result.Error == QStringLiteral("invalid_grant") ? OAuthRefreshFailure::InvalidGrant : OAuthRefreshFailure::Transient;
        m_services.logger->LogWarning(
            QStringLiteral("OAuth token refresh failed: {Error} ({Failure})"),
            {result.Error, kind == OAuthRefreshFailure::InvalidGrant ? QStringLiteral("InvalidGrant") : QStringLiteral("Transient")});
        co_return OAuthRefreshResult::Failed(kind);
    } catch (const OperationCanceledError& e) {
        if (cancel.stop_requested())
            throw;
        m_services.logger->LogError(QStringLiteral("OAuth refresh error."), {}, &e);
        co_return OAuthRefreshResult::Failed(OAuthRefreshFailure::Transient);
    } catch (const std::exception& e) {
        m_services.logger->LogError(QStringLiteral("OAuth refresh error."), {}, &e);
        co_return OAuthRefreshResult::Failed(OAuthRefreshFailure::Transient);
    }
}

QCoro::Task<void> OAuthService::RevokeAsync(QString refreshToken, std::stop_token cancel)
{
    try {
        const auto authority = checkedAuthority();
        if (!authority) {
            m_services.logger->LogWarning(
                QStringLiteral("OAuth token revocation skipped: revocation endpoint not discovered. {Error}"),
                {QStringLiteral("The account server's address is not https.")});
            co_return;
        }
        HttpClient http(m_services.proxyHandlers->CreateProxyHandler(QString(), QString(), std::nullopt));
        const OidcDiscoveryResult discovery = co_await OidcClient::GetDiscoveryDocumentAsync(http, *authority, cancel);
        if (!discovery.Error.isEmpty() || discovery.Information->RevocationEndpoint.isEmpty()) {
            m_services.logger->LogWarning(
                QStringLiteral("OAuth token revocation skipped: revocation endpoint not discovered. {Error}"),
                {discovery.Error});
            co_return;
        }
        const QString error = co_await OidcClient::RevokeTokenAsync(http, discovery.Information->RevocationEndpoint,
                                                                    ClientId, refreshToken,
                                                                    QStringLiteral("refresh_token"), cancel);
        if (!error.isEmpty())
            m_services.logger->LogWarning(QStringLiteral("OAuth token revocation failed: {Error}"), {error});
        else
            m_services.logger->LogInformation(QStringLiteral("OAuth refresh token revoked."));
    } catch (const std::exception& e) {
        m_services.logger->LogError(QStringLiteral("OAuth token revocation error."), {}, &e);
    }
}

QCoro::Task<NText> OAuthService::GetUserInfoPictureUrlAsync(QString accessToken, std::stop_token cancel)
{
    try {
        if (!checkedAuthority())
            throw InvalidOperationError(QStringLiteral("The account server's address is not https."));
        OidcClient client(BuildOptions(OAuthConstants::CustomSchemeRedirectUri));
        const OidcUserInfoResult result = co_await client.GetUserInfoAsync(accessToken, cancel);
        CacheProviderInformation(client.ProviderInformation());
        if (result.Error.trimmed().isEmpty())
            co_return firstClaim(result.Claims, QStringLiteral("picture"));
        m_services.logger->LogWarning(QStringLiteral("OAuth userinfo fetch failed: {Error}"), {result.Error});
        co_return std::nullopt;
    } catch (const OperationCanceledError& e) {
        if (cancel.stop_requested())
            throw;
        m_services.logger->LogError(QStringLiteral("OAuth userinfo fetch error."), {}, &e);
        co_return std::nullopt;
    } catch (const std::exception& e) {
        m_services.logger->LogError(QStringLiteral("OAuth userinfo fetch error."), {}, &e);
        co_return std::nullopt;
    }
}

} // namespace vanrik
