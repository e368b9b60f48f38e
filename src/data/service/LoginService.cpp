#include "data/service/LoginService.h"

#include "data/json/AccountMessageContracts.h"
#include "data/json/JsonDocument.h"
#include "data/service/ApiEndpointGuard.h"
#include "data/service/IHttpService.h"
#include "data/service/IMessageBoxService.h"
#include "data/service/IOAuthService.h"
#include "data/service/IOAuthTokenRefresher.h"
#include "data/service/IThemeSelectionService.h"
#include "data/service/IVanrikAnalytics.h"
#include "data/service/IVanrikTelemetry.h"
#include "data/service/MultipartFormDataContent.h"
#include "data/settings/IAppSettings.h"
#include "data/settings/SecretSettings.h"
#include "data/strings/Resources.h"
#include "platform/ISecretStorage.h"
#include "utility/Errors.h"
#include "utility/IClock.h"
#include "utility/IContext.h"
#include "utility/IDelay.h"
#include "utility/ILogger.h"
#include "utility/WebAddress.h"

namespace vanrik {

namespace {

const QString kLoginMail = QStringLiteral("LoginMail");
const QString kLoginToken = QStringLiteral("LoginToken");
const QString kRefreshToken = QStringLiteral("OAuthRefreshToken");
const QString kExpiration = QStringLiteral("LoginExpiration");
const QString kFirstName = QStringLiteral("LastFirstName");
const QString kLastName = QStringLiteral("LastLastName");

constexpr int kRenewalRetries = 3;
constexpr std::chrono::milliseconds kRenewalRetryDelay{50};
constexpr std::int64_t kOAuthRenewalWindow = 5 * DateTime::TicksPerMinute;
constexpr std::int64_t kEmailRenewalWindow = 60 * DateTime::TicksPerDay;

bool isBlank(const NText& text)
{
    return !text || text->trimmed().isEmpty();
}

bool isOAuthToken(const NText& token)
{
    return token && token->startsWith(SecretSettings::OAuthPrefix);
}

} // namespace

LoginService::LoginService(LoginServiceServices services) : m_s(std::move(services))
{
    if (!m_s.settings)
        throw ArgumentNullError(QStringLiteral("settings"));
    if (!m_s.http)
        throw ArgumentNullError(QStringLiteral("http"));
    if (!m_s.secrets)
        throw ArgumentNullError(QStringLiteral("secrets"));
    if (!m_s.logger)
        m_s.logger = nullLogger();
    if (!m_s.clock)
        m_s.clock = systemClock();
    if (!m_s.delay)
        m_s.delay = realDelay();
    if (m_s.refresher)
        m_invalidated = m_s.refresher->SessionInvalidated().connect([this] { onSessionInvalidated(); });
    // An address without a token is no sign-in.
    const NText token = m_s.settings->Get(kLoginToken, NText());
    if (!token || token->isEmpty())
        m_s.settings->Set(kLoginMail, NText());
}

LoginService::~LoginService() = default;

NText LoginService::LoginMail() const
{
    return m_s.settings->Get(kLoginMail, NText());
}

void LoginService::SetLoginMail(const NText& mail)
{
    if (ordinalEquals(LoginMail(), mail))
        return;
    m_s.settings->Set(kLoginMail, mail);
    OnPropertyChanged(LoginMailProperty);
    OnPropertyChanged(LoggedInProperty);
}

bool LoginService::LoggedIn() const
{
    return !isBlank(LoginMail());
}

bool LoginService::UsesLegacyLogin() const
{
    return LoggedIn() && !isOAuthToken(m_s.settings->Get(kLoginToken, NText()));
}

void LoginService::setLoadingInProgress(bool value)
{
    Set(m_loadingInProgress, value, LoadingInProgressProperty);
}

QUrl LoginService::endpointAddress(const QString& path) const
{
    const QString endpoint = m_s.settings->ApiEndpoint();
    if (endpoint.trimmed().isEmpty()) {
        // A build without the maker's address: nothing to sign in to.
        m_s.logger->LogInformation(QStringLiteral("No web service address is configured."));
        return QUrl();
    }
    return WebAddress::Join(ApiEndpointGuard::Checked(endpoint, *m_s.logger), path);
}

QString LoginService::protect(const QString& secret) const
{
    return QString::fromLatin1(m_s.secrets->EncryptSecret(secret).toBase64());
}

void LoginService::trackEvent(const QString& name)
{
    if (m_s.telemetry && m_s.analytics && !m_s.telemetry->TelemetryDisabled())
        m_s.analytics->TrackEvent(name);
}

QCoro::Task<LoginAttemptResult> LoginService::Login(QString mail, QString password)
{
    m_s.logger->LogInformation(QStringLiteral("Starting login"));
    try {
        const QUrl address = endpointAddress(QStringLiteral("/api/registerApiClient"));
        if (address.isEmpty()) {
            m_s.logger->LogError(QStringLiteral("Login was not successful"));
            co_return LoginAttemptResult::Failed;
        }
        auto client = m_s.http->CreateHttpClient(QString(), QString(), std::nullopt);
        client->DefaultRequestHeaders().Remove(QByteArrayLiteral("Accept"));
        MultipartFormDataContent form;
        form.AddText(QStringLiteral("_username"), mail);
        form.AddText(QStringLiteral("_password"), password);
        // g++ 12 may destroy a temporary inside a co_await expression twice: the task is made first.
        auto sending = client->Send(HttpRequest::Post(address, form.ToContent()));
        const HttpResponse response = co_await std::move(sending);
        if (response.StatusCode == 403) {
            m_s.logger->LogInformation(QStringLiteral("Login credentials wrong."));
            co_return LoginAttemptResult::InvalidCredentials;
        }
        // Only a success answer signs in: a token in an error or redirect answer is not the server's consent.
        NText token;
        std::optional<DateTimeOffset> expiration;
        if (response.IsSuccessStatusCode()) {
            const LoginResponse reply =
                AccountMessageContracts::ReadLoginResponse(JsonDocument::parse(QByteArrayView(response.Body)).root());
            token = reply.Token;
            expiration = reply.Expiration;
        } else {
            m_s.logger->LogError(QStringLiteral("Login answered with status {StatusCode}"), {response.StatusCode});
        }
        if (!token) {
            m_s.logger->LogError(QStringLiteral("Login was not successful"));
            co_return LoginAttemptResult::Failed;
        }
        m_s.logger->LogInformation(QStringLiteral("Token was obtained"));
        m_s.settings->Set(kLoginToken, NText(protect(*token)));
        m_legacyLoginSinceStart = true;
        SetLoginMail(mail);
        m_s.settings->Set(kExpiration, expiration);
        m_s.settings->Save();
        m_s.logger->LogInformation(QStringLiteral("Logged-in  successfully"));
        co_return LoginAttemptResult::Success;
    } catch (const std::exception& e) {
        m_s.logger->LogError(QStringLiteral("Error occurred during login."), {}, &e);
    }
    m_s.logger->LogError(QStringLiteral("Login was not successful"));
    co_return LoginAttemptResult::Failed;
}

QCoro::Task<LoginAttemptResult> LoginService::LoginWithOAuth(std::stop_token cancel)
{
    if (!m_s.oauth) {
        m_s.logger->LogError(QStringLiteral("OAuth service not available."));
        co_return LoginAttemptResult::Failed;
    }
    setLoadingInProgress(true);
    LoginAttemptResult outcome = LoginAttemptResult::Failed;
    try {
        auto oauth = m_s.oauth;
        auto login = oauth->LoginAsync(cancel);
        const std::optional<OAuthTokenResult> result = co_await std::move(login);
        if (result) {
            m_s.settings->Set(kLoginToken, NText(SecretSettings::OAuthPrefix + protect(result->AccessToken)));
            m_s.settings->Set(kRefreshToken, result->RefreshToken ? NText(protect(*result->RefreshToken)) : NText());
            m_s.settings->Set(kExpiration, std::optional<DateTimeOffset>(result->ExpiresAt));
            if (result->GivenName)
                m_s.settings->Set(kFirstName, result->GivenName);
            if (result->FamilyName)
                m_s.settings->Set(kLastName, result->FamilyName);
            SetLoginMail(result->Email);
            m_s.settings->Save();
            m_s.logger->LogInformation(QStringLiteral("OAuth login successful."));
            outcome = LoginAttemptResult::Success;
        } else {
            m_s.logger->LogInformation(QStringLiteral("OAuth login was cancelled or failed."));
        }
    } catch (const std::exception& e) {
        m_s.logger->LogError(QStringLiteral("Error during OAuth login."), {}, &e);
    }
    setLoadingInProgress(false);
    co_return outcome;
}

QCoro::Task<void> LoginService::RenewLoginTokenIfNeeded()
{
    try {
        const NText token = m_s.settings->Get(kLoginToken, NText());
        const std::optional<DateTimeOffset> expiration = m_s.settings->LoginExpiration();
        const std::int64_t now = m_s.clock->utcNow().ticks();
        if (isOAuthToken(token)) {
            if (!m_s.refresher)
                co_return;
            if (expiration && expiration->utcTicks() - now > kOAuthRenewalWindow)
                co_return;
            const NText access = m_s.refresher->GetCurrentAccessToken();
            if (!access)
                co_return;
            auto refresher = m_s.refresher;
            auto refreshing = refresher->TryRefreshAsync(*access, {});
            (void)co_await std::move(refreshing);
            co_return;
        }
        // An e-mail token, or none at all: the renewal's refusal then leaves everything as it is.
        if (expiration && expiration->utcTicks() - now >= kEmailRenewalWindow)
            co_return;
        auto renewing = renewEmailToken();
        co_await std::move(renewing);
    } catch (const HttpSocketError& e) {
        if (m_s.telemetry)
            m_s.telemetry->TrackException(std::current_exception());
        m_s.logger->LogError(QStringLiteral("SocketException occurred during token renewal: Network error: {Message} "
                                            "(SocketErrorCode: {SocketErrorCode})"),
                             {e.message(), e.SocketErrorCode()}, &e);
    } catch (const HttpRequestError& e) {
        if (m_s.telemetry)
            m_s.telemetry->TrackException(std::current_exception());
        m_s.logger->LogError(QStringLiteral("HttpRequestException occurred during token renewal."), {}, &e);
    } catch (const std::exception& e) {
        if (m_s.telemetry)
            m_s.telemetry->TrackException(std::current_exception());
        m_s.logger->LogError(QStringLiteral("Error occurred during token renewal."), {}, &e);
    }
}

QCoro::Task<void> LoginService::renewEmailToken()
{
    const QUrl address = endpointAddress(QStringLiteral("/api/renewApiClient"));
    if (address.isEmpty())
        co_return;
    // A request that got no answer is tried again after 50, 100 and 150 ms; the wait never blocks the thread.
    for (int retry = 1;; ++retry) {
        bool failed = false;
        try {
            auto run = renewOnce(address);
            co_await std::move(run);
        } catch (const HttpRequestError&) {
            if (retry > kRenewalRetries)
                throw;
            failed = true;
        }
        if (!failed)
            co_return;
        auto delay = m_s.delay;
        auto waiting = delay->delay(kRenewalRetryDelay * retry);
        co_await std::move(waiting);
    }
}

QCoro::Task<void> LoginService::renewOnce(QUrl address)
{
    trackEvent(QStringLiteral("RenewingLoginToken"));
    m_s.logger->LogInformation(QStringLiteral("Starting to renew login token"));
    auto client = m_s.http->CreateHttpClient(QString(), QString(), std::nullopt);
    m_s.http->AddAuthentication(client->DefaultRequestHeaders(), m_s.settings->Get(kLoginToken, NText()), false);
    auto sending = client->Send(HttpRequest::Post(address, HttpContent::FromText(QString())));
    const HttpResponse response = co_await std::move(sending);
    if (response.StatusCode != 200)
        co_return;
    m_s.logger->LogInformation(QStringLiteral("Successfully renewed login token."));
    const LoginResponse reply =
        AccountMessageContracts::ReadLoginResponse(JsonDocument::parse(QByteArrayView(response.Body)).root());
    if (!reply.Token)
        co_return;
    m_s.settings->Set(kLoginToken, NText(protect(*reply.Token)));
    m_s.settings->Set(kExpiration, reply.Expiration);
    m_s.settings->Save();
    m_s.logger->LogInformation(QStringLiteral("Renewed token saved."));
}

QCoro::Task<void> LoginService::Logout()
{
    setLoadingInProgress(true);
    m_s.logger->LogInformation(QStringLiteral("Logging out."));
    trackEvent(QStringLiteral("Logging out"));
    const NText token = m_s.settings->Get(kLoginToken, NText());
    bool failed = false;
    if (token && !token->isEmpty()) {
        try {
            auto requests = logoutRequests(*token);
            co_await std::move(requests);
        } catch (const std::exception& e) {
            m_s.logger->LogError(QStringLiteral("Error occurred during logout."), {}, &e);
            failed = true;
        }
    }
    if (failed) {
        setLoadingInProgress(false);
        if (m_s.messages) {
            auto messages = m_s.messages;
            auto showing = messages->Show(Resources::Text(u"LoginService_LogoutErrorMessage"),
                                          Resources::Text(u"LoginService_LogoutErrorTitle"));
            co_await std::move(showing);
        }
    }
    if (m_s.theme)
        m_s.theme->SetCurrentRequestedTheme(IThemeSelectionService::FollowSystem);
    m_s.settings->Save();
    setLoadingInProgress(false);
}

QCoro::Task<void> LoginService::logoutRequests(QString token)
{
    if (!isOAuthToken(token)) {
        m_s.logger->LogInformation(QStringLiteral("Invalidating API key now."));
        const QUrl address = endpointAddress(QStringLiteral("/api/deregisterApiClient"));
        if (address.isEmpty())
            throw InvalidOperationError(QStringLiteral("The web service address cannot be used for signing out."));
        auto client = m_s.http->CreateHttpClient(QString(), QString(), std::nullopt);
        m_s.http->AddAuthentication(client->DefaultRequestHeaders(), token, true);
        auto sending = client->Send(HttpRequest::Post(address, HttpContent::FromText(QString())));
        const HttpResponse response = co_await std::move(sending);
        if (!response.IsSuccessStatusCode())
            throw HttpRequestError(QStringLiteral("Response status code does not indicate success: %1 (%2).")
                                       .arg(response.StatusCode)
                                       .arg(response.ReasonPhrase));
        m_s.logger->LogInformation(QStringLiteral("Invalidated API key successfully."));
        ClearLoginState();
        co_return;
    }
    const NText stored = m_s.settings->Get(kRefreshToken, NText());
    if (m_s.oauth && stored && !stored->isEmpty()) {
        const QString refreshToken = m_s.secrets->DecryptSecretBase64(*stored, false);
        if (!refreshToken.isEmpty()) {
            auto oauth = m_s.oauth;
            auto revoking = oauth->RevokeAsync(refreshToken, {});
            co_await std::move(revoking);
        }
    }
    ClearLoginState();
}

void LoginService::ClearLoginState()
{
    SetLoginMail(NText());
    m_s.settings->Set(kFirstName, NText());
    m_s.settings->Set(kLastName, NText());
    m_s.settings->Set(kLoginToken, NText());
    m_s.settings->Set(kExpiration, std::optional<DateTimeOffset>());
    m_s.settings->Set(kRefreshToken, NText());
}

void LoginService::onSessionInvalidated()
{
    auto clear = [this] {
        m_s.logger->LogInformation(QStringLiteral("OAuth session invalidated; clearing local login state."));
        ClearLoginState();
    };
    if (!m_s.context || m_s.context->isContextThread()) {
        clear();
        return;
    }
    m_s.context->Invoke(clear);
}

} // namespace vanrik
