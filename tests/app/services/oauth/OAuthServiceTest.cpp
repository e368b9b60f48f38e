#include "app/LoginRedirect.h"
#include "app/ProgramPaths.h"
#include "app/services/ProxyHttpHandlerFactory.h"
#include "app/services/oauth/LoopbackCallbackListener.h"
#include "app/services/oauth/OAuthConstants.h"
#include "app/services/oauth/OAuthLoginFlow.h"
#include "app/services/oauth/OAuthService.h"
#include "app/services/oauth/StandInProvider.h"
#include "app/shell/ShellFixture.h"
#include "common/FakePolicies.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/TestSupport.h"
#include "data/service/IVanrikWebLauncher.h"
#include "platform/FileLock.h"
#include "utility/ManualClock.h"
#include "utility/ManualDelay.h"
#include "utility/MemoryLogger.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vanrik;
using namespace vanrik::test;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 60000;

// The last answer the browser showed.
struct Page
{
    int status = 0;
    QByteArray contentType;
    QByteArray contentLength;
    QByteArray body;
};

// A browser: follows the authorization address with its own network access, redirect by redirect, and hands a
// "vanrik-oauth-login:" redirect to whatever stands for the desktop's URI-scheme handler. Like a real launch, it
// returns at once.
class FollowingBrowser final : public IVanrikWebLauncher
{
public:
    std::function<void(const QUrl&)> onSchemeRedirect = [](const QUrl& address) { LoginRedirect::TryForwardCallbackViaPipe(address); };
    std::optional<Page> page;
    QList<QUrl> visited;
    bool stayOnFirstPage = false; // the user never signs in

    QCoro::Task<void> OpenWebsiteStatic(QUrl uri) override
    {
        if (stayOnFirstPage)
            visited.append(uri);
        else
            follow(uri);
        co_return;
    }

    void follow(const QUrl& address)
    {
        visited.append(address);
        QNetworkRequest request(address);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, address] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status / 100 == 3) {
                const QUrl next = address.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
                if (next.scheme() == OAuthConstants::UriScheme)
                    onSchemeRedirect(next);
                else
                    follow(next);
                return;
            }
            page = Page{status, reply->rawHeader("Content-Type"), reply->rawHeader("Content-Length"), reply->readAll()};
        });
    }

private:
    QNetworkAccessManager m_network;
};

// The sign-in service against the stand-in provider, with time and the five-minute limit in the test's hands.
struct SignIn
{
    TempXdg xdg;
    TempRuntimeDir runtime;
    ProxyEnvironment noProxy;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<ManualDelay> delay = std::make_shared<ManualDelay>();
    StandInProvider provider{clock};
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<FakePolicies> policies = std::make_shared<FakePolicies>();
    std::shared_ptr<FollowingBrowser> browser = std::make_shared<FollowingBrowser>();
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    int raised = 0;
    std::unique_ptr<OAuthService> service;

    SignIn()
    {
        settings->Set(QStringLiteral("ApiEndpoint"), provider.Authority());
        OAuthService::Services s;
        s.logger = log;
        s.settings = settings;
        s.proxyHandlers = std::make_shared<ProxyHttpHandlerFactory>(settings);
        s.policies = policies;
        s.launcher = browser;
        s.clock = clock;
        s.flow.delay = delay;
        s.flow.bringToFront = [this] { ++raised; };
        service = std::make_unique<OAuthService>(std::move(s));
    }

    std::optional<OAuthTokenResult> login() { return runSync(service->LoginAsync({})); }
    // A login that goes on while the test acts as the browser; done once it has ended, with its result.
    QCoro::Task<void> loginInBackground(bool& done, std::optional<OAuthTokenResult>& result, std::stop_token stop = {})
    {
        result = co_await service->LoginAsync(stop);
        done = true;
    }
    bool logged(const QString& part) const { return log->contains(part); }
    bool loggedAtLeast(LogLevel level, const QString& part) const
    {
        for (const auto& e : log->entries())
            if (e.level >= level && e.message.contains(part))
                return true;
        return false;
    }
    // The browser's last page, once it has arrived.
    std::optional<Page> shownPage()
    {
        (void)QTest::qWaitFor([&] { return browser->page.has_value(); }, kWaitMs);
        return browser->page;
    }
};

} // namespace

