#include "app/services/AccountFakes.h"
#include "app/services/OAuthTokenRefresher.h"
#include "app/services/OpenProjectFakes.h"
#include "app/services/ThemeSelectionService.h"
#include "common/LanguageScope.h"
#include "data/service/LoginService.h"
#include "utility/ManualClock.h"
#include "utility/MemoryLogger.h"
#include "utility/QtContext.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <thread>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

const QString kLoginMail = QStringLiteral("LoginMail");
const QString kLoginToken = QStringLiteral("LoginToken");
const QString kExpiration = QStringLiteral("LoginExpiration");
const QString kRefreshToken = QStringLiteral("OAuthRefreshToken");

// A login service over the TLS stand-in of the web API and a scripted account server.
struct LoginHost : AccountHost
{
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    std::shared_ptr<FakeMessageBox> boxes = std::make_shared<FakeMessageBox>();
    std::shared_ptr<ThemeSelectionService> theme = std::make_shared<ThemeSelectionService>(settings);
    std::shared_ptr<FakeTelemetry> telemetry = std::make_shared<FakeTelemetry>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<ScriptedOAuthService> oauth = std::make_shared<ScriptedOAuthService>();
    std::shared_ptr<OAuthTokenRefresher> refresher =
        std::make_shared<OAuthTokenRefresher>(oauth, settings, secrets, nullptr);
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingDelay> delay = std::make_shared<RecordingDelay>();
    std::shared_ptr<IContext> context;

    std::shared_ptr<LoginService> make()
    {
        LoginServiceServices d;
        d.logger = log;
        d.http = http;
        d.settings = settings;
        d.secrets = secrets;
        d.messages = boxes;
        d.theme = theme;
        d.telemetry = telemetry;
        d.analytics = analytics;
        d.oauth = oauth;
        d.refresher = refresher;
        d.context = context;
        d.clock = clock;
        d.delay = delay;
        return std::make_shared<LoginService>(std::move(d));
    }
    void signedInLegacy(std::optional<DateTimeOffset> expiration = std::nullopt)
    {
        settings->Set(kLoginMail, NText(QStringLiteral("erika@example.org")));
        settings->Set(kLoginToken, NText(protect(QStringLiteral("api-token"))));
        settings->Set(kExpiration, expiration);
    }
    void signedInOAuth(std::optional<DateTimeOffset> expiration, NText refreshToken)
    {
        settings->Set(kLoginMail, NText(QStringLiteral("erika@example.org")));
        settings->Set(kLoginToken, NText(QStringLiteral("oauth:") + protect(QStringLiteral("access-1"))));
        settings->Set(kRefreshToken, refreshToken ? NText(protect(*refreshToken)) : NText());
        settings->Set(kExpiration, expiration);
    }
    DateTimeOffset fromNow(std::int64_t ticks) const
    {
        return DateTimeOffset::fromUtc(DateTime(clock->utcNow().ticks() + ticks, DateTimeKind::Utc));
    }
};

CannedReply json(int status, QByteArray body)
{
    return CannedReply::Text(status, status == 200 ? "OK" : "Status", std::move(body), "application/json");
}

} // namespace

TEST(LoginServiceTest, OnlyASuccessAnswerWithATokenSignsIn)
{
    struct Case
    {
        const char* name;
        CannedReply reply;
        LoginAttemptResult result;
        const char* logged;
    };
    const QList<Case> cases = {
        {"refused", json(403, "{}"), LoginAttemptResult::InvalidCredentials, "Login credentials wrong."},
        {"no token", json(200, R"({"message":"nope"})"), LoginAttemptResult::Failed, "Login was not successful"},
        {"server error with a token", json(500, R"({"token":"t"})"), LoginAttemptResult::Failed,
         "Login was not successful"},
        {"redirect with a token", json(302, R"({"token":"t"})"), LoginAttemptResult::Failed, "Login was not successful"},
        {"not JSON", json(200, "<html>"), LoginAttemptResult::Failed, "Error occurred during login."},
    };
    for (const Case& c : cases) {
        LoginHost h;
        h.server.SetReply(QStringLiteral("/api/registerApiClient"), c.reply);
        auto service = h.make();
        EXPECT_EQ(runSync(service->Login(QStringLiteral("erika@example.org"), QStringLiteral("geheim"))), c.result)
            << c.name;
        EXPECT_TRUE(h.log->contains(QString::fromLatin1(c.logged))) << c.name;
        EXPECT_FALSE(service->LoggedIn()) << c.name;
        EXPECT_FALSE(h.settings->Has(kLoginMail)) << c.name;
        EXPECT_FALSE(h.settings->Has(kLoginToken)) << c.name;
        EXPECT_EQ(h.settings->saves, 0) << c.name;
    }
}

