#include "app/services/OAuthTokenRefresher.h"

#include "data/service/IOAuthService.h"
#include "data/settings/IAppSettings.h"
#include "data/settings/SecretSettings.h"
#include "platform/ISecretStorage.h"
#include "utility/Errors.h"
#include "utility/ILogger.h"

namespace vanrik {

namespace {
const QString kLoginToken = QStringLiteral("LoginToken");
const QString kRefreshToken = QStringLiteral("OAuthRefreshToken");
const QString kExpiration = QStringLiteral("LoginExpiration");

void throwIfCancelled(const std::stop_token& cancel)
{
    if (cancel.stop_requested())
        throw OperationCanceledError(QStringLiteral("The operation was canceled."));
}
} // namespace

OAuthTokenRefresher::OAuthTokenRefresher(std::shared_ptr<IOAuthService> oauth, std::shared_ptr<IAppSettings> settings,
                                         std::shared_ptr<ISecretStorage> secrets, std::shared_ptr<ILogger> logger)
    : m_oauth(std::move(oauth)), m_settings(std::move(settings)), m_secrets(std::move(secrets)),
      m_logger(logger ? std::move(logger) : nullLogger())
{
}

NText OAuthTokenRefresher::GetCurrentAccessToken()
{
    const NText stored = m_settings->Get(kLoginToken, NText());
    if (!stored || stored->size() < SecretSettings::OAuthPrefix.size() ||
        !stored->startsWith(SecretSettings::OAuthPrefix))
        return std::nullopt;
    const QString token = m_secrets->DecryptSecretBase64(stored->mid(SecretSettings::OAuthPrefix.size()), false);
    if (token.isEmpty())
        return std::nullopt;
    return token;
}

void OAuthTokenRefresher::ClearStoredTokens()
{
    m_settings->Set(kLoginToken, NText());
    m_settings->Set(kRefreshToken, NText());
    m_settings->Set(kExpiration, std::optional<DateTimeOffset>());
}

QString OAuthTokenRefresher::protect(const QString& token) const
{
    return QString::fromLatin1(m_secrets->EncryptSecret(token).toBase64());
}

QCoro::Task<bool> OAuthTokenRefresher::TryRefreshAsync(QString failedAccessToken, std::stop_token cancel)
{
    // The slot itself cannot be left while waiting; a caller cancelled meanwhile leaves at once when it gets it.
    AsyncMutex::Lock slot = co_await m_slot.LockAsync();
    bool invalidated = false;
    bool result = false;
    {
        // Released before the event, so that its handlers may refresh again.
        AsyncMutex::Lock held = std::move(slot);
        throwIfCancelled(cancel);
        result = co_await refreshHoldingSlot(std::move(failedAccessToken), cancel, invalidated);
    }
    if (invalidated)
        m_sessionInvalidated.emit();
    co_return result;
}

QCoro::Task<bool> OAuthTokenRefresher::refreshHoldingSlot(QString failedAccessToken, std::stop_token cancel,
                                                          bool& invalidated)
{
    try {
        const NText current = GetCurrentAccessToken();
        if (current && *current != failedAccessToken) {
            m_logger->LogInformation(QStringLiteral("OAuth token already refreshed by another caller; reusing it."));
            co_return true;
        }
        const NText storedRefresh = m_settings->Get(kRefreshToken, NText());
        if (!storedRefresh || storedRefresh->isEmpty())
            co_return false;
        const QString refreshToken = m_secrets->DecryptSecretBase64(*storedRefresh, false);
        if (refreshToken.isEmpty())
            co_return false;

        m_logger->LogInformation(QStringLiteral("Refreshing OAuth access token."));
        if (!m_oauth)
            throw InvalidOperationError(QStringLiteral("No account service to refresh the token with."));
        const OAuthRefreshResult result = co_await m_oauth->RefreshAsync(refreshToken, cancel);
        if (result.Tokens) {
            m_settings->Set(kLoginToken, NText(SecretSettings::OAuthPrefix + protect(result.Tokens->AccessToken)));
            if (result.Tokens->RefreshToken)
                m_settings->Set(kRefreshToken, NText(protect(*result.Tokens->RefreshToken)));
            m_settings->Set(kExpiration, std::optional<DateTimeOffset>(result.Tokens->ExpiresAt));
            m_settings->Save();
            m_logger->LogInformation(QStringLiteral("OAuth access token refreshed successfully."));
            co_return true;
        }
        if (result.Failure != OAuthRefreshFailure::InvalidGrant) {
            m_logger->LogWarning(QStringLiteral("OAuth token refresh failed (transient); keeping stored tokens."));
            co_return false;
        }
        m_logger->LogWarning(QStringLiteral("OAuth refresh token rejected (invalid_grant); clearing stored tokens."));
        ClearStoredTokens();
        m_settings->Save();
        invalidated = true;
        co_return false;
    } catch (const OperationCanceledError&) {
        if (cancel.stop_requested())
            throw;
        m_logger->LogError(QStringLiteral("OAuth token refresh failed."));
        co_return false;
    } catch (const std::exception& e) {
        m_logger->LogError(QStringLiteral("OAuth token refresh failed."), {}, &e);
        co_return false;
    }
}

} // namespace vanrik