TEST(OAuthServiceTest, ALoginInTheBrowserYieldsTokensAndNamesAndTheSuccessPage)
{
    for (const bool ec : {false, true}) {
        SignIn s;
        s.provider.useEcKey = ec;
        const auto tokens = s.login();
        ASSERT_TRUE(tokens.has_value()) << (ec ? "ES256" : "RS256");
        EXPECT_EQ(tokens->AccessToken, QString::fromLatin1(StandInProvider::kAccessToken));
        EXPECT_EQ(tokens->RefreshToken, NText(QString::fromLatin1(StandInProvider::kRefreshToken)));
        EXPECT_EQ(tokens->ExpiresAt, DateTimeOffset::fromUtc(s.clock->utcNow().addSeconds(3600)));
        EXPECT_EQ(tokens->Email, NText(QStringLiteral("planer@example.org")));
        EXPECT_EQ(tokens->GivenName, NText(QStringLiteral("Petra")));
        EXPECT_EQ(tokens->FamilyName, NText(QStringLiteral("Planer")));
        EXPECT_EQ(s.raised, 1);

        const auto page = s.shownPage();
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->status, 200);
        EXPECT_EQ(page->contentType, QByteArray("text/html; charset=utf-8"));
        EXPECT_EQ(page->contentLength, QByteArray("190"));
        EXPECT_EQ(QString::fromUtf8(page->body).size(), 187);
        EXPECT_EQ(page->body, LoopbackCallbackListener::SuccessPage());
        EXPECT_TRUE(page->body.contains("Anmeldung erfolgreich"));

        // The authorization request: public client, its scope, PKCE S256, state and nonce.
        const QUrlQuery request(s.browser->visited.first());
        EXPECT_EQ(request.queryItemValue(QStringLiteral("client_id")), QStringLiteral("vanrik-desktop-app"));
        EXPECT_EQ(request.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
                  QStringLiteral("openid email profile desktop long_session"));
        EXPECT_EQ(request.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        EXPECT_FALSE(request.queryItemValue(QStringLiteral("state")).isEmpty());
        EXPECT_FALSE(request.queryItemValue(QStringLiteral("nonce")).isEmpty());
        EXPECT_TRUE(request.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                        .startsWith(QStringLiteral("http://127.0.0.1:")));
        EXPECT_EQ(s.provider.lastVerifier.size(), 43); // 32 random bytes, base64url
        EXPECT_FALSE(s.provider.server.RequestsTo(QStringLiteral("/token")).first().Header("Authorization").has_value());

        // Nothing secret reaches the log.
        for (const auto& e : s.log->entries())
            for (const QString& secret : {QString::fromLatin1(StandInProvider::kAccessToken),
                                          QString::fromLatin1(StandInProvider::kRefreshToken),
                                          QString::fromLatin1(StandInProvider::kCode), s.provider.lastVerifier})
                EXPECT_FALSE(e.message.contains(secret) || e.error.contains(secret)) << e.message.toStdString();
    }
}

