#pragma once

#include "app/services/HttpService.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/StandInHttpServer.h"
#include "common/TestCertificates.h"
#include "common/TestSupport.h"
#include "data/service/IOAuthService.h"
#include "platform/SecretStorage.h"
#include "utility/IDelay.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <vector>

namespace vanrik::test {

// The account server's sign-in as a test scripts it: the browser sign-in answers with `login` (none: failed or
// cancelled; a cancelled token always gives none), and every call is counted.
class ScriptedOAuthService final : public IOAuthService
{
public:
    std::optional<OAuthTokenResult> login;
    // With it set, the sign-in waits for Release() or for its cancellation, as a user in the browser would.
    bool waitForRelease = false;
    NText picture;
    int logins = 0;
    int refreshes = 0;
    QStringList revoked;
    QStringList pictureTokens;

    QCoro::Task<std::optional<OAuthTokenResult>> LoginAsync(std::stop_token cancel) override
    {
        ++logins;
        if (waitForRelease) {
            auto promise = std::make_shared<QPromise<void>>();
            promise->start();
            m_pending = promise;
            std::stop_callback onCancel(cancel, [this] { Release(); });
            QFuture<void> done = promise->future();
            co_await done;
        }
        if (cancel.stop_requested())
            co_return std::nullopt;
        // A copy: returning the member itself would hand it over.
        std::optional<OAuthTokenResult> result = login;
        co_return result;
    }
    // Ends a waiting sign-in.
    void Release()
    {
        if (auto pending = std::exchange(m_pending, nullptr))
            pending->finish();
    }
    bool Waiting() const { return m_pending != nullptr; }
    QCoro::Task<OAuthRefreshResult> RefreshAsync(QString, std::stop_token) override
    {
        ++refreshes;
        co_return OAuthRefreshResult::Failed(OAuthRefreshFailure::Transient);
    }
    QCoro::Task<void> RevokeAsync(QString refreshToken, std::stop_token) override
    {
        revoked.append(refreshToken);
        co_return;
    }
    QCoro::Task<NText> GetUserInfoPictureUrlAsync(QString accessToken, std::stop_token) override
    {
        pictureTokens.append(accessToken);
        NText result = picture;
        co_return result;
    }

private:
    std::shared_ptr<QPromise<void>> m_pending;
};

// Waits that end at once; the waits asked for are kept.
class RecordingDelay final : public IDelay
{
public:
    std::vector<std::chrono::milliseconds> waits;
    QCoro::Task<void> delay(std::chrono::milliseconds duration, std::stop_token) override
    {
        waits.push_back(duration);
        co_return;
    }
};

// Real HTTP clients with the settings and secrets of a temporary user, and the web API as a TLS stand-in whose
// address is the configured endpoint.
struct AccountHost
{
    TempXdg xdg;
    ProxyEnvironment noProxy;
    StandInHttpServer server{TestCertificates::Get().Server, TestCertificates::Get().ServerKey};
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<SecretStorage> secrets =
        std::make_shared<SecretStorage>(DataProtection(xdg.file(QStringLiteral("user.key"))));
    std::shared_ptr<IHttpService> http =
        std::make_shared<HttpService>(settings, secrets, nullptr, nullptr, QStringLiteral("4.2.1.0"));

    AccountHost() { settings->Set(QStringLiteral("ApiEndpoint"), endpoint()); }
    QString endpoint() const { return server.Url(QStringLiteral("/")).toString().chopped(1); }
    QString protect(const QString& secret) const { return QString::fromLatin1(secrets->EncryptSecret(secret).toBase64()); }
    QString reveal(const NText& stored) const { return secrets->DecryptSecretBase64(stored.value_or(QString())); }
    NText text(const QString& key) { return settings->Get(key, NText()); }
};

} // namespace vanrik::test