TEST(LoginServiceTest, ALegacyLoginStoresTheProtectedTokenAndHoldsForThisRunOnly)
{
    LoginHost h;
    h.server.SetReply(QStringLiteral("/api/registerApiClient"),
                      json(200, R"({"token":"api-token","expires":"2030-01-02T03:04:05+00:00"})"));
    auto service = h.make();
    QStringList changes;
    ScopedConnection watch = service->PropertyChanged.connect([&](const QString& name) { changes.append(name); });
    EXPECT_EQ(runSync(service->Login(QStringLiteral("erika@example.org"), QStringLiteral("gé heim"))),
              LoginAttemptResult::Success);

    ASSERT_EQ(h.server.Requests().size(), 1);
    const RecordedRequest& request = h.server.Requests()[0];
    EXPECT_EQ(request.Method, "POST");
    EXPECT_FALSE(request.Header("X-AUTH-TOKEN"));
    EXPECT_FALSE(request.Header("Authorization"));
    EXPECT_TRUE(request.Header("Content-Type")->startsWith("multipart/form-data"));
    EXPECT_TRUE(request.Body.contains("name=\"_username\"\r\n\r\nerika@example.org\r\n"));
    EXPECT_TRUE(request.Body.contains(QStringLiteral("name=\"_password\"\r\n\r\ngé heim\r\n").toUtf8()));

    EXPECT_EQ(h.reveal(h.text(kLoginToken)), QStringLiteral("api-token"));
    EXPECT_NE(h.text(kLoginToken), NText(QStringLiteral("api-token")));
    EXPECT_EQ(h.settings->LoginExpiration()->utcDateTime(), DateTime(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc));
    EXPECT_EQ(h.settings->saves, 1);
    EXPECT_EQ(changes, (QStringList{QStringLiteral("LoginMail"), QStringLiteral("LoggedIn")}));
    EXPECT_TRUE(service->UsesLegacyLogin());
    EXPECT_TRUE(service->LegacyLoginSinceStart());
    EXPECT_FALSE(h.log->contains(QStringLiteral("api-token")));
    EXPECT_FALSE(h.log->contains(QStringLiteral("heim")));

    auto nextRun = h.make();
    EXPECT_TRUE(nextRun->UsesLegacyLogin());
    EXPECT_FALSE(nextRun->LegacyLoginSinceStart());
}

TEST(LoginServiceTest, CredentialsGoOnlyToAGuardedEndpoint)
{
    LoginHost h;
    StandInHttpServer plain;
    plain.SetReply(QStringLiteral("/api/registerApiClient"), json(200, R"({"token":"t"})"));
    // Plain http to another machine: the name stands for a host that is not this one.
    h.settings->Set(QStringLiteral("ApiEndpoint"), QStringLiteral("http://api.example.org"));
    auto service = h.make();
    EXPECT_EQ(runSync(service->Login(QStringLiteral("erika@example.org"), QStringLiteral("geheim"))),
              LoginAttemptResult::Failed);
    EXPECT_TRUE(h.log->contains(QStringLiteral("is not https")));
    EXPECT_TRUE(h.log->contains(QStringLiteral("Login was not successful")));

    h.signedInLegacy();
    runSync(service->RenewLoginTokenIfNeeded());
    EXPECT_TRUE(h.server.Requests().isEmpty());
    EXPECT_TRUE(plain.Requests().isEmpty());
}

