#include "app/services/AccountFakes.h"
#include "app/services/AvatarService.h"
#include "app/services/OAuthTokenRefresher.h"
#include "data/service/LoginService.h"
#include "data/settings/BlobCache.h"
#include "data/settings/UnpackagedAppSettingsEnvironment.h"
#include "utility/MemoryLogger.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

QByteArray picture(const char* format, QColor colour = Qt::red)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

CannedReply pictureReply(QByteArray bytes, QByteArray etag = "\"v1\"")
{
    CannedReply reply = CannedReply::Text(200, "OK", std::move(bytes), "image/png");
    if (!etag.isEmpty())
        reply.Headers.append({"ETag", etag});
    return reply;
}

const QString ns = QStringLiteral("avatar");
const QString key = QStringLiteral("current");

// A browser sign-in whose account server names a picture on the web API's stand-in.
struct AvatarHost : AccountHost
{
    std::shared_ptr<MemoryLogger> log = std::make_shared<MemoryLogger>();
    std::shared_ptr<ScriptedOAuthService> oauth = std::make_shared<ScriptedOAuthService>();
    std::shared_ptr<OAuthTokenRefresher> refresher = std::make_shared<OAuthTokenRefresher>(oauth, settings, secrets, nullptr);
    std::shared_ptr<BlobCache> cache = std::make_shared<BlobCache>(std::make_shared<UnpackagedAppSettingsEnvironment>());
    std::shared_ptr<LoginService> login;
    std::shared_ptr<AvatarService> service;

    explicit AvatarHost(bool oauthLogin = true)
    {
        settings->Set(QStringLiteral("LoginMail"), NText(QStringLiteral("erika@example.org")));
        settings->Set(QStringLiteral("LoginToken"),
                      NText(oauthLogin ? QStringLiteral("oauth:") + protect(QStringLiteral("access-1"))
                                       : protect(QStringLiteral("api-token"))));
        oauth->picture = server.Url(QStringLiteral("/avatar")).toString();
        LoginServiceServices d;
        d.http = http;
        d.settings = settings;
        d.secrets = secrets;
        d.refresher = refresher;
        login = std::make_shared<LoginService>(std::move(d));
        service = make();
    }
    std::shared_ptr<AvatarService> make()
    {
        AvatarService::Services d;
        d.logger = log;
        d.http = http;
        d.oauth = oauth;
        d.refresher = refresher;
        d.settings = settings;
        d.cache = cache;
        d.login = login;
        return std::make_shared<AvatarService>(std::move(d));
    }
    void refresh() { runSync(service->RefreshAsync({})); }
};

} // namespace

TEST(AvatarServiceTest, ALegacySignInAsksNothingAndShowsThePlaceholder)
{
    AvatarHost h(false);
    h.server.SetReply(QStringLiteral("/avatar"), pictureReply(picture("PNG")));
    h.refresh();
    EXPECT_TRUE(h.server.Requests().isEmpty());
    EXPECT_TRUE(h.oauth->pictureTokens.isEmpty());
    EXPECT_EQ(h.service->Avatar(), nullptr);
}

TEST(AvatarServiceTest, TheTokenGoesOnlyToTheWebServicesOrigin)
{
    AvatarHost h;
    h.server.SetReply(QStringLiteral("/avatar"), pictureReply(picture("PNG")));
    h.refresh();
    ASSERT_EQ(h.server.Requests().size(), 1);
    EXPECT_EQ(h.server.Requests()[0].Header("Authorization"), QByteArray("Bearer access-1"));
    EXPECT_EQ(h.server.Requests()[0].Query, QStringLiteral("format=png"));
    EXPECT_EQ(h.oauth->pictureTokens, QStringList{QStringLiteral("access-1")});

    // Another host name (the same machine, its own certificate) is another origin.
    StandInHttpServer other(TestCertificates::Get().Server, TestCertificates::Get().ServerKey);
    other.SetReply(QStringLiteral("/pic"), pictureReply(picture("PNG", Qt::blue), "\"o\""));
    h.oauth->picture = QStringLiteral("https://localhost:%1/pic?a=1").arg(other.Port());
    h.refresh();
    ASSERT_EQ(other.Requests().size(), 1);
    EXPECT_FALSE(other.Requests()[0].Header("Authorization"));
    EXPECT_FALSE(other.Requests()[0].Header("X-AUTH-TOKEN"));
    EXPECT_EQ(other.Requests()[0].Query, QStringLiteral("a=1&format=png"));
}

