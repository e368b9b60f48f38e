#include "app/services/HttpService.h"
#include "app/services/OAuthRefreshHandler.h"
#include "app/services/OAuthTokenRefresher.h"
#include "common/MemoryAppSettings.h"
#include "common/ProxyEnvironment.h"
#include "common/StandInHttpServer.h"
#include "common/TestSupport.h"
#include "data/service/IOAuthService.h"
#include "platform/SecretStorage.h"
#include "utility/MemoryLogger.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QCoroTimer>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;
using namespace std::chrono_literals;

namespace {

// The account server: answers each refresh after a short wait with the result it was given.
class FakeOAuthService final : public IOAuthService
{
public:
    OAuthRefreshResult result;
    QStringList refreshTokens; // the refresh tokens it was asked with

    QCoro::Task<std::optional<OAuthTokenResult>> LoginAsync(std::stop_token) override { co_return std::nullopt; }
    QCoro::Task<OAuthRefreshResult> RefreshAsync(QString refreshToken, std::stop_token) override
    {
        refreshTokens.append(refreshToken);
        co_await QCoro::sleepFor(50ms);
        co_return result;
    }
    QCoro::Task<void> RevokeAsync(QString, std::stop_token) override { co_return; }
    QCoro::Task<NText> GetUserInfoPictureUrlAsync(QString, std::stop_token) override { co_return std::nullopt; }
};

OAuthRefreshResult newTokens(NText refreshToken)
{
    return {OAuthTokenResult{QStringLiteral("new"), refreshToken, DateTimeOffset::fromQDateTime(QDateTime::fromString(QStringLiteral("2030-01-02T03:04:05+00:00"), Qt::ISODate)),
                             std::nullopt, std::nullopt, std::nullopt},
            std::nullopt};
}

// A signed-in account ("old" access token, "r1" refresh token) and a server that takes only "Bearer new".
struct RefreshHost
{
    ProxyEnvironment noProxy;
    QTemporaryDir dir;
    std::shared_ptr<MemoryAppSettings> settings = std::make_shared<MemoryAppSettings>();
    std::shared_ptr<SecretStorage> secrets =
        std::make_shared<SecretStorage>(DataProtection(dir.filePath(QStringLiteral("user.key"))));
    std::shared_ptr<FakeOAuthService> oauth = std::make_shared<FakeOAuthService>();
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    std::shared_ptr<OAuthTokenRefresher> refresher = std::make_shared<OAuthTokenRefresher>(oauth, settings, secrets, log);
    std::shared_ptr<IHttpService> service =
        std::make_shared<HttpService>(settings, secrets, refresher, nullptr, QStringLiteral("4.2.0.0"));
    StandInHttpServer server;
    int invalidated = 0;
    ScopedConnection onInvalidated = refresher->SessionInvalidated().connect([this] { ++invalidated; });

    RefreshHost()
    {
        settings->Set(QStringLiteral("LoginToken"), NText(QStringLiteral("oauth:") + protect(QStringLiteral("old"))));
        settings->Set(QStringLiteral("OAuthRefreshToken"), NText(protect(QStringLiteral("r1"))));
        oauth->result = newTokens(std::nullopt);
        server.SetHandler([](const RecordedRequest& r) {
            return r.Header("Authorization") == QByteArray("Bearer new") ? CannedReply::Text(200, "OK", "welcome")
                                                                        : CannedReply::Text(401, "Unauthorized");
        });
    }
    QString protect(const QString& secret) const { return QString::fromLatin1(secrets->EncryptSecret(secret).toBase64()); }
    QString stored(const QString& key) const
    {
        return secrets->DecryptSecretBase64(settings->Get(key, NText()).value_or(QString()).remove(QStringLiteral("oauth:")));
    }
    HttpRequest signedIn(const QString& path) const
    {
        HttpRequest r = HttpRequest::Get(server.Url(path));
        service->AddAuthentication(r.Headers);
        return r;
    }
};

QCoro::Task<std::pair<HttpResponse, HttpResponse>> both(QCoro::Task<HttpResponse> a, QCoro::Task<HttpResponse> b)
{
    HttpResponse first = co_await std::move(a);
    HttpResponse second = co_await std::move(b);
    co_return std::pair{first, second};
}

} // namespace