TEST(LoginServiceTest, RenewsWhenTheTokenIsCloseToItsExpiry)
{
    constexpr std::int64_t day = DateTime::TicksPerDay;
    constexpr std::int64_t minute = DateTime::TicksPerMinute;
    struct Case
    {
        const char* name;
        bool oauth;
        std::optional<std::int64_t> expiresIn; // ticks from now; none: no stored expiry
        bool renews;
    };
    const Case cases[] = {
        {"e-mail, 59 days", false, 59 * day, true},
        {"e-mail, 60 days", false, 60 * day, false},
        {"e-mail, no expiry", false, std::nullopt, true},
        {"e-mail, expired", false, -day, true},
        {"account, 5 minutes", true, 5 * minute, true},
        {"account, 5 minutes 1 second", true, 5 * minute + DateTime::TicksPerSecond, false},
    };
    for (const Case& c : cases) {
        LoginHost h;
        h.server.SetReply(QStringLiteral("/api/renewApiClient"),
                          json(200, R"({"token":"renewed","expires":"2031-01-01T00:00:00+00:00"})"));
        std::optional<DateTimeOffset> expiration;
        if (c.expiresIn)
            expiration = h.fromNow(*c.expiresIn);
        if (c.oauth)
            h.signedInOAuth(expiration, QStringLiteral("r1"));
        else
            h.signedInLegacy(expiration);
        auto service = h.make();
        runSync(service->RenewLoginTokenIfNeeded());
        if (c.oauth) {
            // The refresher exchanges the refresh token with the account server; the web API hears nothing.
            EXPECT_EQ(h.oauth->refreshes, c.renews ? 1 : 0) << c.name;
            EXPECT_TRUE(h.server.Requests().isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(h.server.Requests().size(), c.renews ? 1 : 0) << c.name;
        if (c.renews) {
            EXPECT_EQ(h.server.Requests()[0].Header("X-AUTH-TOKEN"), QByteArray("api-token")) << c.name;
            EXPECT_EQ(h.reveal(h.text(kLoginToken)), QStringLiteral("renewed")) << c.name;
            EXPECT_TRUE(h.log->contains(QStringLiteral("Renewed token saved."))) << c.name;
            EXPECT_EQ(h.analytics->events.size(), 1) << c.name;
        }
    }
}

TEST(LoginServiceTest, WithoutATokenTheRenewalGoesOutOnceWithAnEmptyTokenAndARefusalChangesNothing)
{
    LoginHost h;
    h.server.SetReply(QStringLiteral("/api/renewApiClient"), json(401, R"({"token":"x"})"));
    auto service = h.make();
    const auto before = h.settings->values.keys();
    runSync(service->RenewLoginTokenIfNeeded());
    ASSERT_EQ(h.server.Requests().size(), 1);
    EXPECT_EQ(h.server.Requests()[0].Header("X-AUTH-TOKEN"), QByteArray(""));
    EXPECT_EQ(h.server.Requests()[0].Header("Content-Type"), QByteArray("text/plain; charset=utf-8"));
    EXPECT_FALSE(h.settings->Has(kLoginToken));
    EXPECT_EQ(h.settings->saves, 0);
}

TEST(LoginServiceTest, DroppedConnectionsAreRetriedAfterGrowingWaits)
{
    LoginHost h;
    // The connection breaks off inside the answer: the client gives up on the request.
    CannedReply drop = json(200, R"({"token":"never"})");
    drop.DropInBody = true;
    h.server.SetReplies(QStringLiteral("/api/renewApiClient"), {drop, drop, json(200, R"({"token":"third"})")});
    h.signedInLegacy();
    auto service = h.make();
    runSync(service->RenewLoginTokenIfNeeded());
    EXPECT_EQ(h.server.Requests().size(), 3);
    EXPECT_EQ(h.reveal(h.text(kLoginToken)), QStringLiteral("third"));
    EXPECT_EQ(h.delay->waits, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(50),
                                                                     std::chrono::milliseconds(100)}));

    // Four failed runs: reported, logged, and nothing reaches the caller.
    LoginHost g;
    g.server.SetReply(QStringLiteral("/api/renewApiClient"), drop);
    g.signedInLegacy();
    auto failing = g.make();
    EXPECT_NO_THROW(runSync(failing->RenewLoginTokenIfNeeded()));
    EXPECT_EQ(g.server.Requests().size(), 4);
    EXPECT_EQ(g.delay->waits.size(), 3u);
    EXPECT_EQ(g.telemetry->tracked, 1);
    // A connection that breaks off is a failure of the socket, logged with the network's own error.
    EXPECT_TRUE(g.log->contains(QStringLiteral("SocketException occurred during token renewal: Network error: ")));
    EXPECT_TRUE(g.log->contains(QStringLiteral("(SocketErrorCode: %1)").arg(int(QNetworkReply::RemoteHostClosedError))));
    EXPECT_EQ(g.reveal(g.text(kLoginToken)), QStringLiteral("api-token"));

    // A request refused for another reason (a certificate the client does not trust) is no socket failure.
    LoginHost t;
    StandInHttpServer foreign{TestCertificates::Get().Foreign, TestCertificates::Get().ForeignKey};
    foreign.SetReply(QStringLiteral("/api/renewApiClient"), json(200, R"({"token":"never"})"));
    t.settings->Set(QStringLiteral("ApiEndpoint"), foreign.Url(QStringLiteral("/")).toString().chopped(1));
    t.signedInLegacy();
    auto untrusted = t.make();
    EXPECT_NO_THROW(runSync(untrusted->RenewLoginTokenIfNeeded()));
    EXPECT_TRUE(t.log->contains(QStringLiteral("HttpRequestException occurred during token renewal.")));
    EXPECT_FALSE(t.log->contains(QStringLiteral("SocketException")));
}