TEST(OAuthServiceTest, RefusedLoginsEndInNoneWithoutTheSuccessPage)
{
    using Tamper = std::function<void(StandInProvider&, SignIn&)>;
    auto claims = [](std::function<void(nlohmann::json&, nlohmann::json&)> change) {
        return Tamper([change](StandInProvider& p, SignIn&) { p.tamper = change; });
    };
    struct Case
    {
        const char* name;
        Tamper setUp;
        const char* logged;
        bool exchange; // whether the code was exchanged
    };
    const Case cases[] = {
        {"bad signature", [](StandInProvider& p, SignIn&) { p.corruptSignature = true; }, "invalid_id_token", true},
        {"foreign key id", claims([](auto& header, auto&) { header["kid"] = "someone-else"; }), "invalid_id_token", true},
        {"wrong aud", claims([](auto&, auto& c) { c["aud"] = "another-app"; }), "invalid_id_token", true},
        {"wrong iss", claims([](auto&, auto& c) { c["iss"] = "https://issuer.example"; }), "invalid_id_token", true},
        {"wrong nonce", claims([](auto&, auto& c) { c["nonce"] = "replayed"; }), "invalid_id_token", true},
        {"expired", claims([](auto&, auto& c) {
             c["exp"] = c["iat"].template get<std::int64_t>() - 400;
             c["iat"] = c["iat"].template get<std::int64_t>() - 4000;
         }), "invalid_id_token", true},
        // Through the user-only socket: the loopback listener never hands over another state (below).
        {"wrong state", [](StandInProvider& p, SignIn& s) {
             p.authorize = StandInProvider::Authorize::WrongState;
             s.policies->preferUriScheme = true;
         }, "invalid_state", false},
        {"access_denied", [](StandInProvider& p, SignIn&) { p.authorize = StandInProvider::Authorize::AccessDenied; }, "access_denied", false},
        {"no code", [](StandInProvider& p, SignIn&) { p.authorize = StandInProvider::Authorize::NoCode; }, "missing_code", false},
        {"http authority", [](StandInProvider&, SignIn& s) {
             s.settings->Set(QStringLiteral("ApiEndpoint"), QStringLiteral("http://accounts.example"));
         }, "invalid_authority", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignIn s;
        c.setUp(s.provider, s);
        EXPECT_FALSE(s.login().has_value());
        EXPECT_TRUE(s.loggedAtLeast(LogLevel::Warning, QStringLiteral("OAuth login failed: ") + QString::fromLatin1(c.logged)));
        EXPECT_EQ(s.provider.Count(QStringLiteral("/token")), c.exchange ? 1 : 0);
        EXPECT_EQ(s.raised, QString::fromLatin1(c.name) == QStringLiteral("http authority") ? 0 : 1);
        if (QString::fromLatin1(c.name) == QStringLiteral("http authority")) {
            EXPECT_TRUE(s.provider.server.Requests().isEmpty());
            EXPECT_TRUE(s.browser->visited.isEmpty());
            continue;
        }
        if (s.policies->preferUriScheme)
            continue;
        const auto page = s.shownPage();
        ASSERT_TRUE(page.has_value());
        EXPECT_NE(page->status, 200);
        EXPECT_FALSE(page->body.contains("Anmeldung erfolgreich"));
    }
}

TEST(OAuthServiceTest, ACallbackWithoutTheLoginsStateGetsTheFailurePageAndTheListenerWaitsOnForTheRealOne)
{
    for (const bool realRedirectFollows : {true, false}) {
        SCOPED_TRACE(realRedirectFollows ? "real redirect" : "time limit");
        SignIn s;
        s.browser->stayOnFirstPage = true;
        bool done = false;
        std::optional<OAuthTokenResult> result;
        QCoro::Task<void> login = s.loginInBackground(done, result);
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.browser->visited.size() == 1; }, kWaitMs));
        const QUrl start = s.browser->visited.first();
        const QString state = QUrlQuery(start).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        const QString redirect = QUrlQuery(start).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);

        // Any local process or page may call the port first.
        QNetworkAccessManager network;
        for (const QString& query : {QStringLiteral("?code=forged&state=forged"), QStringLiteral("?code=forged"),
                                     QStringLiteral("?code=forged&state=") + state + QStringLiteral("&state=forged"),
                                     QStringLiteral("?error=access_denied&state=other")}) {
            SCOPED_TRACE(query.toStdString());
            QNetworkReply* reply = network.get(QNetworkRequest(QUrl(redirect + query)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, kWaitMs));
            EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
            EXPECT_EQ(reply->readAll(), LoopbackCallbackListener::FailurePage());
            delete reply;
        }
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(done);
        EXPECT_EQ(s.provider.Count(QStringLiteral("/token")), 0);

        if (realRedirectFollows) {
            s.browser->follow(start);
            ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->AccessToken, QString::fromLatin1(StandInProvider::kAccessToken));
            EXPECT_EQ(s.provider.Count(QStringLiteral("/token")), 1);
            const auto page = s.shownPage();
            ASSERT_TRUE(page.has_value());
            EXPECT_EQ(page->status, 200);
        } else {
            ASSERT_EQ(s.delay->pendingCount(), 1u);
            s.delay->advance(OAuthLoginFlow::kTimeout);
            ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
            EXPECT_FALSE(result.has_value());
            EXPECT_TRUE(s.loggedAtLeast(LogLevel::Warning, QStringLiteral("OAuth login failed: Timeout")));
        }
    }
}