TEST(OAuthRefreshTest, TwoRequestsRefusedAtOnceShareOneRefresh)
{
    RefreshHost h;
    auto clientA = h.service->CreateHttpClient();
    auto clientB = h.service->CreateHttpClient();
    const auto [a, b] = runSync(both(clientA->Send(h.signedIn(QStringLiteral("/a"))), clientB->Send(h.signedIn(QStringLiteral("/b")))));
    EXPECT_EQ(a.StatusCode, 200);
    EXPECT_EQ(b.StatusCode, 200);
    EXPECT_EQ(h.oauth->refreshTokens, QStringList{QStringLiteral("r1")});
    EXPECT_TRUE(h.log->contains(QStringLiteral("OAuth token already refreshed by another caller; reusing it.")));
    EXPECT_TRUE(h.log->contains(QStringLiteral("OAuth access token refreshed successfully.")));
    // No new refresh token came: the old one stays; the new access token and its expiry are saved.
    EXPECT_EQ(h.stored(QStringLiteral("LoginToken")), QStringLiteral("new"));
    EXPECT_TRUE(h.settings->Get(QStringLiteral("LoginToken"), NText())->startsWith(QStringLiteral("oauth:")));
    EXPECT_EQ(h.stored(QStringLiteral("OAuthRefreshToken")), QStringLiteral("r1"));
    EXPECT_EQ(h.settings->LoginExpiration(), DateTimeOffset::fromQDateTime(QDateTime::fromString(QStringLiteral("2030-01-02T03:04:05+00:00"), Qt::ISODate)));
    EXPECT_EQ(h.settings->saves, 1);
    EXPECT_EQ(h.invalidated, 0);
}

TEST(OAuthRefreshTest, ARejectedRefreshTokenEndsTheSessionOnceAndATransientFailureChangesNothing)
{
    {
        RefreshHost h;
        h.oauth->result = OAuthRefreshResult::Failed(OAuthRefreshFailure::InvalidGrant);
        h.settings->Set(QStringLiteral("LoginExpiration"), std::optional(DateTimeOffset::fromQDateTime(QDateTime::fromString(QStringLiteral("2029-01-01T00:00:00+00:00"), Qt::ISODate))));
        int savesAtInvalidation = -1;
        ScopedConnection c = h.refresher->SessionInvalidated().connect([&] { savesAtInvalidation = h.settings->saves; });
        auto client = h.service->CreateHttpClient();
        EXPECT_EQ(runSync(client->Send(h.signedIn(QStringLiteral("/a")))).StatusCode, 401);
        EXPECT_EQ(h.invalidated, 1);
        EXPECT_EQ(savesAtInvalidation, 1);
        for (const char* key : {"LoginToken", "OAuthRefreshToken", "LoginExpiration"})
            EXPECT_FALSE(h.settings->Has(QString::fromLatin1(key))) << key;
        EXPECT_TRUE(h.log->contains(QStringLiteral("OAuth refresh token rejected (invalid_grant); clearing stored tokens.")));
        EXPECT_EQ(h.server.Requests().size(), 1);
    }
    for (const OAuthRefreshResult& transient :
         {OAuthRefreshResult::Failed(OAuthRefreshFailure::Transient), OAuthRefreshResult{}}) {
        RefreshHost h;
        h.oauth->result = transient;
        EXPECT_FALSE(runSync(h.refresher->TryRefreshAsync(QStringLiteral("old"), {})));
        EXPECT_EQ(h.stored(QStringLiteral("LoginToken")), QStringLiteral("old"));
        EXPECT_EQ(h.stored(QStringLiteral("OAuthRefreshToken")), QStringLiteral("r1"));
        EXPECT_EQ(h.settings->saves, 0);
        EXPECT_EQ(h.invalidated, 0);
        EXPECT_TRUE(h.log->contains(QStringLiteral("OAuth token refresh failed (transient); keeping stored tokens.")));
    }
    // Without a readable refresh token nobody is asked.
    RefreshHost h;
    h.settings->Set(QStringLiteral("OAuthRefreshToken"), NText(QStringLiteral("AAAA")));
    EXPECT_FALSE(runSync(h.refresher->TryRefreshAsync(QStringLiteral("old"), {})));
    EXPECT_TRUE(h.oauth->refreshTokens.isEmpty());
}