TEST(LoginServiceTest, TheBrowserSignInStoresTheAccountAndAFailureStoresNothing)
{
    LoginHost h;
    h.oauth->login = OAuthTokenResult{QStringLiteral("access-9"), QStringLiteral("refresh-9"),
                                      h.fromNow(DateTime::TicksPerMinute * 60), QStringLiteral("erika@example.org"),
                                      QStringLiteral("Erika"), NText()};
    h.settings->Set(QStringLiteral("LastLastName"), NText(QStringLiteral("Muster")));
    auto service = h.make();
    QStringList loading;
    ScopedConnection watch = service->PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(ILoginService::LoadingInProgressProperty))
            loading.append(service->LoadingInProgress() ? QStringLiteral("on") : QStringLiteral("off"));
    });
    EXPECT_EQ(runSync(service->LoginWithOAuth({})), LoginAttemptResult::Success);
    EXPECT_EQ(loading, (QStringList{QStringLiteral("on"), QStringLiteral("off")}));
    EXPECT_TRUE(h.text(kLoginToken)->startsWith(QStringLiteral("oauth:")));
    EXPECT_EQ(h.refresher->GetCurrentAccessToken(), NText(QStringLiteral("access-9")));
    EXPECT_EQ(h.reveal(h.text(kRefreshToken)), QStringLiteral("refresh-9"));
    EXPECT_EQ(h.text(QStringLiteral("LastFirstName")), NText(QStringLiteral("Erika")));
    EXPECT_EQ(h.text(QStringLiteral("LastLastName")), NText(QStringLiteral("Muster")));
    EXPECT_EQ(service->LoginMail(), NText(QStringLiteral("erika@example.org")));
    EXPECT_FALSE(service->UsesLegacyLogin());
    EXPECT_EQ(h.settings->saves, 1);

    LoginHost g;
    auto failed = g.make();
    EXPECT_EQ(runSync(failed->LoginWithOAuth({})), LoginAttemptResult::Failed);
    EXPECT_TRUE(g.log->contains(QStringLiteral("OAuth login was cancelled or failed.")));
    EXPECT_FALSE(g.settings->Has(kLoginToken));
    EXPECT_FALSE(failed->LoadingInProgress());

    // No account server registered yet: a failed sign-in, logged.
    LoginServiceServices none;
    none.http = g.http;
    none.settings = g.settings;
    none.secrets = g.secrets;
    none.logger = g.log;
    LoginService withoutOAuth(none);
    EXPECT_EQ(runSync(withoutOAuth.LoginWithOAuth({})), LoginAttemptResult::Failed);
    EXPECT_TRUE(g.log->contains(QStringLiteral("OAuth service not available.")));
}

