#pragma once

#include "data/service/ILoginService.h"
#include "utility/Signal.h"

#include <QUrl>
#include <memory>

namespace vanrik {

class IAppSettings;
class IClock;
class IContext;
class IDelay;
class IHttpService;
class ILogger;
class IMessageBoxService;
class IOAuthService;
class IOAuthTokenRefresher;
class ISecretStorage;
class IThemeSelectionService;
class IVanrikAnalytics;
class IVanrikTelemetry;

// What the login service works with. Settings, secrets and HTTP are required; the rest may be none (no browser
// sign-in without the OAuth service, no usage events without telemetry and analytics, clearing at once without a
// context). Clock and delay default to the real ones.
struct LoginServiceServices
{
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<IHttpService> http;
    std::shared_ptr<IAppSettings> settings;
    std::shared_ptr<ISecretStorage> secrets;
    std::shared_ptr<IMessageBoxService> messages;
    std::shared_ptr<IThemeSelectionService> theme;
    std::shared_ptr<IVanrikTelemetry> telemetry;
    std::shared_ptr<IVanrikAnalytics> analytics;
    std::shared_ptr<IOAuthService> oauth;
    std::shared_ptr<IOAuthTokenRefresher> refresher;
    std::shared_ptr<IContext> context;
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IDelay> delay;
};

// The one place that knows whether and how the user is signed in: in the browser (OpenID Connect) or, the older
// way, with e-mail and password against the account web API. One per process.
class LoginService final : public ILoginService
{
public:
    explicit LoginService(LoginServiceServices services);
    ~LoginService() override;

    NText LoginMail() const override;
    void SetLoginMail(const NText& mail) override;
    bool LoggedIn() const override;
    bool LoadingInProgress() const override { return m_loadingInProgress; }
    bool UsesLegacyLogin() const override;
    bool LegacyLoginSinceStart() const override { return m_legacyLoginSinceStart; }

    QCoro::Task<LoginAttemptResult> Login(QString mail, QString password) override;
    QCoro::Task<LoginAttemptResult> LoginWithOAuth(std::stop_token cancel) override;
    QCoro::Task<void> RenewLoginTokenIfNeeded() override;
    QCoro::Task<void> Logout() override;
    void ClearLoginState() override;

private:
    void setLoadingInProgress(bool value);
    // The endpoint's address for the path, when credentials may go there; else empty (and logged).
    QUrl endpointAddress(const QString& path) const;
    QString protect(const QString& secret) const;
    void trackEvent(const QString& name);
    QCoro::Task<void> renewEmailToken();
    QCoro::Task<void> renewOnce(QUrl address);
    QCoro::Task<void> logoutRequests(QString token);
    void onSessionInvalidated();

    LoginServiceServices m_s;
    bool m_loadingInProgress = false;
    bool m_legacyLoginSinceStart = false;
    ScopedConnection m_invalidated;
};

} // namespace vanrik