TEST(OAuthRefreshTest, OnlyANonEmptyBearerTokenIsRetried)
{
    for (const QByteArray& authorization : {QByteArray(), QByteArray("Basic YTpi"), QByteArray("Bearer "),
                                            QByteArray("bearer old"), QByteArray("Bearer")}) {
        RefreshHost h;
        HttpRequest request = HttpRequest::Get(h.server.Url(QStringLiteral("/a")));
        if (!authorization.isNull())
            request.Headers.Set("Authorization", authorization);
        auto client = h.service->CreateHttpClient();
        EXPECT_EQ(runSync(client->Send(std::move(request))).StatusCode, 401) << authorization.constData();
        EXPECT_TRUE(h.oauth->refreshTokens.isEmpty()) << authorization.constData();
        EXPECT_EQ(h.server.Requests().size(), 1) << authorization.constData();
    }
}

TEST(OAuthRefreshTest, ABodyIsSentAgainOnlyWhenItCanBeCopied)
{
    for (const qsizetype size : {qsizetype(1) << 20, qsizetype(3) << 20}) {
        RefreshHost h;
        QByteArray body(size, 'a');
        for (qsizetype i = 0; i < body.size(); i += 4096)
            body[i] = char('a' + (i / 4096) % 26);
        HttpRequest request = HttpRequest::Post(h.server.Url(QStringLiteral("/upload")),
                                                HttpContent::FromBytes(body, "application/x-test; v=1"));
        request.Content->Headers.Add("Content-Language", "de");
        h.service->AddAuthentication(request.Headers);
        auto client = h.service->CreateHttpClient();
        const HttpResponse response = runSync(client->Send(std::move(request)));
        const auto& got = h.server.Requests();
        if (size > OAuthRefreshHandler::kMaxRetryBodyBytes) {
            EXPECT_EQ(response.StatusCode, 401);
            EXPECT_TRUE(h.oauth->refreshTokens.isEmpty());
            EXPECT_EQ(got.size(), 1);
            continue;
        }
        EXPECT_EQ(response.StatusCode, 200);
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(got[1].Header("Authorization"), QByteArray("Bearer new"));
        EXPECT_TRUE(got[1].Body == body);
        EXPECT_EQ(got[1].Method, "POST");
        for (const char* header : {"Content-Type", "Content-Language", "Content-Length", "User-Agent"})
            EXPECT_EQ(got[1].Header(header), got[0].Header(header)) << header;
    }
}

TEST(OAuthRefreshTest, ASecond401IsTheAnswer)
{
    RefreshHost h;
    h.server.SetHandler([](const RecordedRequest&) { return CannedReply::Text(401, "Unauthorized", "still no"); });
    auto client = h.service->CreateHttpClient();
    const HttpResponse response = runSync(client->Send(h.signedIn(QStringLiteral("/a"))));
    EXPECT_EQ(response.StatusCode, 401);
    EXPECT_EQ(response.Body, "still no");
    EXPECT_EQ(h.oauth->refreshTokens.size(), 1);
    EXPECT_EQ(h.server.Requests().size(), 2);
}

TEST(OAuthRefreshTest, TheAccessTokenIsReadOnlyFromAnAccountLogin)
{
    RefreshHost h;
    EXPECT_EQ(h.refresher->GetCurrentAccessToken(), NText(QStringLiteral("old")));
    for (const NText& stored : {NText(), NText(QStringLiteral("oauth")), NText(QStringLiteral("oauth:")),
                                NText(QStringLiteral("OAUTH:") + h.protect(QStringLiteral("x"))), NText(h.protect(QStringLiteral("x")))}) {
        h.settings->Set(QStringLiteral("LoginToken"), stored);
        EXPECT_EQ(h.refresher->GetCurrentAccessToken(), NText()) << stored.value_or(QStringLiteral("(none)")).toStdString();
    }
}