TEST(OAuthServiceTest, ASignatureThatFailsFetchesTheKeysOnceMore)
{
    SignIn s;
    s.provider.tamper = [](auto& header, auto&) { header["kid"] = "rolled-away"; };
    EXPECT_FALSE(s.login().has_value());
    EXPECT_EQ(s.provider.Count(QStringLiteral("/jwks")), 2);
    EXPECT_EQ(s.provider.Count(QStringLiteral("/.well-known/openid-configuration")), 2);
}

TEST(OAuthServiceTest, OtherPathsGet404AndTheCallbackWithItsQueryIsTheResult)
{
    TempRuntimeDir runtime;
    ProxyEnvironment noProxy;
    struct Scripted final : IVanrikWebLauncher
    {
        QNetworkAccessManager network;
        quint16 port = 0;
        QList<int> statuses;
        QCoro::Task<void> OpenWebsiteStatic(QUrl) override
        {
            get({QStringLiteral("/favicon.ico"), QStringLiteral("/vanrik-callbackx"), QStringLiteral("/"),
                 QStringLiteral("/vanrik-callback?code=abc&state=x%2By")});
            co_return;
        }
        void get(QStringList paths)
        {
            if (paths.isEmpty())
                return;
            QNetworkReply* reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + paths.takeFirst())));
            QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, paths] {
                reply->deleteLater();
                statuses.append(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
                get(paths);
            });
        }
    };
    auto launcher = std::make_shared<Scripted>();
    auto delay = std::make_shared<ManualDelay>();
    OAuthLoginFlow flow(launcher, nullLogger(), std::make_shared<FakePolicies>(), {delay, {}, [] {}});
    const QUrl redirect(flow.PrepareRedirectUri());
    ASSERT_TRUE(flow.HasListener());
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    EXPECT_GE(redirect.port(), 49152);
    EXPECT_LE(redirect.port(), 65534);
    EXPECT_EQ(redirect.path(), QStringLiteral("/vanrik-callback"));
    launcher->port = quint16(redirect.port());

    const BrowserResult result = runSync(
        flow.InvokeAsync({QUrl(QStringLiteral("https://127.0.0.1/authorize?state=x%2By")), redirect.toString()}, {}));
    EXPECT_EQ(result.ResultType, BrowserResultType::Success);
    EXPECT_EQ(result.Response, redirect.toString() + QStringLiteral("?code=abc&state=x%2By"));
    EXPECT_EQ(launcher->statuses, (QList<int>{404, 404, 404}));
    flow.CompleteBrowserAnswer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->statuses.size() == 4; }, kWaitMs));
    EXPECT_EQ(launcher->statuses.last(), 200);
    EXPECT_EQ(delay->pendingCount(), 0u); // the five-minute limit ended with the wait
}