TEST(LoginServiceTest, LogoutOfAnAccountWithoutRefreshTokenClearsWithoutARequest)
{
    LoginHost h;
    h.signedInOAuth(h.fromNow(DateTime::TicksPerDay), std::nullopt);
    h.settings->Set(QStringLiteral("LastFirstName"), NText(QStringLiteral("Erika")));
    h.theme->SetCurrentRequestedTheme(IThemeSelectionService::Dark);
    auto service = h.make();
    runSync(service->Logout());
    EXPECT_TRUE(h.oauth->revoked.isEmpty());
    EXPECT_TRUE(h.server.Requests().isEmpty());
    EXPECT_FALSE(service->LoggedIn());
    for (const QString& key : {kLoginMail, kLoginToken, kRefreshToken, kExpiration, QStringLiteral("LastFirstName")})
        EXPECT_FALSE(h.settings->Has(key)) << key.toStdString();
    EXPECT_EQ(h.theme->CurrentRequestedTheme(), IThemeSelectionService::FollowSystem);
    EXPECT_GE(h.settings->saves, 1);
    EXPECT_EQ(h.analytics->events.value(0).first, QStringLiteral("Logging out"));

    LoginHost g;
    g.signedInOAuth(g.fromNow(DateTime::TicksPerDay), QStringLiteral("refresh-1"));
    auto revoking = g.make();
    runSync(revoking->Logout());
    EXPECT_EQ(g.oauth->revoked, QStringList{QStringLiteral("refresh-1")});
    EXPECT_FALSE(revoking->LoggedIn());
}

TEST(LoginServiceTest, AFailedDeregistrationKeepsTheSignInAndSaysSo)
{
    InterfaceLanguage german(QLocale::German);
    LoginHost h;
    h.server.SetReply(QStringLiteral("/api/deregisterApiClient"), json(500, "{}"));
    h.signedInLegacy();
    h.theme->SetCurrentRequestedTheme(IThemeSelectionService::Light);
    const NText token = h.text(kLoginToken);
    auto service = h.make();
    const int savesBefore = h.settings->saves;
    runSync(service->Logout());
    ASSERT_EQ(h.server.Requests().size(), 1);
    EXPECT_EQ(h.server.Requests()[0].Header("X-AUTH-TOKEN"), QByteArray("api-token"));
    ASSERT_EQ(h.boxes->boxes.size(), 1u);
    EXPECT_EQ(h.boxes->boxes[0].title, QStringLiteral("Fehler beim Abmelden"));
    EXPECT_FALSE(h.boxes->boxes[0].message.isEmpty());
    EXPECT_EQ(h.text(kLoginMail), NText(QStringLiteral("erika@example.org")));
    EXPECT_EQ(h.text(kLoginToken), token);
    EXPECT_EQ(h.theme->CurrentRequestedTheme(), IThemeSelectionService::FollowSystem);
    EXPECT_GT(h.settings->saves, savesBefore);
    EXPECT_FALSE(service->LoadingInProgress());
    EXPECT_TRUE(h.log->contains(QStringLiteral("Error occurred during logout.")));

    // The deregistration that succeeds signs out.
    h.server.SetReply(QStringLiteral("/api/deregisterApiClient"), json(200, "{}"));
    runSync(service->Logout());
    EXPECT_FALSE(service->LoggedIn());
    EXPECT_FALSE(h.settings->Has(kLoginToken));
}

TEST(LoginServiceTest, AnInvalidatedSessionIsClearedOnTheUserInterfaceThread)
{
    LoginHost h;
    h.context = std::make_shared<QtContext>(QCoreApplication::instance());
    h.signedInOAuth(h.fromNow(DateTime::TicksPerDay), QStringLiteral("r1"));
    auto service = h.make();
    std::thread::id clearedOn;
    ScopedConnection watch = service->PropertyChanged.connect([&](const QString& name) {
        if (name == QLatin1String(ILoginService::LoggedInProperty))
            clearedOn = std::this_thread::get_id();
    });
    std::thread worker([&] { h.refresher->SessionInvalidated().emit(); });
    worker.join();
    EXPECT_TRUE(service->LoggedIn()); // queued, not yet run
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(service->LoggedIn());
    EXPECT_EQ(clearedOn, std::this_thread::get_id());
    EXPECT_TRUE(h.log->contains(QStringLiteral("OAuth session invalidated; clearing local login state.")));
}

TEST(LoginServiceTest, AStoredAddressWithoutTokenIsNoSignIn)
{
    LoginHost h;
    h.settings->Set(kLoginMail, NText(QStringLiteral("erika@example.org")));
    h.settings->Set(kLoginToken, NText(QString()));
    auto service = h.make();
    EXPECT_FALSE(service->LoggedIn());
    EXPECT_FALSE(h.settings->Has(kLoginMail));
    EXPECT_EQ(h.settings->saves, 0);
}