TEST(AvatarServiceTest, AnUnchangedPictureIsRevalidatedAndKept)
{
    AvatarHost h;
    CannedReply notModified = CannedReply::Text(304, "Not Modified");
    h.server.SetReplies(QStringLiteral("/avatar"), {pictureReply(picture("PNG")), notModified});
    h.refresh();
    const VanrikImagePtr shown = h.service->Avatar();
    ASSERT_TRUE(shown);
    const auto cached = h.cache->Get(ns, key);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->ETag, NText(QStringLiteral("\"v1\"")));
    EXPECT_EQ(cached->Origin, NText(h.server.Url(QStringLiteral("/avatar?format=png")).toString()));

    h.refresh();
    ASSERT_EQ(h.server.Requests().size(), 2);
    EXPECT_FALSE(h.server.Requests()[0].Header("If-None-Match"));
    EXPECT_EQ(h.server.Requests()[1].Header("If-None-Match"), QByteArray("\"v1\""));
    EXPECT_EQ(h.service->Avatar(), shown);

    // The next run shows the cached picture before the network answers.
    auto nextRun = h.make();
    runSync(nextRun->RefreshAsync({}));
    ASSERT_TRUE(nextRun->Avatar());
    EXPECT_EQ(nextRun->Avatar()->RawData(), shown->RawData());
}

TEST(AvatarServiceTest, ARevalidationWithoutCachedPictureDownloadsOnceMore)
{
    AvatarHost h;
    const QString origin = h.server.Url(QStringLiteral("/avatar?format=png")).toString();
    // The entry's picture has gone; its tag is still there.
    h.cache->Set(ns, key, QByteArray(""), QStringLiteral("\"v1\""), origin, 0);
    h.server.SetReplies(QStringLiteral("/avatar"),
                        {CannedReply::Text(304, "Not Modified"), pictureReply(picture("PNG"), "\"v2\"")});
    h.refresh();
    ASSERT_EQ(h.server.Requests().size(), 2);
    EXPECT_EQ(h.server.Requests()[0].Header("If-None-Match"), QByteArray("\"v1\""));
    EXPECT_FALSE(h.server.Requests()[1].Header("If-None-Match"));
    EXPECT_TRUE(h.service->Avatar());
    EXPECT_EQ(h.cache->Get(ns, key)->ETag, NText(QStringLiteral("\"v2\"")));
    EXPECT_TRUE(h.log->contains(QStringLiteral("re-downloading")));
}

TEST(AvatarServiceTest, TheFormatParameterIsAppended)
{
    EXPECT_EQ(AvatarService::AppendPngFormat(QStringLiteral("https://a.example/p?a=1")),
              QStringLiteral("https://a.example/p?a=1&format=png"));
    EXPECT_EQ(AvatarService::AppendPngFormat(QStringLiteral("https://a.example/p")),
              QStringLiteral("https://a.example/p?format=png"));
    EXPECT_TRUE(AvatarService::IsSameOriginAsApi(QStringLiteral("HTTPS://API.example.org:443/p"),
                                                 QStringLiteral("https://api.example.org")));
    EXPECT_FALSE(AvatarService::IsSameOriginAsApi(QStringLiteral("https://api.example.org:8443/p"),
                                                  QStringLiteral("https://api.example.org")));
    EXPECT_FALSE(AvatarService::IsSameOriginAsApi(QStringLiteral("/relative"), QStringLiteral("https://api.example.org")));
}

TEST(AvatarServiceTest, AnAnswerThatIsNoPngIsNeitherShownNorCached)
{
    AvatarHost h;
    h.server.SetReply(QStringLiteral("/avatar"), pictureReply(picture("JPEG")));
    h.refresh();
    EXPECT_EQ(h.server.Requests().size(), 1);
    EXPECT_EQ(h.service->Avatar(), nullptr);
    EXPECT_FALSE(h.cache->Get(ns, key));
    EXPECT_TRUE(h.log->contains(QStringLiteral("Avatar download was not a PNG; keeping the current avatar.")));
}

TEST(AvatarServiceTest, SigningOutForgetsThePictureAndItsCache)
{
    AvatarHost h;
    h.server.SetReply(QStringLiteral("/avatar"), pictureReply(picture("PNG")));
    h.refresh();
    ASSERT_TRUE(h.service->Avatar());
    h.login->ClearLoginState();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.service->Avatar(), nullptr);
    EXPECT_FALSE(h.cache->Get(ns, key));
}