TEST(OAuthServiceTest, ThePolicyOrTenTakenPortsChooseTheUriScheme)
{
    TempRuntimeDir runtime;
    auto log = std::make_shared<MemoryLogger>();
    auto policies = std::make_shared<FakePolicies>();
    int picks = 0;
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    const OAuthLoginFlow::PortPicker alwaysTaken = [&] {
        ++picks;
        return taken.serverPort();
    };
    {
        OAuthLoginFlow flow(nullptr, log, policies, {nullptr, alwaysTaken, [] {}});
        EXPECT_EQ(flow.PrepareRedirectUri(), QStringLiteral("vanrik-oauth-login://vanrik-callback"));
        EXPECT_FALSE(flow.HasListener());
        EXPECT_EQ(picks, 10);
        EXPECT_TRUE(log->contains(QStringLiteral("HttpListener unavailable; using URI scheme as OAuth redirect.")));
        EXPECT_TRUE(log->contains(QStringLiteral("Port %1 unavailable: ").arg(taken.serverPort())));
    }
    picks = 0;
    policies->preferUriScheme = true;
    OAuthLoginFlow flow(nullptr, log, policies, {nullptr, alwaysTaken, [] {}});
    EXPECT_EQ(flow.PrepareRedirectUri(), QStringLiteral("vanrik-oauth-login://vanrik-callback"));
    EXPECT_FALSE(flow.HasListener());
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(log->contains(QStringLiteral("Policy prefers the custom URI scheme for OAuth; skipping loopback listener.")));
}

namespace {

// A socket file nobody listens on, as a process that died leaves it.
void leaveDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::close(fd);
}

} // namespace

TEST(OAuthServiceTest, TheUriSchemeRedirectReachesTheWaitingLoginThroughItsUserOnlySocket)
{
    SignIn s;
    s.policies->preferUriScheme = true;
    const QString path = LoginRedirect::CallbackSocketPath();
    leaveDeadSocket(path);
    ASSERT_TRUE(QFile::exists(path));
    int mode = -1;
    s.browser->onSchemeRedirect = [&](const QUrl& address) {
        struct stat info{};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            mode = int(info.st_mode & 0777);
        OAuthConstants::TryForwardCallbackViaPipe(address);
    };
    const auto tokens = s.login();
    ASSERT_TRUE(tokens.has_value());
    EXPECT_EQ(tokens->Email, NText(QStringLiteral("planer@example.org")));
    EXPECT_EQ(mode, 0600);
    EXPECT_EQ(s.raised, 1);
    EXPECT_TRUE(s.logged(QStringLiteral("OAuth callback received via named pipe.")));
    EXPECT_FALSE(QFile::exists(path)); // one connection per login; the socket goes with it
}

TEST(OAuthServiceTest, AnotherLoginsSocketIsNeverTakenOver)
{
    for (const bool otherProcessServer : {true, false}) {
        SCOPED_TRACE(otherProcessServer ? "live server" : "lock held");
        SignIn s;
        s.policies->preferUriScheme = true;
        const QString path = LoginRedirect::CallbackSocketPath();
        QLocalServer other;
        std::unique_ptr<FileLock> lock;
        if (otherProcessServer)
            ASSERT_TRUE(other.listen(path));
        else
            lock = FileLock::TryLock(path + QStringLiteral(".lock"));
        EXPECT_FALSE(s.login().has_value());
        EXPECT_TRUE(s.logged(QStringLiteral("OAuth named-pipe server could not be created; URI-scheme callback cannot be received.")));
        EXPECT_TRUE(s.loggedAtLeast(LogLevel::Warning, QStringLiteral("OAuth login failed: UnknownError")));
        if (otherProcessServer) {
            EXPECT_TRUE(other.isListening());
            QLocalSocket probe;
            probe.connectToServer(path);
            EXPECT_TRUE(probe.waitForConnected(kWaitMs));
        }
    }
}

TEST(OAuthServiceTest, AnEmptyLineCompletesNothingAndTheLimitEndsTheLoginAsTimedOut)
{
    SignIn s;
    s.policies->preferUriScheme = true;
    const QString path = LoginRedirect::CallbackSocketPath();
    s.browser->onSchemeRedirect = [&](const QUrl&) {
        QLocalSocket client;
        client.connectToServer(path);
        ASSERT_TRUE(client.waitForConnected(kWaitMs));
        client.write("\xEF\xBB\xBF\r\n");
        client.waitForBytesWritten(kWaitMs);
        client.disconnectFromServer();
    };
    bool done = false;
    std::optional<OAuthTokenResult> result;
    QCoro::Task<void> login = s.loginInBackground(done, result);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.browser->visited.size() == 1 && !QFile::exists(path); }, kWaitMs));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    EXPECT_EQ(s.provider.Count(QStringLiteral("/token")), 0);
    ASSERT_EQ(s.delay->pendingCount(), 1u);
    s.delay->advance(OAuthLoginFlow::kTimeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(s.loggedAtLeast(LogLevel::Warning, QStringLiteral("OAuth login failed: Timeout")));
    EXPECT_EQ(s.raised, 0);
}

TEST(OAuthServiceTest, TheCallersCancellationEndsTheWaitAndClosesTheListener)
{
    SignIn s;
    s.browser->stayOnFirstPage = true;
    std::stop_source cancel;
    bool done = false;
    std::optional<OAuthTokenResult> result;
    QCoro::Task<void> login = s.loginInBackground(done, result, cancel.get_token());
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.browser->visited.size() == 1; }, kWaitMs));
    const QUrl redirect(QUrlQuery(s.browser->visited.first()).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    cancel.request_stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(s.loggedAtLeast(LogLevel::Warning, QStringLiteral("OAuth login failed: UserCancel")));
    EXPECT_EQ(s.delay->pendingCount(), 0u);
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
    EXPECT_FALSE(probe.waitForConnected(kWaitMs));
}

TEST(OAuthServiceTest, TwoProcessesTheProgramStartedByTheBrowserHandsTheRedirectOver)
{
    SignIn s;
    s.policies->preferUriScheme = true;
    std::unique_ptr<QProcess> second;
    s.browser->onSchemeRedirect = [&](const QUrl& address) {
        second = std::make_unique<QProcess>();
        second->start(vanrik::test::programPath(), {address.toString(QUrl::FullyEncoded)});
    };
    const auto tokens = s.login();
    ASSERT_TRUE(tokens.has_value());
    EXPECT_EQ(tokens->AccessToken, QString::fromLatin1(StandInProvider::kAccessToken));
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->state() == QProcess::NotRunning || second->waitForFinished(kWaitMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
}

TEST(OAuthServiceTest, TwoProcessesWithNoLoginWaitingTheSecondEndsAtOnce)
{
    TempRuntimeDir runtime;
    leaveDeadSocket(LoginRedirect::CallbackSocketPath());
    QProcess second;
    QElapsedTimer elapsed;
    elapsed.start();
    second.start(vanrik::test::programPath(), {QStringLiteral("vanrik-oauth-login://vanrik-callback?code=c&state=s")});
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

TEST(OAuthServiceTest, RefreshTellsARejectedRefreshTokenFromPassingFailures)
{
    struct Case
    {
        const char* name;
        CannedReply reply;
        std::optional<OAuthRefreshFailure> failure;
    };
    CannedReply dropped;
    dropped.Drop = true;
    const Case cases[] = {
        {"invalid_grant", CannedReply::Text(400, "Bad Request", R"({"error":"invalid_grant"})", "application/json"),
         OAuthRefreshFailure::InvalidGrant},
        {"other case", CannedReply::Text(400, "Bad Request", R"({"error":"INVALID_GRANT"})", "application/json"),
         OAuthRefreshFailure::Transient},
        {"server_error", CannedReply::Text(500, "Internal Server Error", R"({"error":"server_error"})", "application/json"),
         OAuthRefreshFailure::Transient},
        {"dropped connection", dropped, OAuthRefreshFailure::Transient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignIn s;
        s.provider.refreshReply = c.reply;
        const OAuthRefreshResult result = runSync(s.service->RefreshAsync(QStringLiteral("refresh-1"), {}));
        EXPECT_EQ(result, OAuthRefreshResult::Failed(*c.failure));

        EXPECT_TRUE(s.loggedAtLeast(LogLevel::Warning, QStringLiteral("OAuth")));
        EXPECT_FALSE(s.logged(QStringLiteral("refresh-1")));
    }
    SignIn s;
    const OAuthRefreshResult result = runSync(s.service->RefreshAsync(QStringLiteral("refresh-1"), {}));
    ASSERT_TRUE(result.IsSuccess());
    EXPECT_EQ(*result.Tokens, (OAuthTokenResult{QStringLiteral("access-2"), QStringLiteral("refresh-2"),
                                                DateTimeOffset::fromUtc(s.clock->utcNow().addSeconds(600)), {}, {}, {}}));
    const QUrlQuery form(QString::fromUtf8(s.provider.server.RequestsTo(QStringLiteral("/token")).first().Body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("refresh_token")), QStringLiteral("refresh-1"));
}

TEST(OAuthServiceTest, ProviderInformationIsDiscoveredAgainAnHourAfterTheLastDiscovery)
{
    SignIn s;
    const QString discovery = QStringLiteral("/.well-known/openid-configuration");
    ASSERT_TRUE(s.login().has_value());
    s.clock->advanceMs(59 * 60 * 1000);
    ASSERT_TRUE(s.login().has_value());
    EXPECT_EQ(s.provider.Count(discovery), 1);
    s.clock->advanceMs(2 * 60 * 1000);
    ASSERT_TRUE(s.login().has_value());
    EXPECT_EQ(s.provider.Count(discovery), 2);
}

TEST(OAuthServiceTest, UserInfoGivesThePictureAndRevocationNeedsItsEndpoint)
{
    SignIn s;
    const QString token = QString::fromLatin1(StandInProvider::kAccessToken);
    EXPECT_EQ(runSync(s.service->GetUserInfoPictureUrlAsync(token, {})), NText());
    s.provider.userInfo["picture"] = "https://127.0.0.1/avatar.png";
    EXPECT_EQ(runSync(s.service->GetUserInfoPictureUrlAsync(token, {})), NText(QStringLiteral("https://127.0.0.1/avatar.png")));
    EXPECT_EQ(runSync(s.service->GetUserInfoPictureUrlAsync(QStringLiteral("stale"), {})), NText());
    EXPECT_TRUE(s.logged(QStringLiteral("OAuth userinfo fetch failed: invalid_token")));

    runSync(s.service->RevokeAsync(QStringLiteral("refresh-9"), {}));
    ASSERT_EQ(s.provider.Count(QStringLiteral("/revoke")), 1);
    const QUrlQuery form(QString::fromUtf8(s.provider.server.RequestsTo(QStringLiteral("/revoke")).first().Body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("token")), QStringLiteral("refresh-9"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("token_type_hint")), QStringLiteral("refresh_token"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("client_id")), QStringLiteral("vanrik-desktop-app"));
    EXPECT_TRUE(s.logged(QStringLiteral("OAuth refresh token revoked.")));

    s.provider.revocationEndpoint = false;
    runSync(s.service->RevokeAsync(QStringLiteral("refresh-9"), {}));
    EXPECT_EQ(s.provider.Count(QStringLiteral("/revoke")), 1);
    EXPECT_TRUE(s.logged(QStringLiteral("OAuth token revocation skipped: revocation endpoint not discovered.")));
}

TEST(OAuthServiceTest, TheSchemeHandlersDesktopEntryLiesBesideTheProgram)
{
    QFile entry(QFileInfo(vanrik::test::programPath()).absolutePath() + QStringLiteral("/vanrik.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=x-scheme-handler/vanrik-oauth-login;")));
    EXPECT_TRUE(lines.contains(QStringLiteral("[Desktop Entry]")));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
                  return l.startsWith(QStringLiteral("Exec=")) && l.endsWith(QStringLiteral(" %u"));
              }),
              1);
}

TEST(OAuthServiceTest, TheApplicationSignsInThroughOneOAuthService)
{
    ShellFixture f;
    f.create();
    const auto service = AppServices::Require<IOAuthService>();
    EXPECT_NE(dynamic_cast<OAuthService*>(service.get()), nullptr);
    EXPECT_EQ(AppServices::Require<IOAuthService>(), service);
}
